#pragma once

#include "pagesettings.h"

#include <tuple>

namespace ql {

class ValueReader;
class ValueWriter;

// The settings block shared by calendar files and style sheets: 49 values in
// a fixed order (paper, orientation, margins in hundredths of an inch, layout,
// borders, 12 month and 7 day names, colours, fonts, header styles, show-year
// flags, number position). It holds no date, week start or start time.
// Both directions walk one list of the fields.
void WriteSettings(ValueWriter &w, const PageSettings &s);
// Reads the block into s, assigning each value directly. Values outside their
// enumerations and margins that leave no page throw ql::Error.
void ReadSettings(ValueReader &r, PageSettings &s);

// The extended settings: those the settings block has no place for (papers
// besides Letter and A4, week numbers). They follow the final 00 of calendar
// files and style sheets, where programs that do not know them stop reading,
// and are written only when one of them differs from its default, so a page
// that uses none saves exactly the bytes it always has. The reader gives every
// setting it does not find its default; trailing bytes that are not an
// extension are ignored as they always were.
void WriteExtendedSettings(ValueWriter &w, const PageSettings &s);
void ReadExtendedSettings(ValueReader &r, PageSettings &s);

// A font: name, size in points, bold, italic, underline, strike-out, colour.
void WriteFontRecord(ValueWriter &w, const CalFont &f);
void ReadFontRecord(ValueReader &r, CalFont &f);

// A margin as stored: inches times 100, truncated.
int MarginToHundredths(float inches);

// Every field of the settings record, in declaration order, as references
// (const ones for a const record). The structured binding names each field
// once, so a field added to PageSettings stops this from compiling until it
// is named here too; the settings transfer below then carries and compares
// it like the others.
template <typename S> auto SettingsFields(S &s)
{
    auto &[layout, orientation, lineLayout, miniLineLayout, month, year, day, startOfWeek,
           titleShowYear, titleBGColor, titleFont, headersFont, headersStyle, headersBorder,
           headersBGColor, cellFont, cellBorder, calendarBorder, numberPosition, miniTitleFont,
           miniHeadersFont, miniCellFont, miniHeadersStyle, miniCalBorder, miniHeadersBorder,
           miniCellBorder, miniShowYear, miniHeadersBGColor, miniCalBGColor, leftMargin, topMargin,
           rightMargin, bottomMargin, paperSize, extendedPaper, weekNumbers, startTime, names] = s;
    return std::tie(layout, orientation, lineLayout, miniLineLayout, month, year, day, startOfWeek,
                    titleShowYear, titleBGColor, titleFont, headersFont, headersStyle,
                    headersBorder, headersBGColor, cellFont, cellBorder, calendarBorder,
                    numberPosition, miniTitleFont, miniHeadersFont, miniCellFont, miniHeadersStyle,
                    miniCalBorder, miniHeadersBorder, miniCellBorder, miniShowYear,
                    miniHeadersBGColor, miniCalBGColor, leftMargin, topMargin, rightMargin,
                    bottomMargin, paperSize, extendedPaper, weekNumbers, startTime, names);
}

// The settings one page takes over from another (the designer's page and the
// Calendar Properties dialog's example): every field of the record but those
// that stay a page's own. Its orientation follows its layout; its number
// position and its six border styles are its own, and only a line preset
// (which is carried) changes borders, through the page's setters.
void CarrySettings(const PageSettings &from, PageSettings &to);
// Whether every carried field is equal: fonts by name, size, style and
// colour, names case-sensitively.
bool CarriedSettingsEqual(const PageSettings &a, const PageSettings &b);

// File kinds in the header of the two formats.
constexpr int kCalendarFileKind = 1;
constexpr int kStyleSheetKind = 2;

} // namespace ql
