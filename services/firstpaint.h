#pragma once

#include <functional>

class QWidget;

namespace ql {

// Runs `then` once from the event loop, right after the shown window's first
// frame has been painted, for start-up work the first frame need not wait
// for. The window must have been shown. When the window goes away first,
// `then` never runs.
void AfterFirstPaint(QWidget *window, std::function<void()> then);

} // namespace ql
