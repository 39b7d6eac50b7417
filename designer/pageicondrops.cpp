#include "pageicondrops.h"

#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "celleditsession.h"
#include "celllimits.h"
#include "designerdialogs.h"
#include "icondrop.h"
#include "icondroptarget.h"
#include "iconlistbox.h"

#include <QWidget>

namespace ql {

PageIconDrops::PageIconDrops(TCalendarPanel &page, CalendarPanelWidget &pageWidget,
                             CellEditor &editor, CellEditSession &session, const IconListBox &list,
                             DesignerDialogs &dialogs, QWidget &window)
    : QObject(&window), m_page(page), m_pageWidget(pageWidget), m_session(session), m_list(list),
      m_dialogs(dialogs), m_window(window)
{
    new IconDropTarget(
        pageWidget, list, [this](const QPoint &p) { return acceptsOnPage(p); },
        [this](const QPoint &p, int row) { dropOnPage(p, row); });
    // The editor is a view of its text: the drop arrives at its viewport.
    new IconDropTarget(
        *editor.viewport(), list, [this](const QPoint &) { return m_session.inUse(); },
        [this](const QPoint &, int row) { dropIntoEditor(row); });
}

bool PageIconDrops::acceptsOnPage(const QPoint &p)
{
    const int cell = m_page.CellAtPoint(p.x(), p.y());
    // A cell without a free area opens no editor, so it could not take the icon.
    return cell != 0 &&
           !m_page.MainAttributes().Cells[static_cast<size_t>(cell - 1)].FreeRect.isAllZero();
}

void PageIconDrops::dropOnPage(const QPoint &p, int row)
{
    m_session.commit();
    // The click opens the cell under the drop and makes it the current cell.
    m_page.ClickCellAt(p.x(), p.y());
    if (m_session.inUse())
        dropIntoEditor(row);
    emit finished();
}

void PageIconDrops::dropIntoEditor(int row)
{
    const QImage picture = IconDropPicture(m_list.icon(row));
    if (picture.isNull())
        return;
    if (!m_session.insertPicture(picture)) {
        m_dialogs.information(&m_window, CellLimits::pageFullOfPictures());
        return;
    }
    emit dropped();
}

} // namespace ql
