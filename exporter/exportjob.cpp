#include "exportjob.h"

#include "calendarpanel.h"
#include "clock.h"
#include "error.h"
#include "events/pageevents.h"
#include "imagefile.h"
#include "localedefaults.h"
#include "pagestyles.h"
#include "pdfexport.h"

namespace ql {

QString ExportErrorText(const ExportResult &r)
{
    QString text = QStringLiteral("quillon-export: ") + r.Message + QLatin1Char('\n');
    if (r.ExitCode == esBadCommandLine)
        text += ExportUsage();
    return text;
}

QString ApplyPageOptions(const ExportOptions &o, TCalendarPanel &page)
{
    // Without an input file the page shows the current month from the 1st;
    // with one, the file's date holds unless the command line changes it.
    const bool fromFile = !o.Input.isEmpty();
    const QDate today = CurrentDate();
    const int month = o.Month.value_or(fromFile ? page.MainCalMonth() : today.month());
    const int year = o.Year.value_or(fromFile ? page.MainCalYear() : today.year());
    int day = o.Day.value_or(fromFile ? page.MainCalDay() : 1);
    if (day > MonthLength(year, month)) {
        if (o.Day)
            return QStringLiteral("day %1 is not in month %2 of %3").arg(day).arg(month).arg(year);
        day = MonthLength(year, month); // the file's day, in a shorter month
    }
    if (o.Layout) {
        // Cells mean other things in another layout class (days of a month,
        // days of a week, hours of a day): as in the designer, a change of
        // class clears them rather than moving texts into the wrong rows.
        const int layoutClass = page.LayoutClass();
        page.SetCalendarLayout(static_cast<TCalendarLayout>(*o.Layout));
        if (page.LayoutClass() != layoutClass)
            page.ClearAllContents();
    }
    // A layout chosen by the user brings its own mini font sizes, and so does
    // a paper that scales them (Letter and A4 share theirs).
    const bool rescaled = o.Paper && PaperScale(*o.Paper) != PaperScale(page.Paper());
    if (o.Paper)
        page.SetPaper(*o.Paper);
    if (o.Layout || rescaled)
        page.LayoutPage(true);
    if (o.WeekNumbers)
        page.SetWeekNumbers(*o.WeekNumbers);
    if (o.StartOfWeek)
        page.SetStartOfWeek(*o.StartOfWeek);
    page.SetMainCalYear(year);
    page.SetMainCalMonth(month);
    page.SetMainCalDay(day);
    page.SetMagnification(o.Zoom);
    return {};
}

ExportResult RunExport(const ExportOptions &o)
{
    TCalendarPanel page;
    ApplyDesignerStyle(page, PageRole::MainWindow);
    if (o.Input.isEmpty()) {
        // A new page: week start and paper from the locale, as the designer's
        // new calendars; a style sheet or the options below still override.
        const LocaleDefaults local = DefaultsForLocale(QLocale());
        page.SetStartOfWeek(local.StartOfWeek);
        page.SetPaperSize(local.PaperSize);
    } else {
        try {
            page.LoadFromCalendarFile(o.Input);
        } catch (const Error &e) {
            return {esCannotReadOrWrite,
                    QStringLiteral(
                        "Unable to open %1. Possibly corrupted, possibly not a Calendar file\n%2")
                        .arg(o.Input, e.message())};
        }
    }
    if (!o.Style.isEmpty()) {
        try {
            page.LoadFromStyleSheet(o.Style);
            page.LayoutPage(false); // the sheet's mini font sizes stay
        } catch (const Error &e) {
            return {
                esCannotReadOrWrite,
                QStringLiteral(
                    "Unable to open %1. Possibly corrupted, possibly not a Calendar Style file\n%2")
                    .arg(o.Style, e.message())};
        }
    }
    const QString problem = ApplyPageOptions(o, page);
    if (!problem.isEmpty())
        return {esBadCommandLine, problem};

    // Every events file is read before anything is written: a bad one
    // leaves no output behind.
    std::vector<EventSource> sources;
    for (const QString &file : o.Events) {
        try {
            sources.push_back(EventSource::fromFile(file));
        } catch (const Error &e) {
            return {esCannotReadOrWrite,
                    QStringLiteral("Unable to read the events of %1\n%2").arg(file, e.message())};
        }
    }
    PreparePage addEvents;
    if (!sources.empty())
        addEvents = [&sources](TCalendarPanel &p) {
            AppendEventsToPage(p, EventsForPage(p.Settings(), sources));
        };

    const QString lower = o.Output.toLower();
    // Pages other than a PDF's are the one page as it is: its events go in once.
    if (addEvents && !lower.endsWith(QLatin1String(".pdf")) &&
        !lower.endsWith(QLatin1String(".qls")))
        addEvents(page);
    try {
        if (lower.endsWith(QLatin1String(".qlf"))) {
            page.SaveToCalendarFile(o.Output);
        } else if (lower.endsWith(QLatin1String(".qls"))) {
            page.SaveToStyleSheet(o.Output);
        } else if (lower.endsWith(QLatin1String(".pdf"))) {
            const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
            bool ok = false;
            const std::optional<QDateTime> created = ParseSourceDateEpoch(epoch, ok);
            if (!ok)
                return {esBadCommandLine,
                        QStringLiteral("SOURCE_DATE_EPOCH must be whole seconds since 1970: %1")
                            .arg(QString::fromLocal8Bit(epoch))};
            WritePdf(page, o.Output, o.Months, o.KeepContents, {}, addEvents, created,
                     o.EmbedFonts ? PdfFonts::Embedded : PdfFonts::Standard);
        } else {
            QString error;
            if (!SavePageImageFile(page, std::nullopt, o.Output, error))
                return {esCannotReadOrWrite, error};
        }
    } catch (const Error &e) {
        return {esCannotReadOrWrite, e.message()}; // "Unable to write to PATH: REASON"
    }
    return {};
}

} // namespace ql
