#pragma once

#include "paintahead.h"

#include <QString>
#include <future>

namespace ql {

class TCalendarPanel;

// What the designer's window makes of its page before it opens a document:
// the designer's style, the zoom of the preferences, the full-page layout.
void PrepareDesignerPage(TCalendarPanel &page, int zoom);

// Starts composing, on another thread, the page the designer's window will
// show first: the calendar file named on the command line, else the most
// recent file when it still exists, at the zoom of the preferences. Meant to
// be made right before the window and offered to its page widget
// (CalendarPanelWidget::offerDrawnAhead), which shows it only if its page turns
// out the same. No future (not valid) when there is no such file or the
// settings cannot be read.
std::future<PageDrawnAhead> DrawFirstPageAhead(const QString &startupFile, qreal devicePixelRatio);

} // namespace ql
