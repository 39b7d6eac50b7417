#pragma once

#include "caltypes.h"

#include <QString>

namespace ql {

class IniFile;

// The designer's preferences as the settings file keeps them. Every field is
// read key by key with its default when the key is absent or unusable.
struct DesignerPreferences
{
    int MainZoom = 60;
    int PropertiesZoom = 30;
    QString DefaultFontName = QStringLiteral("Arial");
    int DefaultFontSize = 10;
    bool DefaultFontBold = false;
    bool DefaultFontItalic = false;
    bool DefaultFontUnderline = false;
    bool DefaultFontStrikeout = false;
    TColor DefaultFontColor = clBlack;
    QString IconFile;
    bool ShowHints = true;

    bool operator==(const DesignerPreferences &o) const;
    bool operator!=(const DesignerPreferences &o) const { return !(*this == o); }

    // A magnification outside these bounds comes from a damaged or hand-edited
    // file; it would make a page of no size or one too large to compose in
    // memory, so it reads as the default instead.
    static constexpr int kMinZoom = 5;
    static constexpr int kMaxZoom = 300;

    // programFolder ends in '/'; the icon library defaults to MISC1.ICL there.
    static DesignerPreferences load(const IniFile &file, const QString &programFolder);
    // Writes every key; throws Error when the file cannot be written.
    void save(IniFile &file) const;

    // The default editor font with its colour, as the font dialog shows it.
    CalFont defaultFont() const;
    // Takes name, size, style and colour from the font the user chose; a size
    // below one point keeps the size it had.
    void setDefaultFont(const CalFont &font);
};

} // namespace ql
