#pragma once

#include <QImage>
#include <QSize>

namespace ql {

// A blank RGB32 image of size for a whole page. A page at print resolution
// is tens of megabytes, one on the screen one to a few; from a megabyte up
// its memory is aligned and marked for transparent huge pages, so the kernel
// backs it with 2 MB pages and filling it takes one page fault per 2 MB
// instead of one per 4 KB. Smaller images and systems without huge pages get
// an ordinary image. Null when the memory cannot be had.
QImage NewPageImage(const QSize &size);

} // namespace ql
