#pragma once

#include <QImage>
#include <QSize>

namespace ql {

// A blank RGB32 image of size for a whole page. A page at print resolution
// is tens of megabytes; its memory is aligned and marked for transparent huge
// pages, so the kernel backs it with 2 MB pages and filling it takes a few
// dozen page faults instead of thousands. Small images and systems without
// huge pages get an ordinary image. Null when the memory cannot be had.
QImage NewPageImage(const QSize &size);

} // namespace ql
