#pragma once

#include <QObject>
#include <QSizeF>

class QImage;

namespace ql {

class CalendarPanelWidget;
class CellEditor;
class CellStorage;
class FormatToolBar;
class TCalendarPanel;
struct DesignerPreferences;
struct TRect;

// One cell of the page open in the cell editor at a time. Opening a cell
// commits the one being edited; committing writes the editor's text back into
// the cell's storage and hides the editor, so the page shows the committed
// text. Typing is undone by the editor's own undo while the cell is open.
class CellEditSession : public QObject
{
    Q_OBJECT

public:
    // prefs gives the default editor font; all must outlive the session.
    CellEditSession(TCalendarPanel &page, CalendarPanelWidget &pageWidget, CellEditor &editor,
                    FormatToolBar &toolbar, const DesignerPreferences &prefs,
                    QObject *parent = nullptr);

    // The cell last clicked (0 before the first click), also when it opened
    // no editor.
    int currentCell() const { return m_currentCell; }
    // True while a cell's text is in the editor, not yet committed.
    bool inUse() const { return m_inUse; }

    // What a click into cell does: commits the cell being edited and opens
    // cell, whose free area is rFree in page pixels, with storage's text.
    void open(const TRect &rFree, int cell, CellStorage &storage);
    void commit();
    // Opens cell again, where it is now, with the caret or selection from
    // anchor to position (clamped to the text).
    void resume(int cell, int anchor, int position);
    // Text typed from now on takes the preferred default font.
    void applyDefaultFont();
    // Inserts picture at the caret, fitted to the cell and to what the page's
    // picture budget leaves; false, and nothing inserted, when nothing is left.
    // The picture shows at pixelsPerInch of its pixels to an inch (0: the
    // screen's, as an icon does) unless the cell is smaller.
    bool insertPicture(const QImage &picture, int pixelsPerInch = 0);
    // The open cell's free area in 96-dpi pixels.
    QSizeF cellSize() const;

signals:
    // The user changed the text of the open cell.
    void edited();
    // A cell was clicked into: it is the current cell now, open in the
    // editor unless it has no free area.
    void cellSelected();

private:
    void entered();
    void changed();

    TCalendarPanel &m_page;
    CalendarPanelWidget &m_pageWidget;
    CellEditor &m_editor;
    FormatToolBar &m_toolbar;
    const DesignerPreferences &m_prefs;
    CellStorage *m_storage = nullptr;
    int m_currentCell = 0;
    bool m_inUse = false;
    // False while the editor is being loaded or reformatted by the program:
    // those changes are not the user's edits.
    bool m_userEdits = false;
};

} // namespace ql
