#include "documentformat.h"

#include "error.h"
#include "valuestream.h"

#include <cmath>
#include <utility>

namespace ql {

namespace {

// Enumerations are stored as their ordinal; the low byte counts.
template <typename E> E readEnum(ValueReader &r, int max, const char *what)
{
    const int v = r.readInteger() & 0xFF;
    if (v > max)
        throw Error(
            QStringLiteral("The file holds an unknown %1 (%2).").arg(QLatin1String(what)).arg(v));
    return static_cast<E>(v);
}

float readMargin(ValueReader &r)
{
    return static_cast<float>(r.readInteger() * 0.01);
}

// Margins that leave no page: below zero, or two opposite ones together as
// wide as the paper's shorter side (the layout may turn the page either
// way). The program offers margins up to 1.5 inches.
void checkMargins(const PageSettings &s, TPaperSize paper)
{
    const double shorter = PaperDimensions(paper).Width;
    const double l = s.LeftMarginInch, t = s.TopMarginInch, r = s.RightMarginInch,
                 b = s.BottomMarginInch;
    if (l < 0 || t < 0 || r < 0 || b < 0 || l + r >= shorter || t + b >= shorter)
        throw Error(
            QStringLiteral("The file holds impossible page margins (%1, %2, %3, %4 inches).")
                .arg(l)
                .arg(t)
                .arg(r)
                .arg(b));
}

} // namespace

int MarginToHundredths(float inches)
{
    return static_cast<int>(std::trunc(static_cast<double>(inches) * 100.0));
}

void WriteFontRecord(ValueWriter &w, const CalFont &f)
{
    w.writeString(f.Name);
    w.writeInteger(f.Size);
    w.writeBoolean(f.Style & fsBold);
    w.writeBoolean(f.Style & fsItalic);
    w.writeBoolean(f.Style & fsUnderline);
    w.writeBoolean(f.Style & fsStrikeOut);
    w.writeInteger(f.Color);
}

void ReadFontRecord(ValueReader &r, CalFont &f)
{
    CalFont out;
    out.Name = r.readString();
    out.Size = r.readInteger();
    // A size no page can draw is a damaged file, not a font.
    if (out.Size < 1 || out.Size > 1000)
        throw Error(QStringLiteral("The file holds an impossible font size (%1).").arg(out.Size));
    out.Style = 0;
    if (r.readBoolean())
        out.Style |= fsBold;
    if (r.readBoolean())
        out.Style |= fsItalic;
    if (r.readBoolean())
        out.Style |= fsUnderline;
    if (r.readBoolean())
        out.Style |= fsStrikeOut;
    out.Color = r.readInteger();
    f = out;
}

namespace {

// The settings block, field by field in file order. The writer and the
// reader both walk this one list, so they cannot disagree about the order or
// leave a field out. S is PageSettings for reading and const PageSettings for
// writing; the Io decides the direction.
template <typename S, typename Io> void walkSettings(S &s, Io &io)
{
    io.integer(s.PaperSize);
    io.enumeration(s.CalendarOrientation, kMaxOrientation, "orientation");
    io.margin(s.LeftMarginInch);
    io.margin(s.TopMarginInch);
    io.margin(s.RightMarginInch);
    io.margin(s.BottomMarginInch);
    // Before anything else is read: a page without room is refused as such,
    // whatever follows.
    io.marginsComplete(s);
    io.enumeration(s.CalendarLayout, kLayoutCount - 1, "layout");
    io.enumeration(s.CalendarBorder, kMaxBorderStyle, "border style");
    io.enumeration(s.CalendarLineLayout, kMaxLineLayout, "line layout");
    for (auto &m : s.Names.Months)
        io.string(m);
    for (auto &d : s.Names.Days)
        io.string(d);
    io.integer(s.TitleBGColor);
    io.font(s.TitleFont);
    io.boolean(s.TitleShowYear);
    io.font(s.HeadersFont);
    io.enumeration(s.HeadersBorder, kMaxBorderStyle, "border style");
    io.enumeration(s.HeadersStyle, kMaxHeadersStyle, "header style");
    io.integer(s.HeadersBGColor);
    io.font(s.CellFont);
    io.enumeration(s.CellBorder, kMaxBorderStyle, "border style");
    io.enumeration(s.MiniCalendarLineLayout, kMaxMiniLineLayout, "line layout");
    io.enumeration(s.MiniCalBorder, kMaxBorderStyle, "border style");
    io.integer(s.MiniCalBGColor);
    io.boolean(s.MiniShowYear);
    io.font(s.MiniTitleFont);
    io.font(s.MiniHeadersFont);
    io.integer(s.MiniHeadersBGColor);
    io.enumeration(s.MiniHeadersStyle, kMaxHeadersStyle, "header style");
    io.enumeration(s.MiniHeadersBorder, kMaxBorderStyle, "border style");
    io.enumeration(s.MiniCellBorder, kMaxBorderStyle, "border style");
    io.font(s.MiniCellFont);
    io.enumeration(s.NumberPosition, kMaxNumberPosition, "number position");
}

struct SettingsWriter
{
    ValueWriter &w;

    void integer(const int &v) { w.writeInteger(v); }
    template <typename E> void enumeration(const E &v, int, const char *) { w.writeInteger(v); }
    void margin(const float &inches) { w.writeInteger(MarginToHundredths(inches)); }
    void marginsComplete(const PageSettings &) {}
    void string(const QString &v) { w.writeString(v); }
    void boolean(const bool &v) { w.writeBoolean(v); }
    void font(const CalFont &f) { WriteFontRecord(w, f); }
};

// Assigns each value directly, without any setter's effects.
struct SettingsReader
{
    ValueReader &r;

    void integer(int &v) { v = r.readInteger(); }
    template <typename E> void enumeration(E &v, int max, const char *what)
    {
        v = readEnum<E>(r, max, what);
    }
    void margin(float &inches) { inches = readMargin(r); }
    // Against the block's own paper; the extended settings check again.
    void marginsComplete(const PageSettings &s)
    {
        checkMargins(s, EffectivePaper(s.PaperSize, psLetter));
    }
    void string(QString &v) { v = r.readString(); }
    void boolean(bool &v) { v = r.readBoolean(); }
    void font(CalFont &f) { ReadFontRecord(r, f); }
};

} // namespace

void WriteSettings(ValueWriter &w, const PageSettings &s)
{
    SettingsWriter io{w};
    walkSettings(s, io);
}

void ReadSettings(ValueReader &r, PageSettings &s)
{
    SettingsReader io{r};
    walkSettings(s, io);
}

namespace {

// Copies into s the fields that stay a page's own, from own.
void keepOwnFields(PageSettings &s, const PageSettings &own)
{
    s.CalendarOrientation = own.CalendarOrientation;
    s.NumberPosition = own.NumberPosition;
    s.CalendarBorder = own.CalendarBorder;
    s.HeadersBorder = own.HeadersBorder;
    s.CellBorder = own.CellBorder;
    s.MiniCalBorder = own.MiniCalBorder;
    s.MiniHeadersBorder = own.MiniHeadersBorder;
    s.MiniCellBorder = own.MiniCellBorder;
}

} // namespace

void CarrySettings(const PageSettings &from, PageSettings &to)
{
    PageSettings next = from;
    keepOwnFields(next, to);
    to = std::move(next);
}

bool CarriedSettingsEqual(const PageSettings &a, const PageSettings &b)
{
    PageSettings carried = a;
    keepOwnFields(carried, b);
    return SettingsFields(carried) == SettingsFields(b);
}

// Extended settings, after the final 00:
//
//   "QLEX"                 the mark that an extension follows
//   int tag, binary data   a record, any number of them: the data is a value
//                          stream of its own (below), skipped by its length
//                          when the tag is not known, so later versions can
//                          add records that this one passes over
//   00                     the end; bytes after it are not read
//
//   tag 1  paper           int: 2 A3, 3 A5, 4 Legal, 5 Tabloid (the settings
//                          block holds the nearer of Letter and A4); a paper
//                          this version does not know leaves the block's
//   tag 2  week numbers    true
//
// A known tag twice, a record whose data is not the value its tag calls for,
// or a record running past the end is a damaged file.
namespace {

const QByteArray kExtensionMark("QLEX");

enum ExtensionTag : std::int32_t
{
    kPaperTag = 1,
    kWeekNumbersTag = 2,
};

void writeRecord(ValueWriter &w, ExtensionTag tag, const ValueWriter &data)
{
    w.writeInteger(tag);
    w.writeBinary(data.data());
}

} // namespace

void WriteExtendedSettings(ValueWriter &w, const PageSettings &s)
{
    const bool extendedPaper = s.ExtendedPaper >= psA3 && s.ExtendedPaper <= kMaxPaperSize;
    if (!extendedPaper && !s.WeekNumbers)
        return;
    w.writeRaw(kExtensionMark);
    if (extendedPaper) {
        ValueWriter data;
        data.writeInteger(s.ExtendedPaper);
        writeRecord(w, kPaperTag, data);
    }
    if (s.WeekNumbers) {
        ValueWriter data;
        data.writeBoolean(true);
        writeRecord(w, kWeekNumbersTag, data);
    }
    w.writeListEnd();
}

void ReadExtendedSettings(ValueReader &r, PageSettings &s)
{
    s.ExtendedPaper = psLetter;
    s.WeekNumbers = false;
    if (r.remaining() < kExtensionMark.size() || r.readRaw(4) != kExtensionMark)
        return;
    bool seenPaper = false, seenWeekNumbers = false;
    auto once = [](bool &seen) {
        if (seen)
            throw Error(QStringLiteral("The file's extended settings name a setting twice."));
        seen = true;
    };
    while (r.peekByte() != vaNull) {
        const std::int32_t tag = r.readInteger();
        const QByteArray bytes = r.readBinary();
        ValueReader data(bytes);
        switch (tag) {
        case kPaperTag: {
            once(seenPaper);
            const int paper = data.readInteger();
            if (paper >= psA3 && paper <= kMaxPaperSize)
                s.ExtendedPaper = static_cast<TPaperSize>(paper);
            break;
        }
        case kWeekNumbersTag: {
            once(seenWeekNumbers);
            const std::uint8_t b = data.peekByte();
            if (b != vaTrue && b != vaFalse)
                throw Error(QStringLiteral("The file's week number setting is damaged."));
            s.WeekNumbers = data.readBoolean();
            break;
        }
        default:
            break; // a later version's setting
        }
    }
    r.readListEnd();
    // The margins were checked against the block's paper; a smaller paper
    // must hold them too.
    checkMargins(s, EffectivePaper(s.PaperSize, s.ExtendedPaper));
}

} // namespace ql
