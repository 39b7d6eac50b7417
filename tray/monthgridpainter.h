#pragma once

#include "traycalendarattributes.h"

#include <QFont>

class QPainter;

namespace osprel {

// The font of one of the grid's three texts, sized in device pixels from
// points so that the grid looks the same on any device it draws on.
QFont CalendarFont(const QString &name, int points, std::uint8_t style, int pixelsPerInch);

// Draws the month of the record into its Rect on the painter (device pixels)
// and writes the rectangle and day of every cell back into Cells. Days whose
// NotesFlags entry is set are drawn in NotesColor, the selected day gets a
// one-pixel frame, and today (TodayDay) a filled cell of TodayFillColor, so
// that it differs from both. No cell lines are drawn.
// A tone of the background's own, lighter on mid and dark backgrounds and
// darker on very light ones, so it shows on any calendar colour.
QColor TodayFillColor(const QColor &background);

void DrawTrayCalendar(QPainter &painter, TCalendarAttributes &attributes, int pixelsPerInch);

} // namespace osprel
