#include "imagefile.h"

#include "calendarpanel.h"
#include "error.h"
#include "pngwriter.h"
#include "safefile.h"

#include <QBuffer>
#include <algorithm>

namespace ql {

namespace {

// A band of this many bytes fills one huge page: few enough rows to stay in
// the caches, enough that the page is not drawn over and over.
constexpr qint64 kBandBytes = qint64(2) << 20;

bool isPng(const QString &path)
{
    return path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
}

bool replaceFile(const QString &path, const QByteArray &bytes, QString &error)
{
    try {
        SafeFile::replace(path, bytes);
    } catch (const Error &e) {
        error = e.message();
        return false;
    }
    return true;
}

} // namespace

bool SaveImageFile(const QImage &image, const QString &path, QString &error)
{
    // Encode in memory first: an image writer does not report a device that
    // stops taking bytes, the checked file write below does.
    QByteArray bytes;
    if (isPng(path)) {
        QString reason;
        bytes = EncodePng(image, reason);
        if (bytes.isEmpty()) {
            error = QStringLiteral("Unable to write to %1: %2").arg(path, reason);
            return false;
        }
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "BMP")) {
            error =
                QStringLiteral("Unable to write to %1: the picture cannot be encoded").arg(path);
            return false;
        }
    }
    return replaceFile(path, bytes, error);
}

bool SavePageImageFile(TCalendarPanel &page, std::optional<TTime> dayPlannerStart,
                       const QString &path, QString &error)
{
    if (!isPng(path))
        return SaveImageFile(page.PaintImage(1.0, dayPlannerStart), path, error);
    const QSize size = page.ControlSize().expandedTo(QSize(1, 1));
    QByteArray bytes;
    try {
        std::optional<PngEncoder> png; // made with the first band, which has the resolution
        const qint64 rows = std::max<qint64>(1, kBandBytes / (qint64(size.width()) * 4));
        page.PaintBands(int(std::min<qint64>(rows, size.height())), dayPlannerStart,
                        [&png, &size](const QImage &band, int, int rowsInBand) {
                            if (!png)
                                png.emplace(size, false, band.dotsPerMeterX(),
                                            band.dotsPerMeterY());
                            png->addRows(band, rowsInBand);
                            return true;
                        });
        if (!png)
            throw Error(QStringLiteral("the picture is empty"));
        bytes = png->finish();
    } catch (const Error &e) {
        error = QStringLiteral("Unable to write to %1: %2").arg(path, e.message());
        return false;
    } catch (const std::bad_alloc &) {
        error =
            QStringLiteral("Unable to write to %1: not enough memory for the picture").arg(path);
        return false;
    }
    return replaceFile(path, bytes, error);
}

} // namespace ql
