#pragma once

#include "iconfile.h"

#include <QImage>
#include <QListWidget>
#include <QTimer>
#include <QVector>
#include <memory>

class QMimeData;

namespace ql {

// The icons of one icon file, one a row, centred, each row the system icon
// height plus 2 pixels high. The list is enabled exactly when its file exists.
// Pressing a row and moving the mouse drags that icon; the drag carries the
// row and the file it came from (see dragData), so drop targets can tell an
// icon from this list from anything else being dragged.
//
// Listing a file never holds the window up: setFileName adds a row for every
// icon and draws them for a few milliseconds (all of them for any ordinary
// library, whatever the machine's speed); what is left is drawn in short
// slices from the event loop, within one IconDecodeBudget for the whole file,
// so a hostile file shows the icons read until the budget runs out.
// listingFinished then tells what could not be shown.
class IconListBox : public QListWidget
{
    Q_OBJECT

public:
    // The format of the drag data the list makes.
    static const QString MimeType;

    explicit IconListBox(QWidget *parent = nullptr);
    ~IconListBox() override;

    // Shows the icons of fileName (matched regardless of case). An icon that
    // cannot be decoded, or was not drawn within the budget, keeps its row,
    // empty and not draggable.
    void setFileName(const QString &fileName);
    // The same for a file already read (its name is file.fileName()).
    void setFile(IconFile file);
    // True while rows are still being drawn.
    bool isListing() const { return m_listing != nullptr; }
    // How long setFileName draws rows before it returns and how many bytes
    // of pictures it decodes regardless of time, and how long each later
    // slice draws. Each slice decodes at least one picture.
    void setSlices(int firstMilliseconds, qint64 firstMinimumBytes, int nextMilliseconds);
    const QString &fileName() const { return m_fileName; }
    // -1 when the file does not exist, 0 when it holds no icons, else the
    // number of icons.
    int iconCount() const { return m_count; }
    // The icon of a row at the system icon size, with its transparency; null
    // for a row out of range or an icon that could not be decoded.
    QImage icon(int row) const;

    // The drag data of a row, as a drag from the list carries it.
    QMimeData *dragData(int row) const;
    // The row an icon drag of this list carries, or -1 when data is not such
    // a drag, comes from another file than the one shown now, or names a row
    // without a picture.
    int draggedRow(const QMimeData *data) const;

signals:
    // The rows are all drawn. message is empty when every icon was drawn,
    // else it says why some rows stay empty.
    void listingFinished(const QString &message);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void initViewItemOption(QStyleOptionViewItem *option) const override;

private:
    struct Listing;
    // Draws rows until the slice of time is used up or the list is complete.
    void listSome(int milliseconds, qint64 minimumBytes = 0);

    QString m_fileName;
    std::unique_ptr<Listing> m_listing;
    QTimer m_nextSlice;
    int m_firstSliceMs;
    qint64 m_firstSliceBytes;
    int m_sliceMs;
    int m_count = -1;
    QVector<QImage> m_icons;
};

} // namespace ql
