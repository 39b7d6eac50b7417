#include "calendarpanel.h"
#include "pngwriter.h"

#include <QBuffer>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

using namespace ql;

namespace {

// What a PNG decodes to, in one format so that images written in different
// ways compare pixel for pixel.
QImage decoded(const QByteArray &png)
{
    QImage image = QImage::fromData(png, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray qtPng(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QImage page(int zoom)
{
    TCalendarPanel panel;
    panel.SetMagnification(zoom);
    return panel.PaintImage();
}

QImage withTranslucentCorner()
{
    QImage image(33, 17, QImage::Format_ARGB32);
    image.fill(qRgba(10, 200, 30, 255));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgba(x * 30, y * 30, 77, x * 32));
    return image;
}

struct ImageCase
{
    const char *name;
    std::function<QImage()> make;
    bool rgba; // stored with an alpha channel
};

void PrintTo(const ImageCase &c, std::ostream *os)
{
    *os << c.name;
}

class PngWriter : public ::testing::TestWithParam<ImageCase>
{
};

// Whatever the image's format, the file holds exactly the pixels Qt's own
// writer stores, and the resolution.
TEST_P(PngWriter, StoresThePixelsQtsWriterStores)
{
    QImage image = GetParam().make();
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(11811);
    QString error;
    const QByteArray png = EncodePng(image, error);
    ASSERT_FALSE(png.isEmpty()) << error.toStdString();
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(decoded(png), decoded(qtPng(image)));
    const QImage back = QImage::fromData(png, "PNG");
    EXPECT_EQ(back.hasAlphaChannel(), GetParam().rgba);
    EXPECT_EQ(back.dotsPerMeterX(), 3780);
    EXPECT_EQ(back.dotsPerMeterY(), 11811);
}

const ImageCase imageCases[] = {
    {"PageAt100", [] { return page(100); }, false},
    {"PageAt312", [] { return page(312); }, false},
    {"OnePixel",
     [] {
         QImage i(1, 1, QImage::Format_RGB32);
         i.fill(Qt::red);
         return i;
     },
     false},
    {"Translucent", withTranslucentCorner, true},
    {"Premultiplied",
     [] { return withTranslucentCorner().convertToFormat(QImage::Format_ARGB32_Premultiplied); },
     true},
    {"Indexed",
     [] { return page(50).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither); }, false},
    {"Grayscale", [] { return page(50).convertToFormat(QImage::Format_Grayscale8); }, false},
    {"Rgb888OddWidth",
     [] { return page(100).copy(3, 5, 301, 77).convertToFormat(QImage::Format_RGB888); }, false},
};

INSTANTIATE_TEST_SUITE_P(Images, PngWriter, ::testing::ValuesIn(imageCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PngWriterErrors, EmptyImageIsRefusedWithAReason)
{
    QString error;
    EXPECT_TRUE(EncodePng(QImage(), error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
