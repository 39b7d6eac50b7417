#include "pageimage.h"

#include <cstdlib>
#include <limits>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace ql {

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;
// From half a huge page up an image is given whole huge pages: one page fault
// and a 2 MB clear cost a tenth of what faulting in a megabyte 4 KB at a
// time does, which is most of what making a screen-sized page image costs.
constexpr qint64 kHugePageFrom = qint64(kHugePage / 2);

void releaseMemory(void *memory)
{
    std::free(memory);
}

} // namespace

QImage NewPageImage(const QSize &size)
{
#ifdef __linux__
    const qint64 bytesPerLine = qint64(size.width()) * 4;
    const qint64 bytes = bytesPerLine * size.height();
    if (size.width() > 0 && size.height() > 0 && bytes >= kHugePageFrom &&
        bytes <= std::numeric_limits<int>::max()) {
        const std::size_t rounded = (std::size_t(bytes) + kHugePage - 1) / kHugePage * kHugePage;
        void *memory = nullptr;
        if (posix_memalign(&memory, kHugePage, rounded) == 0) {
            madvise(memory, rounded, MADV_HUGEPAGE); // a hint: without it the pages are small
            return QImage(static_cast<uchar *>(memory), size.width(), size.height(),
                          qsizetype(bytesPerLine), QImage::Format_RGB32, releaseMemory, memory);
        }
    }
#endif
    return QImage(size, QImage::Format_RGB32);
}

} // namespace ql
