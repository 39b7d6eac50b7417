/*
 * Turns a quillon-export command line into an ExportOptions value and supplies the usage and help
 * texts printed for it. ParseExportOptions registers every option on a QCommandLineParser, returns
 * early on a parse failure or on --help or --version, then checks each value against its range or
 * word list, and last checks the output's extension against the options that only a PDF can take.
 * Each failure returns nothing and leaves one line in error. ExportHelp begins with ExportUsage,
 * so both show the same usage lines. ParseSourceDateEpoch separately reads SOURCE_DATE_EPOCH for a
 * PDF's creation time.
 */
#include "exportoptions.h"

#include "calendardates.h"
#include "caltypes.h"
#include "pdfexport.h"

#include <QCommandLineParser>
#include <algorithm>
#include <iterator>

namespace ql {

namespace {

// Accepts text only as a whole number within lo..hi, both ends included; out is written only on
// success. For example, "13" against 1..12 fails and out keeps the caller's value.
bool toInt(const QString &text, int lo, int hi, int &out)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

} // namespace

// Also the opening of ExportHelp, so the usage after a bad command line and the help never differ.
QString ExportUsage()
{
    return QStringLiteral(
        "usage: quillon-export [INPUT.QLF] [--style SHEET.QLS] [--layout N|NAME]\n"
        "                      [--paper letter|a4|a3|a5|legal|tabloid] [--month M]\n"
        "                      [--year Y] [--day D] [--week-start sunday|monday]\n"
        "                      [--week-numbers] [--zoom PERCENT]\n"
        "                      [--months N [--keep-contents]] [--events FILE]...\n"
        "                      [--embed-fonts] -o OUTPUT\n"
        "  OUTPUT ending in .png or .bmp receives the page image at the zoom given;\n"
        "  .pdf the printed page at 600 dots per inch (--months N: N pages, each a\n"
        "  month, week or day after the one before); .qlf saves the calendar file,\n"
        "  .qls the style sheet.\n"
        "  --layout takes 0..21 or a layout name such as loFC12After.\n");
}

QString ExportHelp()
{
    QString text = ExportUsage();
    // The %1 and %2 placeholders take kFirstYear and kLastYear, the same bounds --year is checked
    // against below.
    text += QStringLiteral(
                "\n"
                "Draws a calendar page without opening a window: a new page with the\n"
                "options given, or INPUT.QLF with the options given applied over it.\n"
                "A new page starts the week and takes the paper as the locale does\n"
                "(LANG, LC_ALL): Sunday and Letter in North America, Monday and A4 in\n"
                "most other countries, Sunday and Letter in the C locale.\n"
                "\n"
                "Options:\n"
                "  -o, --output OUTPUT     the file to write (.png, .bmp, .pdf, .qlf or .qls)\n"
                "  --style SHEET.QLS       apply a style sheet after reading the input\n"
                "  --layout N|NAME         the page layout (see below)\n"
                "  --paper letter|a4|a3|a5|legal|tabloid\n"
                "                          the paper size\n"
                "  --month M, --year Y     the month (1..12) and year (%1..%2) shown\n"
                "  --day D                 the day (1..31) a week or day page starts on\n"
                "  --week-start sunday|monday\n"
                "  --week-numbers          ISO week numbers beside the month grids' rows\n"
                "                          and in the week planners' titles\n"
                "  --zoom PERCENT          image size, 10..1000 (default 100)\n"
                "  --months N              pages in a PDF, 1..366 (default 1)\n"
                "  --keep-contents         repeat the day cells' contents on every PDF page\n"
                "  --embed-fonts           embed every font in a PDF, for print shops that\n"
                "                          want them in the file\n"
                "  --events FILE           add the events of an iCalendar (.ics) or CSV\n"
                "                          (date,text) file to the cells of every page;\n"
                "                          may be given more than once\n"
                "  -h, --help              show this help and exit\n"
                "  -v, --version           show the version and exit\n"
                "\n"
                "Layouts (number and name; names are matched without regard to case):\n")
                .arg(kFirstYear)
                .arg(kLastYear);
    // One line per layout, its number right-aligned in two places, over the same 0..kLayoutCount-1
    // range that --layout accepts as a number.
    for (int layout = 0; layout < kLayoutCount; ++layout)
        text += QStringLiteral("  %1  %2\n").arg(layout, 2).arg(LayoutName(layout));
    text +=
        QStringLiteral("\n"
                       "A PDF's text in Liberation Sans, Serif or Mono is set in PDF's standard\n"
                       "fonts (Helvetica, Times, Courier), which every PDF reader has, so no font\n"
                       "is stored in the file; a page with any other font, or with text those\n"
                       "fonts cannot show (Greek, Polish...), embeds the fonts it uses.\n");
    text += QStringLiteral(
        "\n"
        "A PDF holds the time it was written as its creation date. When the\n"
        "environment variable SOURCE_DATE_EPOCH is set to a number of seconds since\n"
        "1970-01-01 UTC, that time is written instead, so the same command writes\n"
        "the same bytes every time.\n");
    text +=
        QStringLiteral("\n"
                       "Exit status: 0 written, 1 the input could not be read or the output not\n"
                       "written, 2 a bad command line.\n");
    return text;
}

// An empty value means nothing was asked for, so ok stays true and no time is returned; only a
// non-empty value can fail.
std::optional<QDateTime> ParseSourceDateEpoch(const QByteArray &value, bool &ok)
{
    ok = true;
    if (value.isEmpty())
        return std::nullopt;
    // Digits only: no sign, blanks or base prefixes, which toLongLong would take.
    ok = std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    // toLongLong clears ok for a digit string too long for qint64; seconds is 0 only when ok is
    // already false.
    const qint64 seconds = ok ? value.toLongLong(&ok) : 0;
    // A PDF date has four digits of year.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    // For example, 253402299999 is still in year 9999 and passes, while 253402300800 lands in year
    // 10000 and is refused.
    ok = ok && when.isValid() && when.date().year() <= 9999;
    if (!ok)
        return std::nullopt;
    return when;
}

std::optional<ExportOptions> ParseExportOptions(const QStringList &args, QString &error)
{
    // Single-dash words read as long options, so "-o" and "--output" are
    // one option, and "--layout=9" works as well as "--layout 9".
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // These options take no value; only events takes one, and it may be given more than once.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QString());
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, QString());
    const QCommandLineOption keep(QStringLiteral("keep-contents"), QString());
    const QCommandLineOption events(QStringLiteral("events"), QString(), QStringLiteral("file"));
    const QCommandLineOption weekNumbers(QStringLiteral("week-numbers"), QString());
    const QCommandLineOption embedFonts(QStringLiteral("embed-fonts"), QString());
    parser.addOptions({help, version, keep, events, weekNumbers, embedFonts});
    // This list drives both the registration here and the checking loop below, so a new valued
    // option needs a branch in that loop as well.
    static const char *const withValue[] = {"output", "layout",     "paper", "month", "year",
                                            "day",    "week-start", "zoom",  "style", "months"};
    for (const char *name : withValue) {
        QStringList names{QString::fromLatin1(name)};
        // Only --output gets a one-letter alias, -o.
        if (names.constFirst() == QLatin1String("output"))
            names.prepend(QStringLiteral("o"));
        parser.addOption(QCommandLineOption(names, QString(), QStringLiteral("value")));
    }
    // The parser wants the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("quillon-export")} + args)) {
        // Said in the program's own words, like every other bad value; the
        // parser's other complaint is a missing value.
        const QStringList unknown = parser.unknownOptionNames();
        // Only the first unknown option is named, even when there are several.
        if (!unknown.isEmpty()) {
            error = QStringLiteral("unknown option --%1").arg(unknown.constFirst());
        } else {
            // The parser's text is reshaped to match this program's messages: lower-case first
            // letter and no final full stop.
            error = parser.errorText();
            if (!error.isEmpty())
                error[0] = error[0].toLower();
            if (error.endsWith(QLatin1Char('.')))
                error.chop(1);
        }
        return std::nullopt;
    }

    ExportOptions o;
    // When both are given, --help wins and Version stays false. Nothing else is checked, so --help
    // works even without -o.
    if (parser.isSet(help) || parser.isSet(version)) {
        o.Help = parser.isSet(help);
        o.Version = !o.Help;
        return o;
    }
    const QStringList positionals = parser.positionalArguments();
    // At most one positional argument, the input file; the second one is the one named in the
    // message.
    if (positionals.size() > 1) {
        error = QStringLiteral("unexpected argument %1").arg(positionals.at(1));
        return std::nullopt;
    }
    if (!positionals.isEmpty())
        o.Input = positionals.constFirst();
    o.KeepContents = parser.isSet(keep);
    o.EmbedFonts = parser.isSet(embedFonts);
    // Every --events counts: a family calendar takes birthdays and holidays.
    o.Events = parser.values(events);
    // An empty value such as "--events=" is refused; the message ends after the colon because the
    // value is empty.
    if (o.Events.contains(QString())) {
        error = QStringLiteral("bad value for --events: ");
        return std::nullopt;
    }
    if (parser.isSet(weekNumbers))
        o.WeekNumbers = true;
    // Recorded here but checked only after the loop, so a bad value of any other option is
    // reported before a missing output.
    const bool haveOutput = parser.isSet(QStringLiteral("output"));

    // The values are checked in the order of withValue, not in command-line order, so with several
    // bad values the first one in that list is the one reported.
    for (const char *option : withValue) {
        const QString name = QString::fromLatin1(option);
        if (!parser.isSet(name))
            continue;
        // A repeated option counts with its last value, as it always has.
        const QString value = parser.value(name);
        // Returns std::nullopt, which converts to this function's empty optional, so each branch
        // can write "return bad();".
        auto bad = [&]() {
            error = QStringLiteral("bad value for --%1: %2").arg(name, value);
            return std::nullopt;
        };
        int v = 0;
        if (name == QLatin1String("output")) {
            if (value.isEmpty())
                return bad();
            o.Output = value;
        } else if (name == QLatin1String("style")) {
            if (value.isEmpty())
                return bad();
            o.Style = value;
        } else if (name == QLatin1String("layout")) {
            // A number is tried first and a layout name second; a negative result from
            // LayoutFromName means the name is unknown.
            if (toInt(value, 0, kLayoutCount - 1, v)) {
                o.Layout = v;
            } else {
                const int byName = LayoutFromName(value);
                if (byName < 0)
                    return bad();
                o.Layout = byName;
            }
        } else if (name == QLatin1String("paper")) {
            // Paper words match without regard to case, so "A4" and "a4" both give psA4.
            static const struct
            {
                const char *name;
                TPaperSize paper;
            } papers[] = {{"letter", psLetter}, {"a4", psA4},       {"a3", psA3},
                          {"a5", psA5},         {"legal", psLegal}, {"tabloid", psTabloid}};
            const auto *found =
                std::find_if(std::begin(papers), std::end(papers), [&](const auto &p) {
                    return value.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0;
                });
            if (found == std::end(papers))
                return bad();
            o.Paper = found->paper;
        } else if (name == QLatin1String("month")) {
            if (!toInt(value, 1, 12, v))
                return bad();
            o.Month = v;
        } else if (name == QLatin1String("year")) {
            if (!toInt(value, kFirstYear, kLastYear, v))
                return bad();
            o.Year = v;
        } else if (name == QLatin1String("day")) {
            if (!toInt(value, 1, 31, v))
                return bad();
            o.Day = v;
        } else if (name == QLatin1String("week-start")) {
            // The page's week-start values are 1 for Sunday and 2 for Monday.
            if (value.compare(QLatin1String("sunday"), Qt::CaseInsensitive) == 0)
                o.StartOfWeek = 1;
            else if (value.compare(QLatin1String("monday"), Qt::CaseInsensitive) == 0)
                o.StartOfWeek = 2;
            else
                return bad();
        } else if (name == QLatin1String("months")) {
            // 1..kMaxPdfPages pages; the default of 1 leaves Months unchanged when the option is
            // absent.
            if (!toInt(value, 1, kMaxPdfPages, v))
                return bad();
            o.Months = v;
        } else if (name == QLatin1String("zoom")) {
            // A percentage of the page image's size, 10..1000, applied later by ApplyPageOptions
            // as the page's magnification.
            if (!toInt(value, 10, 1000, v))
                return bad();
            o.Zoom = v;
        }
    }
    if (!haveOutput) {
        error = QStringLiteral("no output given (-o OUTPUT)");
        return std::nullopt;
    }
    // The extension is compared in lower case, so "OUT.PDF" is accepted as a PDF.
    const QString lower = o.Output.toLower();
    static const char *const kinds[] = {".png", ".bmp", ".pdf", ".qlf", ".qls"};
    if (std::none_of(std::begin(kinds), std::end(kinds),
                     [&](const char *k) { return lower.endsWith(QLatin1String(k)); })) {
        error =
            QStringLiteral("output must end in .png, .bmp, .pdf, .qlf or .qls: %1").arg(o.Output);
        return std::nullopt;
    }
    // Only Months above 1 counts, so "--months 1" with a .png output passes this check, since it
    // equals the default.
    if ((o.Months > 1 || o.KeepContents) && !lower.endsWith(QLatin1String(".pdf"))) {
        error = QStringLiteral("--months and --keep-contents need a .pdf output");
        return std::nullopt;
    }
    // Font embedding concerns only a PDF, so any other output with --embed-fonts is refused.
    if (o.EmbedFonts && !lower.endsWith(QLatin1String(".pdf"))) {
        error = QStringLiteral("--embed-fonts needs a .pdf output");
        return std::nullopt;
    }
    return o;
}

} // namespace ql
