// One printed page made into a PDF file in memory, by the program's own
// writer and by Qt's, for a month page, a month with minis and the grids of
// 12 and 60 minis: drawing, the file's assembly and its compression.
#include "calendarpanel.h"
#include "pagestyles.h"
#include "pdf/pdfdocument.h"
#include "printermargins.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

using namespace ql;

namespace {

// Unlike the calendar panel benchmark, the main day is left at its default here.
void setUp(TCalendarPanel &page, int layout)
{
    ApplyDesignerStyle(page, PageRole::MainWindow);
    page.SetCalendarLayout(static_cast<TCalendarLayout>(layout));
    page.LayoutPage(true);
}

// Both writers print with these same metrics at 600 dpi, so their output can be compared.
const PrinterMetrics kMetrics{600, 600, 0, 0};

void BM_OwnPdfPage(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new document for each pass means each file is assembled from a single page.
        PdfDocument pdf(PaperLayout(page), 600);
        {
            QPainter p(&pdf);
            page.PrintPage(p, kMetrics);
        }
        const QByteArray file = pdf.toPdf();
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    // The bytes counter shows the size of the last pass's file.
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))).toStdString());
}

void BM_QtPdfPage(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, static_cast<int>(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter pdf(&buffer);
            pdf.setResolution(600);
            pdf.setPageLayout(PaperLayout(page));
            QPainter p(&pdf);
            page.PrintPage(p, kMetrics);
        }
        bytes = file.size();
        benchmark::DoNotOptimize(file.constData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))).toStdString());
}

} // namespace

// Both writers get the same four layouts: a month page, a month with minis in the title, and the
// 12- and 60-mini grids.
BENCHMARK(BM_OwnPdfPage)
    ->Arg(loFullCalendar)
    ->Arg(loFCMinisInTitle)
    ->Arg(loMC12Month)
    ->Arg(loMC60Month)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtPdfPage)
    ->Arg(loFullCalendar)
    ->Arg(loFCMinisInTitle)
    ->Arg(loMC12Month)
    ->Arg(loMC60Month)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SetScreenPixelsPerInch(96);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
