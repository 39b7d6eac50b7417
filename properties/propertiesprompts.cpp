#include "propertiesprompts.h"

namespace ql {

FontAndColor ToFontAndColor(const CalFont &font)
{
    FontAndColor f;
    f.Name = font.Name;
    f.Size = font.Size;
    f.Bold = font.Style & fsBold;
    f.Italic = font.Style & fsItalic;
    f.Underline = font.Style & fsUnderline;
    f.StrikeOut = font.Style & fsStrikeOut;
    f.Color = ToQColor(font.Color);
    return f;
}

CalFont ToCalFont(const FontAndColor &answer, const CalFont &initial)
{
    CalFont f;
    f.Name = answer.Name;
    f.Size = answer.Size;
    f.Style = static_cast<TFontStyles>((answer.Bold ? fsBold : 0) | (answer.Italic ? fsItalic : 0) |
                                       (answer.Underline ? fsUnderline : 0) |
                                       (answer.StrikeOut ? fsStrikeOut : 0));
    // A system colour ("window text") is shown as what it stands for today;
    // left as shown, the page keeps the reference, not today's value.
    f.Color =
        answer.Color == ToQColor(initial.Color) ? initial.Color : ColorFromQColor(answer.Color);
    return f;
}

std::optional<CalFont> PropertiesPrompts::chooseFont(QWidget *parent, const CalFont &initial)
{
    const std::optional<FontAndColor> answer =
        chooseFontAndColor(parent, ToFontAndColor(initial), QStringLiteral("Font"));
    if (!answer)
        return std::nullopt;
    return ToCalFont(*answer, initial);
}

} // namespace ql
