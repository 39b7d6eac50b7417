#include "calendarpanel.h"
#include "error.h"
#include "pngwriter.h"

#include <QBuffer>
#include <QPainter>
#include <cstring>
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

// Rows that repeat the row above in stretches of every length around the
// one from which they are written without the compressor, at the top, in
// the middle and at the bottom.
QImage withRepeatedRows(QImage::Format format)
{
    const int runs[] = {1, 2, 7, 8, 9, 40, 3, 16};
    int height = 0;
    for (int run : runs)
        height += run;
    QImage image(53, height, format);
    int y = 0;
    int shade = 0;
    for (int run : runs) {
        for (int r = 0; r < run; ++r, ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y,
                               qRgba((x * 7 + shade) & 0xff, shade, 255 - x, 128 + shade / 2));
        }
        shade += 29;
    }
    return image;
}

const ImageCase imageCases[] = {
    {"RepeatedRows", [] { return withRepeatedRows(QImage::Format_RGB32); }, false},
    {"RepeatedTranslucentRows", [] { return withRepeatedRows(QImage::Format_ARGB32); }, true},
    {"AllOneColour",
     [] {
         QImage i(301, 999, QImage::Format_RGB32);
         i.fill(qRgb(250, 251, 252));
         return i;
     },
     false},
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

// Rows handed over in bands of any height make the very same file as the
// image handed over whole: a stretch of repeated rows may begin in one band
// and end in the next.
TEST(PngEncoderBands, MakeTheSameFileAsOnePiece)
{
    const QImage image = page(150);
    QString error;
    const QByteArray whole = EncodePng(image, error);
    ASSERT_FALSE(whole.isEmpty()) << error.toStdString();
    for (int bandRows : {1, 5, 64, 333}) {
        SCOPED_TRACE(bandRows);
        PngEncoder png(image.size(), false, image.dotsPerMeterX(), image.dotsPerMeterY());
        QImage band(image.width(), bandRows, QImage::Format_RGB32);
        for (int top = 0; top < image.height(); top += bandRows) {
            const int rows = std::min(bandRows, image.height() - top);
            band.fill(Qt::green); // what the last band held must not matter
            for (int y = 0; y < rows; ++y)
                std::memcpy(band.scanLine(y), image.constScanLine(top + y),
                            size_t(image.bytesPerLine()));
            png.addRows(band, rows);
        }
        EXPECT_EQ(png.finish(), whole);
    }
}

TEST(PngEncoderBands, RefuseRowsThatDoNotFit)
{
    const QImage rgb(20, 10, QImage::Format_RGB32);
    const auto refused = [](const std::function<void(PngEncoder &)> &misuse) {
        PngEncoder png(QSize(20, 10), false);
        try {
            misuse(png);
        } catch (const Error &e) {
            return !e.message().isEmpty();
        }
        return false;
    };
    EXPECT_TRUE(refused([&](PngEncoder &png) { png.addRows(rgb.copy(0, 0, 19, 10), 10); }));
    EXPECT_TRUE(refused(
        [&](PngEncoder &png) { png.addRows(rgb.convertToFormat(QImage::Format_ARGB32), 1); }));
    EXPECT_TRUE(refused([&](PngEncoder &png) { png.addRows(rgb, 11); }));
    EXPECT_TRUE(refused([&](PngEncoder &png) {
        png.addRows(rgb, 6);
        png.addRows(rgb, 6);
    }));
    EXPECT_TRUE(refused([&](PngEncoder &png) {
        png.addRows(rgb, 9);
        png.finish();
    }));
    EXPECT_FALSE(refused([&](PngEncoder &png) {
        png.addRows(rgb, 4);
        png.addRows(rgb, 6);
        png.finish();
    }));
    EXPECT_THROW(PngEncoder(QSize(0, 10), false), Error);
}

TEST(PngWriterErrors, EmptyImageIsRefusedWithAReason)
{
    QString error;
    EXPECT_TRUE(EncodePng(QImage(), error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
