/*
 * Reads and writes the tray preferences in the "Settings" section, one fixed key per field.
 * Loading falls back, key by key, to a default-constructed TrayPreferences. Colours are stored as
 * integers through ColorFromQColor and read back through ColorFromColorRef. Saving gathers every
 * key first and hands the whole list to a single writeStrings call.
 */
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
    // A name longer than kMaxFontNameLength (255) is cut to that length. A key that is present but
    // blank still falls back to the default face.
    p.Font.Name = file.readString(Section, KeyFontName, defaults.Font.Name)
                      .left(TrayPreferences::kMaxFontNameLength);
    if (p.Font.Name.isEmpty())
        p.Font.Name = defaults.Font.Name;
    // The fallback integer is the default colour's own encoding, so a missing key gives back the
    // default colour. The default is also passed as ColorFromColorRef's second argument.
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
    // The value is kept as read, with no range check, so a value other than 1 or 2 survives a load
    // and a later save.
    p.WeekStart = file.readInteger(Section, KeyWeekStart, defaults.WeekStart);
    p.WeekNumbers = file.readBool(Section, KeyWeekNumbers, defaults.WeekNumbers);
    return p;
}

void SavePreferences(IniFile &file, const TrayPreferences &p)
{
    // One pass over the file rather than one per key.
    const auto number = [](int value) { return QString::number(value); };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The order of this list is the order the keys are saved in; the test of all seven keys checks
    // that order.
    QList<IniFile::KeyValue> values = {{KeyFontName, p.Font.Name},
                                       {KeyFontBold, flag(p.Font.Bold)},
                                       {KeyFontItalic, flag(p.Font.Italic)},
                                       {KeyCalendarColor, number(ColorFromQColor(p.CalendarColor))},
                                       {KeyWeekStart, number(p.WeekStart)},
                                       {KeyFontColor, number(ColorFromQColor(p.Font.Color))},
                                       {KeyNotesColor, number(ColorFromQColor(p.NotesColor))}};
    // Off where the file says nothing or off already: nothing to write.
    if (p.WeekNumbers || file.readBool(Section, KeyWeekNumbers, false))
        values.append({KeyWeekNumbers, flag(p.WeekNumbers)});
    // The file is written once for all the keys, and this call is where a failed write surfaces.
    file.writeStrings(Section, values);
}

} // namespace ql
