// Draws the bold, italic and underline buttons' letters at build time, so a
// start of the designer shows them without loading three font faces (and
// finding what stands in for Times New Roman) before its first frame.
//   quillon_rawletters OUTPUT_FOLDER
// Writes letter-bold.argb, letter-italic.argb and letter-underline.argb in
// the layout of rawpicture.h. A letter that came out blank (no fonts on the
// build machine) is written as an empty file, and the program draws it
// itself at run time.
#include "letterpictures.h"
#include "rawpicture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool hasInk(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon_rawletters OUTPUT_FOLDER\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int one = 1;
    QGuiApplication app(one, argv);
    const QString output = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(output);
    const struct
    {
        ql::LetterPicture letter;
        const char *name;
    } letters[] = {{ql::LetterPicture::Bold, "bold"},
                   {ql::LetterPicture::Italic, "italic"},
                   {ql::LetterPicture::Underline, "underline"}};
    for (const auto &l : letters) {
        const QImage image = ql::DrawLetterPicture(l.letter);
        QByteArray bytes;
        if (hasInk(image))
            bytes = ql::RawPictureBytes(image);
        else
            std::fprintf(stderr,
                         "quillon_rawletters: no font drew the %s letter; it is drawn "
                         "at run time\n",
                         l.name);
        const QString path = output + QStringLiteral("/letter-%1.argb").arg(QLatin1String(l.name));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "Unable to write to %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
