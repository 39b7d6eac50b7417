#pragma once

#include "celllimits.h"

#include <QGraphicsView>

class QGraphicsProxyWidget;
class QMenu;
class QTextDocument;
class QTextEdit;

namespace ql {

// The rich-text editor laid over one cell of the page.
//
// The page draws a cell's text laid out at 96 pixels per inch and scaled by
// its magnification, so the sizes stored in the cell never change with the
// zoom. The editor does the same: a QTextEdit holding a copy of the cell's
// document at its stored sizes sits in a graphics scene, and the view scales
// it to the page's magnification. Typing, selecting and the cursor all work
// in the text's own coordinates, and the copy written back is unscaled.
class CellEditor : public QGraphicsView
{
    Q_OBJECT

public:
    explicit CellEditor(QWidget *parent = nullptr);
    ~CellEditor() override;

    QTextEdit *textEdit() const { return m_edit; }

    // Loads a copy of source to be edited in an area of `size` device pixels
    // at `magnification` percent; the text wraps where the page wraps it.
    void load(const QTextDocument &source, const QSize &size, int magnification);
    int magnification() const { return m_magnification; }
    // The runs of text in one format the rest of the page leaves this cell
    // (see CellLimits::kPageRuns).
    void setRunsAllowed(qint64 runs) { m_runsAllowed = runs; }

    // The text's context menu at pos (in the text's viewport): the standard
    // editing entries and Insert Picture... The caller owns it.
    QMenu *createContextMenu(const QPoint &pos);

    // True while the editor is shown and has the keyboard focus of its window.
    bool hasEditorFocus() const;
    void focusEditor();

signals:
    // The text got the focus.
    void entered();
    // The text or its formatting changed.
    void changed();
    // An edit would have made the text more than a cell may hold (see
    // CellLimits) and was taken back; message says why.
    void limitReached(const QString &message);
    // Insert Picture... was chosen from the context menu.
    void insertPictureRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeInScene();
    void contentsChanged(int position, int removed, int added);
    void takeBackExcess();

    QGraphicsScene *m_scene = nullptr;
    QGraphicsProxyWidget *m_proxy = nullptr;
    QTextEdit *m_edit = nullptr;
    QTextDocument *m_document = nullptr;
    int m_magnification = 100;
    // The text the last edit added, while its check is pending.
    qint64 m_runsAllowed = CellLimits::kPageRuns;
    int m_addedAt = -1;
    int m_added = 0;
};

} // namespace ql
