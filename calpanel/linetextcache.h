#pragma once

#include <QRect>
#include <QString>

class QPainter;

namespace ql {

// Draws one line of text in r with Qt's alignment flags exactly as
// QPainter::drawText(r, flags | Qt::TextSingleLine, text) does, but keeps the
// shaped line of each (font, device resolution, text) so a page that shows
// the same day numbers and names again and again shapes each only once. The
// clip to r is set only when the text does not fit in it. The text goes
// through the same line drawing as drawText, so a PDF keeps it as text.
void DrawCachedLine(QPainter &p, const QRect &r, int alignment, const QString &text);

// Forgets every kept line (tests; the cache is bounded on its own).
void ClearLineTextCache();

} // namespace ql
