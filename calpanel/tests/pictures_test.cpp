// The pictures the decoder fuzz target found faults with, kept in
// errors/pictures (first byte: the decoder, see picturefixture.h). Each must
// decode to a null image or a picture within the budget; run under
// AddressSanitizer or valgrind to see reads past the bytes given.
#include "picturefixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(PictureDecoders, KeptFindingsDecodeWithinTheirBytesAndBudget)
{
    constexpr qint64 kMaxPixels = qint64(4) * 1024 * 1024;
    const QDir dir(QStringLiteral(QL_PICTURE_ERRORS_DIR));
    const QStringList names = dir.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray fixture = file.readAll();
        qint64 consumed = -1;
        const QImage image = picturefixture::decode(fixture, kMaxPixels, &consumed);
        if (!image.isNull()) {
            EXPECT_LE(qint64(image.width()) * image.height(), kMaxPixels);
            if (uchar(fixture[0]) % 3 == 0) {
                EXPECT_GE(consumed, 0);
                EXPECT_LE(consumed, fixture.size() - 1);
            }
        }
    }
}

} // namespace
