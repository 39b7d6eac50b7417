#include "iconlistbox.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QStyleOptionViewItem>

namespace ql {

namespace {

constexpr int kIconSize = IconFile::kSystemIconSize;
// A row is the icon and a pixel above and below it.
constexpr int kRowHeight = kIconSize + 2;
// setFileName draws rows for this long, and always until it has decoded this
// many bytes of pictures: the shipped libraries hold under 300 KB of them, so
// an ordinary library is complete when setFileName returns, on any machine.
// Larger or damaged files go on in slices from the event loop, each short
// enough not to be felt.
constexpr int kFirstSliceMs = 20;
constexpr qint64 kFirstSliceBytes = qint64(2) << 20;
constexpr int kSliceMs = 15;
// A row with its icon drawn has a list item's usual flags: it can be
// selected and dragged.
constexpr Qt::ItemFlags kDrawnRowFlags =
    Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;

} // namespace

// A file being listed: the icons read from it, the next row to draw, the
// budget the whole listing has and how many icons stayed empty.
struct IconListBox::Listing
{
    IconFile file;
    int next = 0;
    IconDecodeBudget budget;
    int undecodable = 0;
};

// The drag data is the row number and the file name, one a line, in UTF-8.
const QString IconListBox::MimeType = QStringLiteral("application/x-quillon-icon");

IconListBox::IconListBox(QWidget *parent)
    : QListWidget(parent), m_firstSliceMs(kFirstSliceMs), m_firstSliceBytes(kFirstSliceBytes),
      m_sliceMs(kSliceMs)
{
    setObjectName(QStringLiteral("IconListBox"));
    setViewMode(QListView::ListMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setUniformItemSizes(true);
    setIconSize(QSize(kIconSize, kIconSize));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    // Pressing a row to drag it leaves the keyboard focus where it was, in
    // the cell editor when a cell is open.
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, [this] { listSome(m_sliceMs); });
}

IconListBox::~IconListBox() = default;

void IconListBox::setFileName(const QString &fileName)
{
    setFile(IconFile(fileName));
}

void IconListBox::setFile(IconFile file)
{
    m_nextSlice.stop();
    m_listing.reset();
    m_fileName = file.fileName();
    auto listing = std::make_unique<Listing>();
    listing->file = std::move(file);
    m_count = listing->file.count();
    clear();
    m_icons.fill(QImage(), qMax(m_count, 0));
    for (int i = 0; i < m_count; ++i) {
        // Empty and not draggable until its icon is drawn.
        auto *item = new QListWidgetItem;
        item->setSizeHint(QSize(kIconSize, kRowHeight));
        item->setFlags(Qt::ItemIsEnabled);
        addItem(item);
    }
    setEnabled(m_count != -1);
    if (m_count <= 0)
        return;
    m_listing = std::move(listing);
    listSome(m_firstSliceMs, m_firstSliceBytes);
}

void IconListBox::setSlices(int firstMilliseconds, qint64 firstMinimumBytes, int nextMilliseconds)
{
    m_firstSliceMs = qMax(0, firstMilliseconds);
    m_firstSliceBytes = qMax<qint64>(0, firstMinimumBytes);
    m_sliceMs = qMax(0, nextMilliseconds);
}

void IconListBox::listSome(int milliseconds, qint64 minimumBytes)
{
    const QDeadlineTimer slice(milliseconds);
    Listing &l = *m_listing;
    // A slice always gets through at least one row or one picture.
    l.budget.startSlice(slice, minimumBytes);
    const int firstRow = l.next;
    while (l.next < m_count && !l.budget.exhausted() &&
           (l.next == firstRow || !l.budget.sliceOver())) {
        const int row = l.next++;
        // Rows are made for the file's icons, so the index is always valid.
        const QImage image = l.file.icon(row, kIconSize, l.budget);
        if (image.isNull()) {
            if (l.budget.exhausted() || l.budget.paused()) {
                l.next = row; // not tried to the end: again in the next slice
                break;
            }
            ++l.undecodable;
            continue;
        }
        m_icons[row] = image;
        QListWidgetItem *it = item(row);
        it->setIcon(QIcon(QPixmap::fromImage(image)));
        it->setFlags(kDrawnRowFlags);
    }
    if (l.next < m_count && !l.budget.exhausted()) {
        m_nextSlice.start();
        return;
    }
    QString message;
    const QString name = QDir::toNativeSeparators(m_fileName);
    if (l.next < m_count) {
        message = QStringLiteral("Reading the icons of %1 took too long and was stopped: "
                                 "%2 of its %3 icons are shown.")
                      .arg(name)
                      .arg(l.next - l.undecodable)
                      .arg(m_count);
    } else if (l.undecodable > 0) {
        message = QStringLiteral("%1 of the %2 icons of %3 are damaged and cannot be shown.")
                      .arg(l.undecodable)
                      .arg(m_count)
                      .arg(name);
    }
    m_listing.reset();
    emit listingFinished(message);
}

QImage IconListBox::icon(int row) const
{
    return row >= 0 && row < m_icons.size() ? m_icons.at(row) : QImage();
}

QMimeData *IconListBox::dragData(int row) const
{
    auto *data = new QMimeData;
    data->setData(MimeType, (QString::number(row) + QLatin1Char('\n') + m_fileName).toUtf8());
    return data;
}

int IconListBox::draggedRow(const QMimeData *data) const
{
    if (!data || !data->hasFormat(MimeType))
        return -1;
    const QString text = QString::fromUtf8(data->data(MimeType));
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (lineEnd < 0 || text.mid(lineEnd + 1) != m_fileName)
        return -1;
    bool ok = false;
    const int row = text.left(lineEnd).toInt(&ok);
    return ok && !icon(row).isNull() ? row : -1;
}

void IconListBox::startDrag(Qt::DropActions)
{
    const int row = currentRow();
    const QImage image = icon(row);
    if (image.isNull())
        return;
    // Only ever a copy: a move would have the view take the row out of the list.
    auto *drag = new QDrag(this);
    drag->setMimeData(dragData(row));
    drag->setPixmap(QPixmap::fromImage(image));
    drag->setHotSpot(QPoint(image.width() / 2, image.height() / 2));
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void IconListBox::initViewItemOption(QStyleOptionViewItem *option) const
{
    QListWidget::initViewItemOption(option);
    // Rows have no text: the icon sits in the middle of the row's full width.
    option->decorationPosition = QStyleOptionViewItem::Top;
    option->decorationAlignment = Qt::AlignCenter;
    option->displayAlignment = Qt::AlignCenter;
}

} // namespace ql
