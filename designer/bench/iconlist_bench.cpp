// Times filling the designer's icon list when a library is chosen: reading
// the file, drawing every icon at the system icon size into its row and
// painting the visible rows, on the real list widget under the offscreen
// platform.
#include "hostileiconlibrary.h"
#include "iconlibrary.h"
#include "iconlistbox.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void FillIconList(benchmark::State &state)
{
    const ql::IconLibrary &library =
        ql::ShippedIconLibraries().at(static_cast<int>(state.range(0)));
    const QString path = QDir(ql::IconLibraryFolder()).filePath(library.fileName);
    // The list as the main window sizes it: 55 pixels wide in a 378-pixel column.
    ql::IconListBox list;
    list.resize(55, 250);
    list.show();
    for (auto _ : state) {
        list.setFileName(path);
        list.viewport()->repaint();
        state.PauseTiming();
        // Start each round from an empty list, as choosing another library does.
        list.setFileName(QString());
        state.ResumeTiming();
    }
    list.setFileName(path);
    if (list.iconCount() <= 0)
        state.SkipWithError("the library is missing or holds no icons");
    state.SetLabel(library.fileName.toStdString() + ", " + std::to_string(list.iconCount()) +
                   " icons");
}
BENCHMARK(FillIconList)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Lists a hostile library from setFileName until the last row is done, with
// the event loop running as in the window. Besides the time to the end it
// reports the longest time the window went without handling events
// (longest_pause_ms): setFileName's first slice or any later one.
// Argument 1: 4,096 icons that list one damaged 900 KB picture 64 times;
// 256: 4,096 icons over 256 different damaged pictures, stopped by the budget.
void ListHostileLibrary(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.icl"));
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(hostileicons::library({4096, 64, static_cast<int>(state.range(0))}));
    out.close();
    ql::IconListBox list;
    list.resize(55, 250);
    list.show();
    double longestPause = 0;
    for (auto _ : state) {
        QElapsedTimer sinceLastEvent;
        QTimer tick;
        tick.setInterval(0);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestPause = qMax(longestPause, sinceLastEvent.nsecsElapsed() / 1e6);
            sinceLastEvent.restart();
        });
        sinceLastEvent.start();
        list.setFileName(path);
        tick.start();
        while (list.isListing())
            QCoreApplication::processEvents();
        longestPause = qMax(longestPause, sinceLastEvent.nsecsElapsed() / 1e6);
        state.PauseTiming();
        list.setFileName(QString());
        state.ResumeTiming();
    }
    state.counters["longest_pause_ms"] = longestPause;
}
BENCHMARK(ListHostileLibrary)->Arg(1)->Arg(256)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
