#include "pdfexport.h"

#include "calendarpanel.h"
#include "error.h"
#include "layoutkinds.h"
#include "pdf/pdfdocument.h"
#include "printermargins.h"
#include "safefile.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QPainter>
#include <QPdfWriter>
#include <vector>

namespace ql {

namespace {

constexpr int kPdfResolution = 600;

// A PDF date in UTC: "D:YYYYMMDDHHmmSSZ".
QByteArray pdfDate(const QDateTime &when)
{
    return "D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + 'Z';
}

} // namespace

bool SetPdfCreationDate(QByteArray &pdf, const QDateTime &when)
{
    // The writer puts the clock's time into the information dictionary as
    // "/CreationDate (D:...)" and ends the file with one cross-reference table
    // of ten-digit offsets ("0000012345 00000 n \n") and "startxref\nOFFSET".
    // A new date may be longer or shorter than the old one (a zone offset
    // against "Z"), so every offset behind it moves by the difference.
    static const QByteArray key = "/CreationDate (";
    const qsizetype keyAt = pdf.indexOf(key);
    if (keyAt < 0)
        return false;
    const qsizetype dateAt = keyAt + key.size();
    const qsizetype close = pdf.indexOf(')', dateAt);
    const qsizetype startxrefAt = pdf.lastIndexOf("startxref");
    if (close < 0 || startxrefAt < close)
        return false;
    bool ok = false;
    const qsizetype offsetsEnd = pdf.indexOf('\n', startxrefAt + 10);
    const qint64 xrefAt =
        pdf.mid(startxrefAt + 10, offsetsEnd - startxrefAt - 10).trimmed().toLongLong(&ok);
    if (!ok || xrefAt <= close || xrefAt >= startxrefAt || !pdf.mid(xrefAt).startsWith("xref"))
        return false;

    const QByteArray date = pdfDate(when);
    const qsizetype delta = date.size() - (close - dateAt);
    QByteArray out;
    out.reserve(pdf.size() + delta + 2);
    out += QByteArrayView(pdf).first(dateAt);
    out += date;
    out += QByteArrayView(pdf).sliced(close, xrefAt - close);

    // "xref", then subsections: a line "FIRST COUNT" and COUNT entries.
    qsizetype at = xrefAt;
    const qsizetype headerEnd = pdf.indexOf('\n', at);
    if (headerEnd < 0)
        return false;
    out += QByteArrayView(pdf).sliced(at, headerEnd + 1 - at);
    at = headerEnd + 1;
    while (at < startxrefAt && !pdf.mid(at).startsWith("trailer")) {
        const qsizetype lineEnd = pdf.indexOf('\n', at);
        if (lineEnd < 0)
            return false;
        QByteArray line = pdf.mid(at, lineEnd + 1 - at);
        if (line.size() >= 18 && line.at(10) == ' ' && line.at(16) == ' ' && line.at(17) == 'n') {
            const qint64 offset = line.left(10).toLongLong(&ok);
            if (!ok)
                return false;
            if (offset > dateAt)
                line.replace(0, 10, QByteArray::number(offset + delta).rightJustified(10, '0'));
        }
        out += line;
        at = lineEnd + 1;
    }
    out += QByteArrayView(pdf).sliced(at, startxrefAt - at);
    out += "startxref\n" + QByteArray::number(xrefAt + delta);
    out += QByteArrayView(pdf).sliced(offsetsEnd);
    pdf = out;
    return true;
}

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

namespace {

// Draws the pages on a painter already begun on a PDF device; newPage starts
// each page after the first.
template <typename NewPage>
bool drawPages(TCalendarPanel &page, QPainter &painter, const NewPage &newPage, const QString &path,
               int pages, bool keepContents, const PdfPageProgress &progress,
               const PreparePage &prepare)
{
    // The page is stepped through the dates and its cells may be cleared;
    // whatever happens on the way, it is left as it was found. Its own cells
    // are moved aside, never copied, when later pages print without them or
    // get additions, and moved back at the end.
    struct Restore
    {
        TCalendarPanel &page;
        PageDate first;
        std::vector<CellStorage> cells; // the page's own, while set aside
        void setAside()
        {
            if (!cells.empty())
                return;
            cells.resize(kCellCount);
            for (int i = 1; i <= kCellCount; ++i)
                page.CellStorage(i).swap(cells[static_cast<size_t>(i) - 1]);
        }
        ~Restore()
        {
            page.SetMainCalYear(first.Year);
            page.SetMainCalMonth(first.Month);
            page.SetMainCalDay(first.Day);
            for (size_t i = 0; i < cells.size(); ++i)
                page.CellStorage(static_cast<int>(i) + 1).swap(cells[i]);
        }
    } restore{page, {page.MainCalYear(), page.MainCalMonth(), page.MainCalDay()}, {}};
    if (prepare)
        restore.setAside();

    const PrinterMetrics metrics{kPdfResolution, kPdfResolution, 0, 0};
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            // Without this check the next page would be drawn over the last.
            if (!newPage())
                throw Error(QStringLiteral("Unable to write to %1: page %2 could not be started")
                                .arg(path)
                                .arg(i + 1));
            if (!keepContents && i == 1 && !prepare)
                restore.setAside(); // the page is left with empty cells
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

// Names the document and draws the pages on either writer.
template <typename Writer>
bool drawDocument(TCalendarPanel &page, Writer &pdf, const QString &path, int pages,
                  bool keepContents, const PdfPageProgress &progress, const PreparePage &prepare)
{
    pdf.setCreator(QStringLiteral("Quillon"));
    pdf.setTitle(QStringLiteral("Calendar"));
    QPainter painter(&pdf);
    if (!painter.isActive())
        throw Error(QStringLiteral("Unable to write to %1").arg(path));
    return drawPages(
        page, painter, [&pdf] { return pdf.newPage(); }, path, pages, keepContents, progress,
        prepare);
}

} // namespace

bool WritePdfPages(TCalendarPanel &page, QPdfWriter &pdf, const QString &path, int pages,
                   bool keepContents, const PdfPageProgress &progress, const PreparePage &prepare)
{
    pdf.setResolution(kPdfResolution);
    pdf.setPageLayout(PaperLayout(page));
    return drawDocument(page, pdf, path, pages, keepContents, progress, prepare);
}

bool WritePdfPages(TCalendarPanel &page, PdfDocument &pdf, const QString &path, int pages,
                   bool keepContents, const PdfPageProgress &progress, const PreparePage &prepare)
{
    return drawDocument(page, pdf, path, pages, keepContents, progress, prepare);
}

bool WritePdf(TCalendarPanel &page, const QString &path, int pages, bool keepContents,
              const PdfPageProgress &progress, const PreparePage &prepare,
              const std::optional<QDateTime> &creationTime, PdfFonts fonts)
{
    // The document is made in memory and written in one checked write, so a
    // full disk cannot leave half a PDF over an older one.
    QByteArray bytes;
    if (fonts == PdfFonts::Standard) {
        PdfDocument pdf(PaperLayout(page), kPdfResolution);
        pdf.setCreationDate(creationTime ? *creationTime : QDateTime::currentDateTimeUtc());
        // A page with text the standard fonts cannot show, or anything else
        // the small writer leaves out, ends this run at that page; the whole
        // file is then made below, its progress told from the first page.
        bool leftOut = false;
        const PdfPageProgress watch = [&](int done) {
            leftOut = !pdf.exact();
            return !leftOut && (!progress || progress(done));
        };
        if (!WritePdfPages(page, pdf, path, pages, keepContents, watch, prepare) && !leftOut)
            return false;
        if (!leftOut)
            bytes = pdf.toPdf();
    }
    if (bytes.isEmpty()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            if (!WritePdfPages(page, pdf, path, pages, keepContents, progress, prepare))
                return false;
        }
        if (creationTime && !SetPdfCreationDate(bytes, *creationTime))
            throw Error(QStringLiteral("Unable to write to %1: the creation date could not be set")
                            .arg(path));
    }
    SafeFile::replace(path, bytes);
    return true;
}

} // namespace ql
