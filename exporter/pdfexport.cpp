#include "pdfexport.h"

#include "calendarpanel.h"
#include "error.h"
#include "layoutkinds.h"
#include "printermargins.h"
#include "safefile.h"

#include <QBuffer>
#include <QDate>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

namespace ql {

namespace {

constexpr int kPdfResolution = 600;

} // namespace

PageDate StepPageDate(int layout, const PageDate &first, int index)
{
    const int stepDays = PlannerDaysPerPage(layout);
    if (stepDays == 0) {
        const MonthYear my = ShiftMonth(first.Month, first.Year, index);
        return {my.Year, my.Month, first.Day};
    }
    const QDate start(first.Year, first.Month, first.Day >= 1 ? first.Day : 1);
    const QDate d = start.addDays(static_cast<qint64>(stepDays) * index);
    return {d.year(), d.month(), d.day()};
}

bool WritePdfPages(TCalendarPanel &page, QPdfWriter &pdf, const QString &path, int pages,
                   bool keepContents, const PdfPageProgress &progress, const PreparePage &prepare)
{
    // The page is stepped through the dates and its cells may be cleared;
    // whatever happens on the way, it is left as it was found.
    struct Restore
    {
        TCalendarPanel &page;
        PageDate first;
        std::vector<CellStorage> cells;
        ~Restore()
        {
            page.SetMainCalYear(first.Year);
            page.SetMainCalMonth(first.Month);
            page.SetMainCalDay(first.Day);
            for (size_t i = 0; i < cells.size(); ++i)
                page.CellStorage(static_cast<int>(i) + 1).assign(cells[i]);
        }
    } restore{page, {page.MainCalYear(), page.MainCalMonth(), page.MainCalDay()}, {}};
    if ((!keepContents && pages > 1) || prepare) {
        for (int i = 1; i <= kCellCount; ++i)
            restore.cells.push_back(page.CellStorage(i));
    }

    pdf.setResolution(kPdfResolution);
    pdf.setCreator(QStringLiteral("Quillon"));
    pdf.setTitle(QStringLiteral("Calendar"));
    pdf.setPageLayout(PaperLayout(page));
    QPainter painter(&pdf);
    if (!painter.isActive())
        throw Error(QStringLiteral("Unable to write to %1").arg(path));
    const PrinterMetrics metrics{kPdfResolution, kPdfResolution, 0, 0};
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            // Without this check the next page would be drawn over the last.
            if (!pdf.newPage())
                throw Error(QStringLiteral("Unable to write to %1: page %2 could not be started")
                                .arg(path)
                                .arg(i + 1));
            if (!keepContents && i == 1)
                page.ClearAllContents();
            const PageDate d = StepPageDate(page.CalendarLayout(), restore.first, i);
            page.SetMainCalYear(d.Year);
            page.SetMainCalMonth(d.Month);
            page.SetMainCalDay(d.Day);
        }
        if (prepare) {
            // Each page starts from the cells it would print without
            // additions, so one month's events never reach the next.
            if (i > 0 && !keepContents) {
                page.ClearAllContents();
            } else {
                for (size_t c = 0; c < restore.cells.size(); ++c)
                    page.CellStorage(static_cast<int>(c) + 1).assign(restore.cells[c]);
            }
            prepare(page);
        }
        page.PrintPage(painter, metrics);
        if (progress && !progress(i + 1)) {
            // What was drawn so far is thrown away by the caller; the
            // painter still has to let go of the writer.
            painter.end();
            return false;
        }
    }
    if (!painter.end())
        throw Error(QStringLiteral("Unable to write to %1").arg(path));
    return true;
}

bool WritePdf(TCalendarPanel &page, const QString &path, int pages, bool keepContents,
              const PdfPageProgress &progress, const PreparePage &prepare)
{
    // The document is made in memory and written in one checked write, so a
    // full disk cannot leave half a PDF over an older one.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        if (!WritePdfPages(page, pdf, path, pages, keepContents, progress, prepare))
            return false;
    }
    SafeFile::replace(path, bytes);
    return true;
}

} // namespace ql
