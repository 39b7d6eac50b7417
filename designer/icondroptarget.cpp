#include "icondroptarget.h"

#include "iconlistbox.h"

#include <QDropEvent>
#include <QWidget>

namespace ql {

IconDropTarget::IconDropTarget(QWidget &target, const IconListBox &list, Accepts accepts,
                               Dropped dropped)
    : QObject(&target), m_list(list), m_accepts(std::move(accepts)), m_dropped(std::move(dropped))
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

bool IconDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const int row = m_list.draggedRow(drop->mimeData());
        if (row < 0)
            return QObject::eventFilter(watched, event);
        const QPoint pos = drop->position().toPoint();
        // The entry is taken wherever the pointer comes in: Qt sends a widget
        // that refuses the entry no further moves and no drop, and a drag from
        // the icon list usually enters the page over its margin or title on
        // its way to a cell. Qt follows every entry with a move at the same
        // point, and the moves say where the icon would be taken, so the
        // pointer shows a refusal wherever a drop would be refused.
        if (event->type() != QEvent::DragEnter && !m_accepts(pos)) {
            drop->ignore();
            return true;
        }
        // A move would tell the list to give the icon up.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop)
            m_dropped(pos, row);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace ql
