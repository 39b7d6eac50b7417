#pragma once

#include <QLocale>

namespace ql {

// The week start and paper a new calendar takes from the user's locale:
// Monday and A4 in most of the world, Sunday and Letter in North America.
// Only new pages use them; a calendar file or style sheet always brings its
// own values.
struct LocaleDefaults
{
    int StartOfWeek = 1; // 1 Sunday, 2 Monday, as in PageSettings
    int PaperSize = 0;   // 0 Letter, 1 A4, as in PageSettings

    bool operator==(const LocaleDefaults &o) const
    {
        return StartOfWeek == o.StartOfWeek && PaperSize == o.PaperSize;
    }
};

// A page's week starts on Sunday or Monday only; a locale whose week starts
// on another day (Saturday in much of the Middle East) gets Sunday, the
// nearer of the two. The C locale keeps Sunday and Letter.
LocaleDefaults DefaultsForLocale(const QLocale &locale);

// Whether Letter is the usual paper in that country. QPageSize knows no
// locale default, so this is the list: the United States and Canada, Mexico,
// most of Central America, Bolivia, Chile, Colombia, Venezuela and the
// Philippines.
bool UsesLetterPaper(QLocale::Territory territory);

} // namespace ql
