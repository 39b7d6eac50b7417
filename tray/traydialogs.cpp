/*
 * Converts between the calendar font kept in the preferences and the font-and-colour dialog's
 * record. Face, the four style flags and colour are copied in both directions.
 */
#include "traydialogs.h"

namespace ql {

FontAndColor ToFontAndColor(const CalendarFontChoice &font)
{
    FontAndColor f;
    f.Name = font.Name;
    // The size is only a sample of 10. ToCalendarFontChoice drops whatever size the dialog sends
    // back.
    f.Size = 10;
    f.Bold = font.Bold;
    f.Italic = font.Italic;
    f.Underline = font.Underline;
    f.StrikeOut = font.StrikeOut;
    f.Color = font.Color;
    return f;
}

CalendarFontChoice ToCalendarFontChoice(const FontAndColor &answer)
{
    CalendarFontChoice c;
    c.Name = answer.Name;
    c.Bold = answer.Bold;
    c.Italic = answer.Italic;
    c.Underline = answer.Underline;
    c.StrikeOut = answer.StrikeOut;
    c.Color = answer.Color;
    return c;
}

} // namespace ql
