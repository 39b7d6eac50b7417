#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QPdfWriter;

namespace ql {

class PdfDocument;
class TCalendarPanel;

// The date shown on page `index` (from 0) of a run of pages that starts at
// the page's own date: month pages step a month at a time, week planners by
// their 7 or 14 days, day planners a day.
struct PageDate
{
    int Year = 1997;
    int Month = 1;
    int Day = 0;
    bool operator==(const PageDate &o) const
    {
        return Year == o.Year && Month == o.Month && Day == o.Day;
    }
};
PageDate StepPageDate(int layout, const PageDate &first, int index);

// The most pages one PDF holds: a year of day pages.
constexpr int kMaxPdfPages = 366;

// Told after each page is drawn how many are done; returns false to stop the
// run there (the user cancelled).
using PdfPageProgress = std::function<bool(int pagesDone)>;
// Called for each page after its date is set and before it is drawn, on the
// cells the page would otherwise print (see WritePdf), to add to them.
using PreparePage = std::function<void(TCalendarPanel &)>;

// Prints `pages` pages to a PDF file at 600 dots per inch on the page's paper
// and orientation, through the printing path, so text stays text. Cell
// contents are positional: pages after the first are printed with empty cells
// unless keepContents is set; prepare, when given, adds to each page's cells
// what belongs to its date alone. Leaves the page at its first date with its
// cells as they were. Returns false when progress stopped the run: nothing
// is written then and an existing file keeps its bytes. Throws ql::Error
// ("Unable to write to PATH"), with the same guarantee.
// The file's creation date is creationTime when given (in UTC), otherwise the
// time of writing; everything else in the file follows from the page, so two
// exports of one page with one creationTime are the same bytes.
// Text in Liberation Sans, Serif or Mono goes out in PDF's standard fonts
// (Helvetica, Times, Courier), which every reader has, and the file embeds
// no fonts; a page with other fonts or text outside the Latin set is written
// with every font it uses embedded. PdfFonts::Embedded embeds them always,
// for printers that want every font in the file.
enum class PdfFonts
{
    Standard,
    Embedded
};
bool WritePdf(TCalendarPanel &page, const QString &path, int pages, bool keepContents,
              const PdfPageProgress &progress = {}, const PreparePage &prepare = {},
              const std::optional<QDateTime> &creationTime = std::nullopt,
              PdfFonts fonts = PdfFonts::Standard);

// Replaces the creation date the PDF writer put into pdf (a whole file from
// QPdfWriter) by when, in UTC, and moves the file's cross-reference offsets to
// match. False, with pdf untouched, when pdf is not laid out as that writer
// lays it out.
bool SetPdfCreationDate(QByteArray &pdf, const QDateTime &when);

// The drawing part of WritePdf: sets pdf up for the page's sheet and draws
// the pages on it. Throws ql::Error naming path when the writer cannot be
// started, a page cannot be begun or the document not finished; returns
// false when progress stopped the run. The page is restored either way.
bool WritePdfPages(TCalendarPanel &page, QPdfWriter &pdf, const QString &path, int pages,
                   bool keepContents, const PdfPageProgress &progress = {},
                   const PreparePage &prepare = {});
// The same on the program's own writer; pages that asked for something it
// cannot write leave it not exact().
bool WritePdfPages(TCalendarPanel &page, PdfDocument &pdf, const QString &path, int pages,
                   bool keepContents, const PdfPageProgress &progress = {},
                   const PreparePage &prepare = {});

} // namespace ql
