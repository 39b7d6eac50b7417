#pragma once

#include "calendarpanel.h"

#include <QImage>
#include <functional>
#include <future>
#include <memory>

namespace ql {

// A page composed on another thread, with the state it was composed from:
// a window shows the image for its own page when the states are equal. The
// cells it read from a calendar file come along for the window's page to
// take instead of reading them again (TCalendarPanel::OfferCellsRead).
struct PageDrawnAhead
{
    QImage Image;
    TCalendarPanel::DrawingState State;
    std::shared_ptr<TCalendarPanel::CellsRead> Cells;
};

// Starts composing a page on a thread of its own, so that a window being
// built meanwhile finds its first page ready: prepare makes a fresh page (of
// that thread's own) into the page the window will show, e.g. by loading a
// file into it; then the page is composed as PaintImage(devicePixelRatio)
// composes it; the cells of a calendar file prepare loaded then belong to
// the calling thread. The future holds what prepare threw, if it threw. Call
// on the program's own thread.
std::future<PageDrawnAhead> DrawPageAhead(std::function<void(TCalendarPanel &)> prepare,
                                          qreal devicePixelRatio);

} // namespace ql
