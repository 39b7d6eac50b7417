#include "imagefile.h"

#include "error.h"
#include "safefile.h"

#include <QBuffer>

namespace ql {

bool SaveImageFile(const QImage &image, const QString &path, QString &error)
{
    // Encode in memory first: an image writer does not report a device that
    // stops taking bytes, the checked file write below does.
    const char *format = path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive) ? "PNG" : "BMP";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        error = QStringLiteral("Unable to write to %1: the picture cannot be encoded").arg(path);
        return false;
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
