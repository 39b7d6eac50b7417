#include "pngwriter.h"

#include <csetjmp>
#include <cstring>
#include <new>
#include <png.h>
#include <zlib.h>

namespace ql {

namespace {

struct Output
{
    QByteArray *bytes = nullptr;
    bool outOfMemory = false;
    char message[128] = {};
};

void writeBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto *out = static_cast<Output *>(png_get_io_ptr(png));
    try {
        out->bytes->append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(length));
    } catch (const std::bad_alloc &) {
        // libpng is C: no exception may cross it. Its own error path unwinds.
        out->outOfMemory = true;
        png_error(png, "out of memory");
    }
}

void flushBytes(png_structp) {}

void recordError(png_structp png, png_const_charp message)
{
    auto *out = static_cast<Output *>(png_get_error_ptr(png));
    std::strncpy(out->message, message, sizeof out->message - 1);
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Everything between setjmp and a longjmp is plain data, so jumping over it
// skips no destructor. The image is in a layout libpng takes row by row:
// RGB32/ARGB32 with the bytes swapped on little-endian machines, or
// RGBX8888/RGBA8888 as they are.
bool encodeRows(const QImage &image, bool alpha, bool swapped, Output &out)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, recordError, ignoreWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()),
                 static_cast<png_uint_32>(image.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        png_set_pHYs(png, info, static_cast<png_uint_32>(image.dotsPerMeterX()),
                     static_cast<png_uint_32>(image.dotsPerMeterY()), PNG_RESOLUTION_METER);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_RLE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    if (swapped)
        png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // the unused fourth byte is dropped
    for (int y = 0; y < image.height(); ++y)
        png_write_row(png, const_cast<png_bytep>(image.constScanLine(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

QByteArray EncodePng(const QImage &source, QString &error)
{
    if (source.isNull()) {
        error = QStringLiteral("the picture is empty");
        return QByteArray();
    }
    const bool alpha = source.hasAlphaChannel();
    QImage image;
    bool swapped = false;
    if (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        // The page images are RGB32 already: no conversion, no copy.
        const QImage::Format wanted = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        image = source.format() == wanted ? source : source.convertToFormat(wanted);
        swapped = true;
    } else {
        image = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
    }
    if (image.isNull()) {
        error = QStringLiteral("not enough memory for the picture");
        return QByteArray();
    }
    QByteArray bytes;
    Output out;
    out.bytes = &bytes;
    if (!encodeRows(image, alpha, swapped, out)) {
        error = out.outOfMemory || !out.message[0]
                    ? QStringLiteral("not enough memory for the picture")
                    : QStringLiteral("the picture cannot be encoded (%1)")
                          .arg(QString::fromLatin1(out.message));
        return QByteArray();
    }
    return bytes;
}

} // namespace ql
