/*
 * Maps page layout ordinals to their names and back, using one table of names kept in the same
 * order as the layout enumeration.
 */
#include "caltypes.h"

namespace ql {

namespace {
// Indexed by layout ordinal, so the entries must stay in the enumeration's order; kLayoutCount
// fixes the table's length.
const char *const kLayoutNames[kLayoutCount] = {
    "loFullCalendar",
    "LOFullCalendarLS",
    "loFCMinisInTitle",
    "loFCMinisInTitleLS",
    "loFC6Before6After",
    "loFC6Before6AfterLS",
    "loFC12After",
    "loFC12AfterLS",
    "lopMC6Month",
    "lopMC6MonthLS",
    "loMC12Month",
    "loMC12MonthLS",
    "loMC24Month",
    "loMC24MonthLS",
    "loMC48Month",
    "loMC48MonthLS",
    "loMC60Month",
    "loMC60MonthLS",
    "loWeek",
    "lo2Week",
    "loDay10",
    "loDay15",
};
} // namespace

QString LayoutName(int layout)
{
    if (layout < 0 || layout >= kLayoutCount)
        return {};
    return QString::fromLatin1(kLayoutNames[layout]);
}

int LayoutFromName(const QString &name)
{
    for (int i = 0; i < kLayoutCount; ++i) {
        // Case is ignored, so "lofc12after" gives 6; the first matching entry wins.
        if (name.compare(QLatin1String(kLayoutNames[i]), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace ql
