#pragma once

#include <functional>

class QWidget;

namespace ql {

// Runs `then` once from the event loop, right after the shown window's first
// frame has been painted, for start-up work the first frame need not wait
// for. The window must have been shown. When the window goes away first,
// `then` never runs.
void AfterFirstPaint(QWidget *window, std::function<void()> then);

// Like AfterFirstPaint, but one turn of the event loop later: whatever else
// waits for the first frame (a file handed in meanwhile, a caller that ends
// the program there) goes first, and slow preparations the user may never
// need (asking the printing system for its printers) do not hold it up.
void AfterFirstPaintSettles(QWidget *window, std::function<void()> then);

} // namespace ql
