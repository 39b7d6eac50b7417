// Feeds any bytes straight to the picture decoders of the RTF reader, without
// the RTF around them: the first byte picks the decoder (a packed DIB with
// every header size and compression, a device-dependent bitmap, a metafile's
// bitmap records; see picturefixture.h), the rest is the picture. A picture
// that cannot be read is a null image; only a crash, a hang or a huge
// allocation is a finding. Findings are kept in
// calpanel/tests/errors/pictures in the same form.
#include "picturefixture.h"

#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

namespace {

// What one picture of a cell may hold at most in the fuzzer: a few megapixels.
constexpr qint64 kMaxPixels = 4 * 1024 * 1024;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray fixture(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    qint64 consumed = -1;
    const QImage image = picturefixture::decode(fixture, kMaxPixels, &consumed);
    if (!image.isNull() && size > 0 && data[0] % 3 == 0 &&
        (consumed < 0 || consumed > qint64(size) - 1))
        std::abort(); // a bitmap cannot occupy bytes it was not given
    if (!image.isNull() && qint64(image.width()) * image.height() > kMaxPixels)
        std::abort(); // the budget was not kept
    return 0;
}
