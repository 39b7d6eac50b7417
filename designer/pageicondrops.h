#pragma once

#include <QObject>
#include <functional>

class QImage;
class QPoint;
class QWidget;

namespace ql {

class CalendarPanelWidget;
class CellEditSession;
class CellEditor;
class DesignerDialogs;
class IconListBox;
class TCalendarPanel;

// Icons dragged from the icon list, and files dragged from a file manager,
// onto the page, into the open cell editor or anywhere on the window.
//
// An icon or a picture file (PNG, JPEG, SVG) dropped on the page opens the
// cell under it and goes in at the caret; dropped into the editor it goes
// where the editor's caret is. Either way it becomes a picture in the cell's
// text, and only in the cell the editor holds: text already committed is
// never changed by a drop. A file that is no readable picture is reported
// and changes nothing. A calendar file (*.QLF) dropped anywhere on the window
// is handed on to be opened.
class PageIconDrops : public QObject
{
    Q_OBJECT

public:
    // Makes pageWidget, editor and window take drags from list and from file
    // managers; window is the parent of the messages shown.
    PageIconDrops(TCalendarPanel &page, CalendarPanelWidget &pageWidget, CellEditor &editor,
                  CellEditSession &session, const IconListBox &list, DesignerDialogs &dialogs,
                  QWidget &window);

    // Reads a picture file into the open cell at the caret; false, after
    // saying why, when it could not be read or the page has no room left.
    bool insertPictureFile(const QString &path);
    // Insert Picture... of the editor's menu: the file dialog, then as above.
    void chooseAndInsertPicture();

signals:
    // Something went into the open cell's text.
    void dropped();
    // A drop on the page is over, with or without anything inserted.
    void finished();
    // A calendar file was dropped on the window. The drop is over by the
    // time this arrives, so the file manager is not kept waiting by a
    // question the opening asks.
    void calendarFileDropped(const QString &path);

private:
    bool acceptsOnPage(const QPoint &p);
    void dropOnPage(const QPoint &p, const std::function<void()> &insert);
    void dropIntoEditor(int row);
    bool insertPicture(const QImage &picture, int pixelsPerInch);
    void calendarDropped(const QString &path);

    TCalendarPanel &m_page;
    CalendarPanelWidget &m_pageWidget;
    CellEditSession &m_session;
    const IconListBox &m_list;
    DesignerDialogs &m_dialogs;
    QWidget &m_window;
};

} // namespace ql
