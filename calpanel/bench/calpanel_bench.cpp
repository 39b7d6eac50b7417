// Layout and full-page painting of every layout, on screen at 100 percent and
// on a 600-dpi device (the printing path); hit testing on the month page, a
// planner and a page of minis; a page saved as PNG.
#include "calendarpanel.h"
#include "imagefile.h"
#include "pagestyles.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <benchmark/benchmark.h>

using namespace ql;

namespace {

// Sets the layout and then the main day, and lays the page out again with true so the mini
// calendar font sizes are also reset from the layout's result. Both setters already relay out when
// their value changes, so this last call fixes the geometry every benchmark measures.
void setUp(TCalendarPanel &page, int layout)
{
    ApplyDesignerStyle(page, PageRole::MainWindow);
    page.SetCalendarLayout(static_cast<TCalendarLayout>(layout));
    page.SetMainCalDay(5);
    page.LayoutPage(true);
}

// Times relayout alone at each of the layout values that DenseRange(0, 21) passes in. The false
// argument keeps the mini fonts that setUp chose.
void BM_LayoutPage(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, static_cast<int>(state.range(0)));
    for (auto _ : state)
        page.LayoutPage(false);
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))).toStdString());
}

void BM_PaintScreen100(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Each iteration paints a fresh image at the panel's own size. DoNotOptimize on its bits
        // keeps the painting from being optimised away.
        QImage img = page.PaintImage();
        benchmark::DoNotOptimize(img.constBits());
    }
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))).toStdString());
}

void BM_Paint600Dpi(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, static_cast<int>(state.range(0)));
    // The page is measured in 96-dpi pixels because main pins the screen to 96. Multiplying before
    // dividing keeps the 6.25 ratio exact: an 816-pixel width becomes 816 * 600 / 96 = 5100, where
    // 816 * (600 / 96) would give 4896.
    const QSize size(page.PageWidth() * 600 / 96, page.PageHeight() * 600 / 96);
    QImage img(size, QImage::Format_RGB32);
    // 600 dots per inch is 600 / 0.0254, about 23622 dots per metre, so the image reports the same
    // resolution as the printing path.
    img.setDotsPerMeterX(qRound(600 / 0.0254));
    img.setDotsPerMeterY(qRound(600 / 0.0254));
    // The scale is worked out once, outside the timed loop, so only the drawing is measured.
    const PageScale scale = TCalendarPanel::PrinterScale(600, 600, 0, 0);
    for (auto _ : state) {
        // The image is cleared on every pass because each drawing goes over the last one. The
        // painter is created inside the loop, so painting ends when the iteration ends.
        img.fill(Qt::white);
        QPainter p(&img);
        page.DrawPageScaled(p, scale, page.StartTime());
    }
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))).toStdString());
}

// One click's hit test: the cells are worked out from the page's geometry
// at each call, never read from a drawing.
void BM_CellAtPoint(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, static_cast<int>(state.range(0)));
    const QSize size = page.ControlSize();
    int x = 0;
    for (auto _ : state) {
        // Stepping by 37 and wrapping at the control's width probes a different column on each
        // call along the row at half the height. With a width of 816 the probes fall at 37, 74, …
        // 814, then 35.
        x = (x + 37) % size.width();
        benchmark::DoNotOptimize(page.CellAtPoint(x, size.height() / 2));
    }
    state.SetLabel(LayoutName(static_cast<int>(state.range(0))).toStdString());
}

// Every cell with three formatted paragraphs and a 32 x 32 picture.
void fillCells(TCalendarPanel &page)
{
    // One 32 x 32 icon, a red square on white, is drawn once and registered in each cell. The
    // painter is ended before the image is used.
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::white);
    QPainter ip(&icon);
    ip.fillRect(8, 8, 16, 16, Qt::red);
    ip.end();
    // Cells are numbered from 1 to kCellCount (42).
    for (int i = 1; i <= kCellCount; ++i) {
        QTextDocument &doc = page.CellStorage(i).document();
        QTextCursor c(&doc);
        QTextCharFormat bold, italic, plain;
        bold.setFontWeight(QFont::Bold);
        bold.setFontPointSize(12);
        italic.setFontItalic(true);
        italic.setForeground(Qt::blue);
        plain.setFontFamilies({QStringLiteral("Arial")});
        c.insertText(QStringLiteral("Meeting %1").arg(i), bold);
        c.insertBlock();
        c.insertText(QStringLiteral("Bring the slides "), italic);
        c.insertText(QStringLiteral("and the budget"), plain);
        c.insertBlock();
        // Each cell's image gets its own resource name ("icon1", "icon2", …), and the image format
        // refers to it by that name.
        const QUrl url(QStringLiteral("icon%1").arg(i));
        doc.addResource(QTextDocument::ImageResource, url, icon);
        QTextImageFormat img;
        img.setName(url.toString());
        img.setWidth(32);
        img.setHeight(32);
        c.insertImage(img);
        c.insertText(QStringLiteral(" 10:30"), plain);
    }
}

void BM_SaveCalendarFile(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, loFullCalendar);
    fillCells(page);
    // The temporary directory and the file in it are removed when the benchmark returns. Each
    // iteration overwrites the same file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.qlf"));
    for (auto _ : state)
        page.SaveToCalendarFile(path);
}

void BM_LoadCalendarFile(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, loFullCalendar);
    fillCells(page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cells.qlf"));
    // The file is written once before timing. It is then read into a second panel, so the page it
    // came from is left untouched.
    page.SaveToCalendarFile(path);
    TCalendarPanel other;
    for (auto _ : state)
        other.LoadFromCalendarFile(path);
}

void BM_PaintFilledPage(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, loFullCalendar);
    fillCells(page);
    for (auto _ : state) {
        QImage img = page.PaintImage();
        benchmark::DoNotOptimize(img.constBits());
    }
}

// A filled month page saved as PNG at a zoom in percent (312: about 300 dpi),
// drawn and encoded in bands as the exporter and Save As Bitmap do.
void BM_SavePagePng(benchmark::State &state)
{
    TCalendarPanel page;
    setUp(page, loFullCalendar);
    fillCells(page);
    // The zoom in percent comes from the benchmark argument, 100 or 312.
    page.SetMagnification(static_cast<int>(state.range(0)));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.png"));
    QString error;
    for (auto _ : state) {
        // A failed save is reported with the writer's error text.
        if (!SavePageImageFile(page, std::nullopt, path, error))
            state.SkipWithError(error.toStdString().c_str());
    }
}

} // namespace

// Registered with a zoom of 100 and of 312 percent.
BENCHMARK(BM_SavePagePng)->Arg(100)->Arg(312)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCalendarFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCalendarFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintFilledPage)->Unit(benchmark::kMillisecond);
// DenseRange(0, 21) makes 22 runs, one for each layout value from 0 to 21, each labelled with its
// layout name.
BENCHMARK(BM_LayoutPage)->DenseRange(0, 21)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintScreen100)->DenseRange(0, 21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint600Dpi)->DenseRange(0, 21)->Unit(benchmark::kMillisecond);
// Hit testing runs only on the month page, the 12-month minis, the week planner and loDay15.
BENCHMARK(BM_CellAtPoint)
    ->Arg(loFullCalendar)
    ->Arg(loMC12Month)
    ->Arg(loWeek)
    ->Arg(loDay15)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // The offscreen platform is forced here even if one is already set in the environment, so runs
    // never need a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The ppi is pinned at 96 so page sizes don't depend on the machine's screen. This has to come
    // before any panel lays itself out.
    SetScreenPixelsPerInch(96);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
