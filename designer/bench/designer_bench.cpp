// Start-up to the first painted page, a zoom step and opening the cell
// editor, measured on the real main window under the offscreen platform.
#include "calendarmain.h"
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "centerform.h"
#include "clock.h"
#include "designerdialogs.h"
#include "inifile.h"
#include "pagestyles.h"
#include "printersystem.h"
#include "programfolders.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace ql;

namespace {

// Answers every dialog with nothing, false or No, so the main window can run with no user present
// and no call waits for input.
class SilentDialogs : public DesignerDialogs
{
public:
    QString openFileName(QWidget *, const QString &, const QString &, const QString &,
                         const QString & = QString()) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &,
                         const QString &) override
    {
        return {};
    }
    void information(QWidget *, const QString &) override {}
    void error(QWidget *, const QString &, const QString &) override {}
    bool question(QWidget *, const QString &, const QString &) override { return false; }
    Answer yesNoCancel(QWidget *, const QString &, const QString &) override { return Answer::No; }
    std::optional<FontAndColor> chooseFontAndColor(QWidget *, const FontAndColor &,
                                                   const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(QWidget *, const QColor &, const QString & = QString(),
                                      bool = true) override
    {
        return std::nullopt;
    }
    void help(QWidget *, int) override {}
    void helpContents(QWidget *) override {}
    std::optional<CalFont> chooseFont(QWidget *, const CalFont &) override { return std::nullopt; }
    bool runProperties(QWidget *, TCalendarPanel &, const PropertiesOptions &) override
    {
        return false;
    }
    void about(QWidget *) override {}
    bool print(QWidget *, QPrinter &) override { return false; }
    bool printSetup(QWidget *, QPrinter &) override { return false; }
    std::optional<PdfExportChoice> exportPdf(QWidget *, int) override { return std::nullopt; }
    PdfPageProgress exportProgress(QWidget *, int) override { return {}; }
};

// Reports a single installed printer named Office, which is also the default.
class OnePrinter : public PrinterSystem
{
public:
    QStringList installedPrinters() const override { return {QStringLiteral("Office")}; }
    QString defaultPrinter() const override { return QStringLiteral("Office"); }
};

// Points at the temporary folder that main owns for the whole run; main sets this pointer before
// prepareRecentFile reads it.
QTemporaryDir *g_dir = nullptr;

// A calendar file with text in all 42 cells, listed as the most recent file.
void prepareRecentFile()
{
    const QString file = g_dir->path() + QStringLiteral("/full.QLF");
    TCalendarPanel page;
    page.ResetToDefaultStyle();
    ApplyDesignerStyle(page, PageRole::MainWindow);
    // Each cell gets one line of Arial 10-point text with its own number, so every cell of the
    // page that opens has text to lay out.
    for (int i = 1; i <= 42; ++i) {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat f;
        f.setFontFamilies({QStringLiteral("Arial")});
        f.setFontPointSize(10);
        c.insertText(QStringLiteral("Cell %1: meeting at ten, lunch with the team").arg(i), f);
        page.CellStorage(i).assign(doc);
    }
    page.SaveToCalendarFile(file);
    IniFile ini(SettingsFileName());
    // The F0 entry under MRU makes this file the most recent one, which is the file the start-up
    // benchmark expects the window to have opened.
    ini.writeString(QStringLiteral("MRU"), QStringLiteral("F0"), file);
}

void BM_StartupToFirstPaintedPage(benchmark::State &state)
{
    SilentDialogs dialogs;
    OnePrinter printers;
    // The timed part is construction, FormActivate, composing and one repaint. The file-name check
    // and close run while timing is paused, but w is destroyed at the end of the loop body, after
    // ResumeTiming, so its destruction is timed as well.
    for (auto _ : state) {
        TCalendarMain w(dialogs, printers);
        w.FormActivate();
        w.pageWidget()->ensureComposed();
        w.pageWidget()->repaint();
        // Keeps the file-name call from being dropped as unused.
        benchmark::DoNotOptimize(w.FileName());
        state.PauseTiming();
        // An empty name means start-up did not load the recent file, so the timing would not
        // include laying out a full page.
        if (w.FileName().isEmpty())
            state.SkipWithError("the recent file did not open");
        w.SetModified(false);
        w.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstPaintedPage)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State &state)
{
    SilentDialogs dialogs;
    OnePrinter printers;
    TCalendarMain w(dialogs, printers);
    w.FormActivate();
    // With no page shown there is nothing to zoom, so the result is marked as an error.
    if (w.pageWidget()->isHidden())
        state.SkipWithError("no page shown");
    // The zoom moves back and forth between the limits: it zooms in until the magnification
    // reaches 100, then zooms out until it is 30 or below, then zooms in again.
    bool in = true;
    for (auto _ : state) {
        if (w.CalendarPanel().Magnification() >= 100)
            in = false;
        else if (w.CalendarPanel().Magnification() <= 30)
            in = true;
        in ? w.ZoomPlusButtonClick() : w.ZoomMinusButtonClick();
        // Composing the page is the paint's cost; repaint copies it to the screen.
        w.pageWidget()->ensureComposed();
        w.pageWidget()->repaint();
    }
    w.SetModified(false);
    w.close();
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

void BM_ClickCellShowsEditor(benchmark::State &state)
{
    SilentDialogs dialogs;
    OnePrinter printers;
    TCalendarMain w(dialogs, printers);
    w.FormActivate();
    w.pageWidget()->ensureComposed();
    // Cell numbers start at 1, which is why the index is cell - 1. Alternating between 8 and 30
    // makes each click land on a cell other than the one being edited.
    int cell = 8;
    for (auto _ : state) {
        const TRect r =
            w.CalendarPanel().MainAttributes().Cells[static_cast<size_t>(cell - 1)].Rect;
        // Clicks the centre of the cell's rectangle. For example, Left 10 and Right 110 give x =
        // 60.
        QTest::mouseClick(w.pageWidget(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
        w.editor()->repaint();
        if (!w.editor()->isVisible())
            state.SkipWithError("no editor");
        // Switches to the other cell for the next round, so the next click moves the editor and
        // commits this cell.
        cell = cell == 8 ? 30 : 8;
        // Committing the previous cell repaints the page; count that too, as
        // the user waits for it.
        w.pageWidget()->ensureComposed();
        w.pageWidget()->repaint();
    }
    w.SetModified(false);
    w.close();
}
BENCHMARK(BM_ClickCellShowsEditor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Keeps any platform the caller chose; otherwise the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    // The locale, pixel density and today's date are fixed so that every run lays out the same
    // page.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetScreenPixelsPerInch(96);
    SetCurrentDate(QDate(1997, 12, 10));
    SetSettingsFileBaseName(QStringLiteral("QL.ini"));
    SetMainWindowClassName(QStringLiteral("TCalendarMain"));
    // Both the program folder and the user folder sit inside this temporary folder, which
    // QTemporaryDir removes when dir goes out of scope at the end of main.
    QTemporaryDir dir;
    g_dir = &dir;
    SetProgramFolders(
        ProgramFolders(dir.path() + QLatin1Char('/'), dir.path() + QStringLiteral("/user/")));
    // Runs only after g_dir and the folders are set, because it writes into that folder and into
    // the settings file.
    prepareRecentFile();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
