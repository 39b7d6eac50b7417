#pragma once

#include "papersizes.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace ql {

// What a quillon-export command line asks for. Options not given stay unset
// so that they apply over an input file only where the user gave them.
struct ExportOptions
{
    QString Input; // a calendar file, or empty
    QString Style; // a style sheet applied after the input, or empty
    QString Output;
    QStringList Events; // iCalendar or CSV files whose events go into the cells of every page
    std::optional<int> Layout;
    std::optional<TPaperSize> Paper;
    std::optional<int> Month;
    std::optional<int> Year;
    std::optional<int> Day;
    std::optional<int> StartOfWeek;
    std::optional<bool> WeekNumbers; // set (true) by --week-numbers
    int Zoom = 100;
    int Months = 1;            // pages of a PDF, stepping the date
    bool KeepContents = false; // repeat the cells on every page of a PDF
    bool EmbedFonts = false;   // a PDF embeds every font, standard ones too
    bool Help = false;         // --help: print ExportHelp() and nothing else
    bool Version = false;      // --version
};

// Parses the arguments (without the program name). On a bad option or value
// returns nothing and sets error to a one-line reason. --help and --version
// return options with Help or Version set and nothing else checked.
std::optional<ExportOptions> ParseExportOptions(const QStringList &args, QString &error);

// The creation time of reproducible output from the value of
// SOURCE_DATE_EPOCH (whole seconds since 1970-01-01 UTC, the convention of
// reproducible builds): nothing for an unset or empty value; false in ok for
// anything but such a number.
std::optional<QDateTime> ParseSourceDateEpoch(const QByteArray &value, bool &ok);

// The short usage printed after a bad command line.
QString ExportUsage();
// The full --help text: the usage, every option and the layout names.
QString ExportHelp();

} // namespace ql
