#include "linetextcache.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace ql;

namespace {

struct Style
{
    const char *family;
    int pixelSize;
    bool bold;
    bool italic;
    bool underline;
};

// One line drawn by drawText or by the cache, on a fresh white image.
QImage drawn(const Style &s, int dpi, const QRect &box, int alignment, const QString &text,
             bool cached)
{
    QImage image(box.right() + 40, box.bottom() + 40, QImage::Format_RGB32);
    const int dpm = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont f(QString::fromLatin1(s.family));
    f.setPixelSize(s.pixelSize);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    p.setFont(f);
    p.setPen(QPen(QColor(20, 40, 160), 0));
    if (cached)
        DrawCachedLine(p, box, alignment, text);
    else
        p.drawText(box, alignment | Qt::TextSingleLine, text);
    return image;
}

} // namespace

// The cached line is the very line drawText draws: same pixels for the fonts,
// sizes, alignments, texts and boxes the pages use, including boxes the text
// does not fit (clipped) and a second draw that comes from the cache.
TEST(LineTextCache, DrawsExactlyWhatDrawTextDraws)
{
    const Style styles[] = {
        {"Times New Roman", 35, true, false, false},  // a title
        {"Arial", 21, false, false, false},           // headers
        {"Courier New", 13, false, true, true},       // underlined italic cell font
        {"Liberation Serif", 7, true, true, false},   // mini numbers
        {"Times New Roman", 217, true, false, false}, // a title at 600 dpi
    };
    const int alignments[] = {
        Qt::AlignHCenter | Qt::AlignVCenter,
        Qt::AlignRight | Qt::AlignTop,
        Qt::AlignHCenter | Qt::AlignBottom,
        Qt::AlignHCenter | Qt::AlignTop,
    };
    const QString texts[] = {QStringLiteral("7"),
                             QStringLiteral("28"),
                             QStringLiteral("September 2027"),
                             QStringLiteral("Wed"),
                             QStringLiteral("Mi\u00e9rcoles "),
                             QStringLiteral("Ao\u00fbt"),
                             QStringLiteral("two\nlines\tand a tab")};
    const QRect boxes[] = {QRect(10, 12, 300, 90), QRect(5, 7, 31, 17), QRect(3, 4, 9, 6)};
    for (const int dpi : {96, 600}) {
        for (const Style &s : styles) {
            for (const int alignment : alignments) {
                for (const QString &text : texts) {
                    for (const QRect &box : boxes) {
                        SCOPED_TRACE(testing::Message()
                                     << s.family << " " << s.pixelSize << "px at " << dpi
                                     << " dpi, alignment " << alignment << ", \""
                                     << text.toStdString() << "\" in " << box.width() << "x"
                                     << box.height());
                        const QImage expected = drawn(s, dpi, box, alignment, text, false);
                        ASSERT_EQ(drawn(s, dpi, box, alignment, text, true), expected);
                        ASSERT_EQ(drawn(s, dpi, box, alignment, text, true), expected);
                    }
                }
            }
        }
    }
}

// A line shaped for one device's resolution is not reused on another, where
// the same point size is another pixel size.
TEST(LineTextCache, KeepsDevicesApart)
{
    ClearLineTextCache();
    const Style s{"Times New Roman", 0, true, false, false};
    for (const int dpi : {96, 600, 96}) {
        QImage expected(400, 200, QImage::Format_RGB32);
        QImage actual(400, 200, QImage::Format_RGB32);
        for (QImage *image : {&expected, &actual}) {
            const int dpm = qRound(dpi / 0.0254);
            image->setDotsPerMeterX(dpm);
            image->setDotsPerMeterY(dpm);
            image->fill(Qt::white);
            QPainter p(image);
            QFont f(QString::fromLatin1(s.family));
            f.setPointSize(20);
            p.setFont(f);
            if (image == &expected)
                p.drawText(QRect(0, 0, 400, 200), Qt::AlignCenter | Qt::TextSingleLine, "31");
            else
                DrawCachedLine(p, QRect(0, 0, 400, 200), Qt::AlignCenter, QStringLiteral("31"));
        }
        ASSERT_EQ(actual, expected) << dpi;
    }
}
