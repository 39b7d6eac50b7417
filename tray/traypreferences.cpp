#include "traypreferences.h"

#include "colorref.h"
#include "inifile.h"

namespace ql {

namespace {

const QString Section = QStringLiteral("Settings");
const QString KeyFontName = QStringLiteral("Font Name");
const QString KeyFontBold = QStringLiteral("Font Bold");
const QString KeyFontItalic = QStringLiteral("Font Italic");
const QString KeyCalendarColor = QStringLiteral("Calendar Color");
const QString KeyWeekStart = QStringLiteral("WSO");
const QString KeyFontColor = QStringLiteral("Font Color");
const QString KeyNotesColor = QStringLiteral("Days With Notes Font Color");
const QString KeyWeekNumbers = QStringLiteral("Week Numbers");

} // namespace

TrayPreferences LoadPreferences(const IniFile &file)
{
    const TrayPreferences defaults;
    TrayPreferences p;
    p.Font.Name = file.readString(Section, KeyFontName, defaults.Font.Name)
                      .left(TrayPreferences::kMaxFontNameLength);
    if (p.Font.Name.isEmpty())
        p.Font.Name = defaults.Font.Name;
    p.Font.Color = ColorFromColorRef(
        file.readInteger(Section, KeyFontColor, ColorFromQColor(defaults.Font.Color)),
        defaults.Font.Color);
    p.Font.Bold = file.readBool(Section, KeyFontBold, defaults.Font.Bold);
    p.Font.Italic = file.readBool(Section, KeyFontItalic, defaults.Font.Italic);
    p.CalendarColor = ColorFromColorRef(
        file.readInteger(Section, KeyCalendarColor, ColorFromQColor(defaults.CalendarColor)),
        defaults.CalendarColor);
    p.NotesColor = ColorFromColorRef(
        file.readInteger(Section, KeyNotesColor, ColorFromQColor(defaults.NotesColor)),
        defaults.NotesColor);
    p.WeekStart = file.readInteger(Section, KeyWeekStart, defaults.WeekStart);
    p.WeekNumbers = file.readBool(Section, KeyWeekNumbers, defaults.WeekNumbers);
    return p;
}

void SavePreferences(IniFile &file, const TrayPreferences &p)
{
    file.writeString(Section, KeyFontName, p.Font.Name);
    file.writeBool(Section, KeyFontBold, p.Font.Bold);
    file.writeBool(Section, KeyFontItalic, p.Font.Italic);
    file.writeInteger(Section, KeyCalendarColor, ColorFromQColor(p.CalendarColor));
    file.writeInteger(Section, KeyWeekStart, p.WeekStart);
    file.writeInteger(Section, KeyFontColor, ColorFromQColor(p.Font.Color));
    file.writeInteger(Section, KeyNotesColor, ColorFromQColor(p.NotesColor));
    // Off where the file says nothing or off already: nothing to write.
    if (p.WeekNumbers || file.readBool(Section, KeyWeekNumbers, false))
        file.writeBool(Section, KeyWeekNumbers, p.WeekNumbers);
}

} // namespace ql
