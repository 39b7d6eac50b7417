#pragma once

#include <QObject>

class QPoint;
class QWidget;

namespace ql {

class CalendarPanelWidget;
class CellEditSession;
class CellEditor;
class DesignerDialogs;
class IconListBox;
class TCalendarPanel;

// Icons dragged from the icon list onto the page or into the open cell
// editor. A drop on the page opens the cell under it and puts the icon at the
// caret; a drop into the editor puts it where the editor's caret is. Either
// way the icon becomes a picture in the cell's text, and only in the cell the
// editor holds: text already committed is never changed by a drop.
class PageIconDrops : public QObject
{
    Q_OBJECT

public:
    // Makes pageWidget and editor take drags from list; window is the parent
    // of the message shown when the page has no room for another picture.
    PageIconDrops(TCalendarPanel &page, CalendarPanelWidget &pageWidget, CellEditor &editor,
                  CellEditSession &session, const IconListBox &list, DesignerDialogs &dialogs,
                  QWidget &window);

signals:
    // An icon went into the open cell's text.
    void dropped();
    // A drop on the page is over, with or without an icon inserted.
    void finished();

private:
    bool acceptsOnPage(const QPoint &p);
    void dropOnPage(const QPoint &p, int row);
    void dropIntoEditor(int row);

    TCalendarPanel &m_page;
    CalendarPanelWidget &m_pageWidget;
    CellEditSession &m_session;
    const IconListBox &m_list;
    DesignerDialogs &m_dialogs;
    QWidget &m_window;
};

} // namespace ql
