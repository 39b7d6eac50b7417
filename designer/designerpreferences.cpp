/*
 * Reads and writes the designer's preferences in the settings file, one section each for zoom,
 * default font, icons and hints. It also converts the default-font fields to and from a CalFont
 * for the font dialog. load starts from a default-constructed DesignerPreferences, so a key that
 * is absent keeps the in-class default, and a value that is out of range falls back to that
 * default too. save writes every key back, with flags as "1" or "0". operator== compares all
 * eleven fields, so a caller can tell whether anything changed.
 */
#include "designerpreferences.h"

#include "inifile.h"

namespace ql {

namespace {

const QString kZooming = QStringLiteral("Zooming");
const QString kFont = QStringLiteral("Default Font");
const QString kIcons = QStringLiteral("Icons");
const QString kHints = QStringLiteral("Hints");

// A magnification outside kMinZoom..kMaxZoom is dropped for defaultValue: a Main of 400 reads as
// 60, while 5 and 300 are kept.
int readZoom(const IniFile &file, const QString &key, int defaultValue)
{
    const int v = file.readInteger(kZooming, key, defaultValue);
    return v >= DesignerPreferences::kMinZoom && v <= DesignerPreferences::kMaxZoom ? v
                                                                                    : defaultValue;
}

} // namespace

bool DesignerPreferences::operator==(const DesignerPreferences &o) const
{
    return MainZoom == o.MainZoom && PropertiesZoom == o.PropertiesZoom &&
           DefaultFontName == o.DefaultFontName && DefaultFontSize == o.DefaultFontSize &&
           DefaultFontBold == o.DefaultFontBold && DefaultFontItalic == o.DefaultFontItalic &&
           DefaultFontUnderline == o.DefaultFontUnderline &&
           DefaultFontStrikeout == o.DefaultFontStrikeout &&
           DefaultFontColor == o.DefaultFontColor && IconFile == o.IconFile &&
           ShowHints == o.ShowHints;
}

DesignerPreferences DesignerPreferences::load(const IniFile &file, const QString &programFolder)
{
    DesignerPreferences p;
    p.MainZoom = readZoom(file, QStringLiteral("Main"), p.MainZoom);
    p.PropertiesZoom = readZoom(file, QStringLiteral("Prop"), p.PropertiesZoom);
    p.DefaultFontName = file.readString(kFont, QStringLiteral("Name"), p.DefaultFontName);
    // A name key that is present but blank reads back empty rather than as the default, so it is
    // replaced here.
    if (p.DefaultFontName.isEmpty())
        p.DefaultFontName = QStringLiteral("Arial");
    const int size = file.readInteger(kFont, QStringLiteral("Size"), p.DefaultFontSize);
    // Sizes a font can really have; anything else would make text vanish or
    // fill the whole cell with one letter.
    if (size >= 1 && size <= 1638)
        p.DefaultFontSize = size;
    p.DefaultFontBold = file.readBool(kFont, QStringLiteral("Bold"), false);
    p.DefaultFontItalic = file.readBool(kFont, QStringLiteral("Italic"), false);
    p.DefaultFontUnderline = file.readBool(kFont, QStringLiteral("Underline"), false);
    p.DefaultFontStrikeout = file.readBool(kFont, QStringLiteral("Strikeout"), false);
    // The colour is taken as written; no range check is made on it here.
    p.DefaultFontColor = file.readInteger(kFont, QStringLiteral("Color"), clBlack);
    // The default path is the folder joined directly to the file name, which relies on
    // programFolder ending in '/'.
    p.IconFile = file.readString(kIcons, QStringLiteral("File"),
                                 programFolder + QStringLiteral("MISC1.ICL"));
    p.ShowHints = file.readBool(kHints, QStringLiteral("On"), true);
    return p;
}

void DesignerPreferences::save(IniFile &file) const
{
    // One pass over the file per section rather than one per key.
    const auto number = [](int value) { return QString::number(value); };
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // Zooming and Default Font are each written with one writeStrings call; the flags go out as
    // "1" and "0".
    file.writeStrings(kZooming, {{QStringLiteral("Main"), number(MainZoom)},
                                 {QStringLiteral("Prop"), number(PropertiesZoom)}});
    file.writeStrings(kFont, {{QStringLiteral("Name"), DefaultFontName},
                              {QStringLiteral("Size"), number(DefaultFontSize)},
                              {QStringLiteral("Bold"), flag(DefaultFontBold)},
                              {QStringLiteral("Italic"), flag(DefaultFontItalic)},
                              {QStringLiteral("Underline"), flag(DefaultFontUnderline)},
                              {QStringLiteral("Strikeout"), flag(DefaultFontStrikeout)},
                              {QStringLiteral("Color"), number(DefaultFontColor)}});
    file.writeBool(kHints, QStringLiteral("On"), ShowHints);
    file.writeString(kIcons, QStringLiteral("File"), IconFile);
}

CalFont DesignerPreferences::defaultFont() const
{
    CalFont f;
    f.Name = DefaultFontName;
    f.Size = DefaultFontSize;
    // Each flag that is set adds its style bit: bold and underline give fsBold | fsUnderline, and
    // no flags give an empty style.
    f.Style = static_cast<TFontStyles>(
        (DefaultFontBold ? fsBold : 0) | (DefaultFontItalic ? fsItalic : 0) |
        (DefaultFontUnderline ? fsUnderline : 0) | (DefaultFontStrikeout ? fsStrikeOut : 0));
    f.Color = DefaultFontColor;
    return f;
}

void DesignerPreferences::setDefaultFont(const CalFont &font)
{
    DefaultFontName = font.Name;
    // A size of zero or less leaves the previous size, so a CalFont with Size 0 keeps 10.
    if (font.Size > 0)
        DefaultFontSize = font.Size;
    // Each flag becomes true exactly when its bit is set in Style; the other bits are ignored.
    DefaultFontBold = font.Style & fsBold;
    DefaultFontItalic = font.Style & fsItalic;
    DefaultFontUnderline = font.Style & fsUnderline;
    DefaultFontStrikeout = font.Style & fsStrikeOut;
    DefaultFontColor = font.Color;
}

} // namespace ql
