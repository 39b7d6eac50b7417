// A page's screen image as a function of values (TCalendarPanel::DrawingState),
// and drawing a page on a thread of its own (DrawPageAhead).

#include "calendarpanel.h"
#include "documentformat.h"
#include "paintahead.h"

#include <QThread>
#include <algorithm>
#include <utility>

namespace ql {

namespace {

// Compares only what is drawn: the main rectangle counts only when the main calendar or planner
// shows, and mini rectangles and months only for the first MiniCount entries.
bool drawnGeometryEqual(const PageGeometry &a, const PageGeometry &b)
{
    if (a.PageWidth != b.PageWidth || a.PageHeight != b.PageHeight ||
        a.ShowMainCalendar != b.ShowMainCalendar || a.ShowMiniCalendars != b.ShowMiniCalendars ||
        a.ShowPlanner != b.ShowPlanner || a.MiniCount != b.MiniCount)
        return false;
    if ((a.ShowMainCalendar || a.ShowPlanner) && a.MainRect != b.MainRect)
        return false;
    // A negative MiniCount counts as zero, and the loop also stops at the end of a's MiniRects.
    for (size_t i = 0; i < size_t(std::max(a.MiniCount, 0)) && i < a.MiniRects.size(); ++i) {
        if (a.MiniRects[i] != b.MiniRects[i] || !(a.MiniMonths[i] == b.MiniMonths[i]))
            return false;
    }
    return true;
}

} // namespace

bool TCalendarPanel::DrawingState::operator==(const DrawingState &o) const
{
    // Settings compare field by field through the tuples of SettingsFields; cells compare by their
    // RTF text.
    return SettingsFields(Settings) == SettingsFields(o.Settings) &&
           drawnGeometryEqual(Geometry, o.Geometry) && Magnification == o.Magnification &&
           ControlSize == o.ControlSize && PlannerLocale == o.PlannerLocale && Cells == o.Cells;
}

TCalendarPanel::DrawingState TCalendarPanel::ScreenDrawingState() const
{
    DrawingState state;
    state.Settings = m_s;
    state.Geometry = m_geometry;
    state.Magnification = m_magnification;
    state.ControlSize = m_controlSize;
    state.PlannerLocale = m_plannerLocale;
    // An empty cell leaves its entry at its default, so pages whose empty cells match compare
    // equal.
    for (size_t i = 0; i < m_cells.size(); ++i) {
        if (!m_cells[i].isEmpty())
            state.Cells[i] = m_cells[i].toRtf();
    }
    return state;
}

std::future<PageDrawnAhead> DrawPageAhead(std::function<void(TCalendarPanel &)> prepare,
                                          qreal devicePixelRatio)
{
    // Read here: the screen may only be asked on the program's own thread.
    ScreenPixelsPerInch();
    // The thread that asks is kept so the cells read on the worker thread can be handed to it.
    QThread *caller = QThread::currentThread();
    return std::async(std::launch::async,
                      [prepare = std::move(prepare), devicePixelRatio, caller]() -> PageDrawnAhead {
                          TCalendarPanel page;
                          // Called before prepare so that a calendar load inside it can keep the
                          // bytes it read for TakeCellsRead.
                          page.KeepCellsRead();
                          prepare(page);
                          PageDrawnAhead drawn;
                          drawn.Image = page.PaintImage(devicePixelRatio);
                          drawn.State = page.ScreenDrawingState();
                          // Last, after painting and the state: it moves every cell out of the
                          // page and onto the caller's thread, and yields null when no calendar
                          // data was loaded.
                          drawn.Cells = page.TakeCellsRead(caller);
                          return drawn;
                      });
}

} // namespace ql
