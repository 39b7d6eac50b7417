/*
 * Table-driven checks of date stepping. The month and year steps clamp the day to the length of
 * the target month, and leave dates at the ends of years 1 to 9999 unchanged. DateAfterGridKey
 * maps each grid key and its modifiers either to a new date or to std::nullopt when the grid does
 * not take the key.
 */
#include "gridkeys.h"
#include "traydate.h"
#include "traytestutil.h"

#include <gtest/gtest.h>

namespace osprel {
// gtest finds this PrintTo by argument-dependent lookup, so it has to sit in TrayDate's namespace;
// a failed EXPECT_EQ then prints 1997-2-28 rather than raw bytes.
inline void PrintTo(const TrayDate &d, std::ostream *os)
{
    *os << d.Year << "-" << d.Month << "-" << d.Day;
}
} // namespace osprel

using namespace osprel;

TEST(TrayDates, StepsLimitTheDayToTheNewMonth)
{
    struct Case
    {
        const char *name;
        // A plain function pointer, so NextMonth, PreviousMonth, NextYear and PreviousYear are
        // used exactly as declared: taking and returning TrayDate by value.
        TrayDate (*step)(TrayDate);
        TrayDate from, to;
    } cases[] = {
        {"31 Jan next month, common year", NextMonth, {1997, 1, 31}, {1997, 2, 28}},
        {"31 Jan next month, leap year", NextMonth, {1996, 1, 31}, {1996, 2, 29}},
        {"31 Mar previous month", PreviousMonth, {1997, 3, 31}, {1997, 2, 28}},
        {"31 May next month", NextMonth, {1997, 5, 31}, {1997, 6, 30}},
        {"December next month", NextMonth, {1997, 12, 9}, {1998, 1, 9}},
        {"January previous month", PreviousMonth, {1997, 1, 9}, {1996, 12, 9}},
        {"29 Feb 2000 next year", NextYear, {2000, 2, 29}, {2001, 2, 28}},
        {"29 Feb 2000 previous year", PreviousYear, {2000, 2, 29}, {1999, 2, 28}},
        {"29 Feb 1996 four years on stays", NextYear, {2003, 2, 28}, {2004, 2, 28}},
        {"last year stays", NextYear, {9999, 6, 1}, {9999, 6, 1}},
        {"last month stays", NextMonth, {9999, 12, 31}, {9999, 12, 31}},
        {"first year stays", PreviousYear, {1, 3, 1}, {1, 3, 1}},
        {"first month stays", PreviousMonth, {1, 1, 1}, {1, 1, 1}},
    };
    for (const Case &c : cases) {
        // Names the failing case in the output, since every case shares one loop.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.step(c.from), c.to);
    }
}

TEST(GridKeys, EachKeyMovesTheDateAsTheTableSays)
{
    // Home returns this pinned date, so no case depends on the real clock.
    const QDate today(1997, 1, 15);
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    struct Case
    {
        const char *name;
        TrayDate from;
        int key;
        Qt::KeyboardModifiers modifiers;
        // std::nullopt means the grid leaves the key to other handlers, for example Ctrl+arrow,
        // Alt+PageDown, letters and Tab.
        std::optional<TrayDate> to;
    } cases[] = {
        {"left, a day back", {1997, 3, 5}, Qt::Key_Left, none, TrayDate{1997, 3, 4}},
        {"left across a month", {1997, 3, 1}, Qt::Key_Left, none, TrayDate{1997, 2, 28}},
        {"right across a year", {1997, 12, 31}, Qt::Key_Right, none, TrayDate{1998, 1, 1}},
        {"up, a week back", {2000, 3, 3}, Qt::Key_Up, none, TrayDate{2000, 2, 25}},
        {"down, a week on", {1997, 3, 28}, Qt::Key_Down, none, TrayDate{1997, 4, 4}},
        {"keypad arrows too",
         {1997, 3, 5},
         Qt::Key_Down,
         Qt::KeypadModifier,
         TrayDate{1997, 3, 12}},
        {"page up, a month back", {1997, 3, 31}, Qt::Key_PageUp, none, TrayDate{1997, 2, 28}},
        {"page down, a month on", {1997, 12, 15}, Qt::Key_PageDown, none, TrayDate{1998, 1, 15}},
        {"ctrl+page up, a year back", {2000, 2, 29}, Qt::Key_PageUp, ctrl, TrayDate{1999, 2, 28}},
        {"ctrl+page down, a year on", {1997, 3, 5}, Qt::Key_PageDown, ctrl, TrayDate{1998, 3, 5}},
        {"home, today", {2042, 7, 1}, Qt::Key_Home, none, TrayDate{1997, 1, 15}},
        {"first day stays", {1, 1, 1}, Qt::Key_Left, none, TrayDate{1, 1, 1}},
        {"last week stays", {9999, 12, 30}, Qt::Key_Down, none, TrayDate{9999, 12, 30}},
        {"last year stays", {9999, 6, 1}, Qt::Key_PageDown, ctrl, TrayDate{9999, 6, 1}},
        {"ctrl+arrow is not the grid's", {1997, 3, 5}, Qt::Key_Left, ctrl, std::nullopt},
        {"alt+page down is not the grid's",
         {1997, 3, 5},
         Qt::Key_PageDown,
         Qt::AltModifier,
         std::nullopt},
        {"a letter is not the grid's", {1997, 3, 5}, Qt::Key_F, none, std::nullopt},
        {"tab is not the grid's", {1997, 3, 5}, Qt::Key_Tab, none, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DateAfterGridKey(c.from, c.key, c.modifiers, today), c.to);
    }
}
