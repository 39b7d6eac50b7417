#pragma once

#include "iconformats.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QImage>
#include <QString>
#include <QVector>
#include <limits>

namespace ql {

// What decoding pictures may cost one listing of a file's icons: the bytes
// handed to the picture decoder and the time spent. A hostile file can list
// thousands of damaged megabyte pictures; the budget bounds what it costs
// whatever it holds. Pictures decoded earlier cost nothing.
struct IconDecodeBudget
{
    // Enough for every icon of a large library several times over.
    static constexpr qint64 kDefaultBytes = qint64(64) << 20;
    static constexpr qint64 kDefaultNanoseconds = qint64(1000) * 1000 * 1000;

    qint64 bytesLeft = kDefaultBytes;
    qint64 nanosecondsLeft = kDefaultNanoseconds; // spent in the decoder only
    int pictures = 0; // pictures decoded so far (not taken from earlier work)
    // A caller that works in slices (the icon list between window events)
    // sets when the slice ends and how many bytes it may decode regardless
    // of time. Once the slice is over, no further picture is started: icon()
    // returns a null image with paused() true, and the next slice picks up
    // where this one stopped. Each slice decodes at least one picture.
    QDeadlineTimer sliceEnd{QDeadlineTimer::Forever};
    qint64 sliceMinimumBytes = 0;
    qint64 sliceBytes = 0;    // decoder input in the current slice
    int slicePictures = 0;    // pictures decoded in the current slice
    bool slicePaused = false; // a picture was left for the next slice

    static IconDecodeBudget unlimited()
    {
        IconDecodeBudget budget;
        budget.bytesLeft = std::numeric_limits<qint64>::max();
        budget.nanosecondsLeft = std::numeric_limits<qint64>::max();
        return budget;
    }
    void startSlice(QDeadlineTimer end, qint64 minimumBytes = 0)
    {
        sliceEnd = end;
        sliceMinimumBytes = minimumBytes;
        sliceBytes = 0;
        slicePictures = 0;
        slicePaused = false;
    }
    bool sliceOver() const { return sliceEnd.hasExpired() && sliceBytes >= sliceMinimumBytes; }
    bool exhausted() const { return bytesLeft <= 0 || nanosecondsLeft <= 0; }
    bool paused() const { return slicePaused; }
};

// The icons of one file, numbered 0, 1, ... in file order, the way the icon
// list of the designer shows them. Three kinds of file are read, told apart by
// their contents rather than their names:
//   - .ico files: the whole file is one icon, made of one or more pictures;
//   - 16-bit NE executables, such as .icl icon libraries: one icon per
//     RT_GROUP_ICON resource;
//   - 32/64-bit PE programs and DLLs: one icon per RT_GROUP_ICON resource.
// Anything else, any malformed file and any file over 64 MB holds no icons.
// The file is read once, when the object is made; the pictures are decoded
// on request, each distinct picture once (an icon library may list one
// picture in many icons, or many times in one icon).
class IconFile
{
public:
    // The system icon size: what the icon list shows and what a drop inserts.
    static constexpr int kSystemIconSize = 32;
    // The largest size icon() scales to.
    static constexpr int kMaxRequestedSize = 1024;

    // No file: count() is -1.
    IconFile();
    // Reads the file. A name that does not exist as written is looked up again
    // in its folder regardless of case, as the libraries' names are compared
    // without regard to case.
    explicit IconFile(const QString &fileName);
    // Reads icons from bytes in memory (count() is never -1 then).
    static IconFile fromData(const QByteArray &data);

    // The name given to the constructor.
    const QString &fileName() const { return m_fileName; }
    // -1 when the file does not exist or cannot be read, 0 when it holds no
    // icons, else the number of icons.
    int count() const;
    // The icon at index drawn at size x size pixels with its transparency
    // (premultiplied ARGB32), from the picture that best fits the size.
    // Throws Error when the index is out of range, the size is not in
    // 1..kMaxRequestedSize or none of the icon's pictures can be decoded.
    QImage icon(int index, int size = kSystemIconSize) const;
    // The same within a budget: a null image when none of the icon's
    // pictures decodes, or when the budget ran out or its slice ended before
    // one did (then budget.exhausted() or budget.paused() is true). Throws
    // Error only for a bad index or size.
    QImage icon(int index, int size, IconDecodeBudget &budget) const;
    // The icon at index as the bytes of a stand-alone .ico file holding all its
    // pictures. Throws Error when the index is out of range.
    QByteArray iconData(int index) const;

private:
    void readIcons();
    void checkIndex(int index) const;

    QString m_fileName;
    // A picture at its own size with its transparency, or a null image when
    // it does not decode, decoded at most once.
    QImage picture(const IconImage &image, IconDecodeBudget &budget) const;

    QByteArray m_data; // the file's bytes, read when the object is made
    bool m_readable = false;
    QVector<IconGroup> m_icons;
    // Decoded pictures by offset and length in the file; null for those that
    // do not decode. Decoded images are kept up to kMaxKeptPixelBytes.
    mutable QHash<quint64, QImage> m_pictures;
    mutable qint64 m_keptPixelBytes = 0;
};

} // namespace ql
