#pragma once

#include "exportoptions.h"

#include <QString>

namespace ql {

class TCalendarPanel;

// The exit status of quillon-export, one for each kind of outcome.
enum ExportStatus : int
{
    esWritten = 0,           // the output was written
    esCannotReadOrWrite = 1, // an input could not be read or the output not written
    esBadCommandLine = 2,    // an option, a value or their combination is wrong
};

struct ExportResult
{
    int ExitCode = esWritten; // an ExportStatus
    QString Message;          // when not written: one line, or a second with the reason
};

// What quillon-export writes to stderr for a result that is not written:
// "quillon-export: " and the message, and after a bad command line the
// usage. Every failure of the program is reported through this.
QString ExportErrorText(const ExportResult &result);

// Applies the options to a page (the page's own defaults where an option is
// not given; month and year default to today's) and writes the output.
ExportResult RunExport(const ExportOptions &options);

// Applies the page options of a command line to a page.
QString ApplyPageOptions(const ExportOptions &options, TCalendarPanel &page);

} // namespace ql
