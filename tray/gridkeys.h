#pragma once

#include "traydate.h"

#include <QDate>
#include <Qt>
#include <optional>

namespace osprel {

// The keys of the month grid, as one table:
//   Left / Right            a day back / forward (across months and years)
//   Up / Down               a week back / forward
//   Page Up / Page Down     a month back / forward (the day limited to the
//                           new month's length, as the month buttons do)
//   Ctrl+Page Up / Down     a year back / forward
//   Home                    today
// Empty for any other key, which the grid leaves to the window. At the
// first and last supported day a step that would leave the range stays.
std::optional<TrayDate> DateAfterGridKey(const TrayDate &selected, int key,
                                         Qt::KeyboardModifiers modifiers, const QDate &today);

} // namespace osprel
