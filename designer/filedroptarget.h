#pragma once

#include <QObject>
#include <QPoint>
#include <functional>

class QMimeData;
class QWidget;

namespace ql {

// Lets a widget take a file dragged from a file manager: one local file,
// named by a file URL, of a kind wants says the widget takes. Drags of
// anything else, and of several files, are left to the widget. As with icons,
// the entry is taken wherever the file comes in (Qt sends a widget that
// refuses the entry no further moves), and each move and the drop are
// accepted as a copy where accepts says so. A drop taken calls dropped with
// the file's path and the point in the widget's coordinates.
class FileDropTarget : public QObject
{
    Q_OBJECT

public:
    using Wants = std::function<bool(const QString &path)>;
    using Accepts = std::function<bool(const QString &path, const QPoint &pos)>;
    using Dropped = std::function<void(const QString &path, const QPoint &pos)>;

    // Installs itself on target, which it makes accept drops; owned by target.
    FileDropTarget(QWidget &target, Wants wants, Accepts accepts, Dropped dropped);

    // The one local file the drag holds, or empty.
    static QString draggedFile(const QMimeData *data);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Wants m_wants;
    Accepts m_accepts;
    Dropped m_dropped;
};

} // namespace ql
