#include "imagefile.h"

#include "error.h"
#include "pngwriter.h"
#include "safefile.h"

#include <QBuffer>

namespace ql {

bool SaveImageFile(const QImage &image, const QString &path, QString &error)
{
    // Encode in memory first: an image writer does not report a device that
    // stops taking bytes, the checked file write below does.
    QByteArray bytes;
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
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
    try {
        SafeFile::replace(path, bytes);
    } catch (const Error &e) {
        error = e.message();
        return false;
    }
    return true;
}

} // namespace ql
