#pragma once

#include "calendarpanel.h"

#include <QImage>
#include <functional>
#include <future>

namespace ql {

// A page composed on another thread, with the state it was composed from:
// a window shows the image for its own page when the states are equal.
struct PageDrawnAhead
{
    QImage Image;
    TCalendarPanel::DrawingState State;
};

// Starts composing a page on a thread of its own, so that a window being
// built meanwhile finds its first page ready: prepare makes a fresh page (of
// that thread's own) into the page the window will show, e.g. by loading a
// file into it; then the page is composed as PaintImage(devicePixelRatio)
// composes it. The future holds what prepare threw, if it threw. Call on the
// program's own thread.
std::future<PageDrawnAhead> DrawPageAhead(std::function<void(TCalendarPanel &)> prepare,
                                          qreal devicePixelRatio);

} // namespace ql
