/*
 * Turns a key press on the month grid into the newly selected date. Any modifier other than Ctrl
 * gives no date; the keypad modifier is ignored. Page Up and Page Down step by a month, or by a
 * year with Ctrl. The arrows step by days or weeks through addDays, and Home selects today.
 */
#include "gridkeys.h"

#include "calendardates.h"

namespace osprel {

namespace {

TrayDate addDays(const TrayDate &date, int days)
{
    const QDate moved = date.toQDate().addDays(days);
    // A step that would leave the supported years, such as Left on the first day of kFirstYear,
    // returns the date unchanged.
    if (!moved.isValid() || moved.year() < ql::kFirstYear || moved.year() > ql::kLastYear)
        return date;
    return TrayDate::fromQDate(moved);
}

} // namespace

std::optional<TrayDate> DateAfterGridKey(const TrayDate &selected, int key,
                                         Qt::KeyboardModifiers modifiers, const QDate &today)
{
    // The keypad's modifier says only where the key sits.
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    if (mods != Qt::NoModifier && !ctrl)
        return std::nullopt;
    switch (key) {
    case Qt::Key_PageUp:
        return ctrl ? PreviousYear(selected) : PreviousMonth(selected);
    case Qt::Key_PageDown:
        return ctrl ? NextYear(selected) : NextMonth(selected);
    default:
        break;
    }
    if (ctrl)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Left:
        return addDays(selected, -1);
    case Qt::Key_Right:
        return addDays(selected, 1);
    case Qt::Key_Up:
        return addDays(selected, -7);
    case Qt::Key_Down:
        return addDays(selected, 7);
    case Qt::Key_Home:
        return TrayDate::fromQDate(today);
    default:
        return std::nullopt;
    }
}

} // namespace osprel
