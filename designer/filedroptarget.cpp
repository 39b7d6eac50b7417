/*
 * Filters the events of one widget, which owns it, so that only a drag of a single local file of
 * the wanted kind reaches the callbacks; every other drag goes on to the widget.
 */
#include "filedroptarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace ql {

FileDropTarget::FileDropTarget(QWidget &target, Wants wants, Accepts accepts, Dropped dropped)
    : QObject(&target), m_wants(std::move(wants)), m_accepts(std::move(accepts)),
      m_dropped(std::move(dropped))
{
    target.setAcceptDrops(true);
    target.installEventFilter(this);
}

QString FileDropTarget::draggedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    // Several URLs, or one that is not a local file, give empty, so the drag is left to the
    // widget.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile())
        return {};
    return urls.constFirst().toLocalFile();
}

bool FileDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString path = draggedFile(drop->mimeData());
        const QPoint pos = drop->position().toPoint();
        if (path.isEmpty() || !m_wants(path))
            return QObject::eventFilter(watched, event);
        // The entry is taken without asking accepts; a move or drop it refuses is ignored and yet
        // consumed, so the widget does not handle it either.
        if (event->type() != QEvent::DragEnter && !m_accepts(path, pos)) {
            drop->ignore();
            return true;
        }
        // A move would tell the file manager to delete the file.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (event->type() == QEvent::Drop)
            m_dropped(path, pos);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace ql
