// Decodes the program icon's PNG sizes at build time into the pixels the
// window icon is made of, so a start reads them instead of decoding them:
// the window system is handed every size of the icon with the first window.
//   quillon_rawicons SOURCE_FOLDER OUTPUT_FOLDER
// Each quillon-SIZE.argb is in the layout of rawpicture.h.
#include "buttonpictures.h"
#include "rawpicture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quillon_rawicons SOURCE_FOLDER OUTPUT_FOLDER\n");
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output);
    for (const int size : ql::kWindowIconSizes) {
        const QString png = source + QStringLiteral("/quillon-%1.png").arg(size);
        QImageReader reader(png, "png");
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (image.isNull() || image.width() != size || image.height() != size) {
            std::fprintf(stderr, "Unable to read %s\n", qPrintable(png));
            return 1;
        }
        const QByteArray bytes = ql::RawPictureBytes(image);
        const QString path = output + QStringLiteral("/quillon-%1.argb").arg(size);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "Unable to write to %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
