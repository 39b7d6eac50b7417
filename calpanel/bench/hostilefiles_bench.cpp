// Hostile and heavy calendar files: the time to load each kind (and to save
// and load the largest page the program writes), and RTF reading of 5k,
// 10k and 20k runs in one paragraph, which must grow linearly, and the cost
// of control words alone (known and unknown ones, in text and in skipped
// destinations), which must not depend on how many words the reader knows.
//
// Peak memory is not something Google Benchmark reports: run
//   hostilefiles_bench --write DIR
// to write every kind as DIR/KIND.qlf, then measure loading and exporting
// each with /usr/bin/time -v quillon-export DIR/KIND.qlf -o out.pdf.
#include "calendarpanel.h"
#include "celllimits.h"
#include "cellstorage.h"
#include "error.h"
#include "hostilefiles.h"
#include "rtfreader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <cstring>
#include <map>

using namespace ql;
using namespace hostile;

namespace {

// A page at its limits: every cell with its share of the picture budget
// and about 12,000 characters of runs in changing formats.
void fillLargestPage(TCalendarPanel &page)
{
    // Each cell's picture is a 3000 x 2000 size passed through fitPicture against one 42nd of the
    // page's picture pixel budget, so that together the 42 cells use the whole budget.
    const QSize share =
        CellLimits::fitPicture(QSize(3000, 2000), CellLimits::kPagePicturePixels / 42);
    QImage picture(share, QImage::Format_RGB32);
    picture.fill(qRgb(40, 90, 200));
    for (int cell = 1; cell <= 42; ++cell) {
        QTextDocument &doc = page.CellStorage(cell).document();
        QTextCursor c(&doc);
        // The edit block makes all of a cell's inserts a single undo step.
        c.beginEditBlock();
        for (int i = 0; i < 1000; ++i) {
            QTextCharFormat f;
            // Sizes cycle through 6 to 25 points every 20 runs, and the weight alternates every
            // run. The colour is 0x010203 times i % 50: for run 3 that is 0x030609.
            f.setFontPointSize(6 + i % 20);
            f.setFontWeight(i % 2 ? QFont::Bold : QFont::Normal);
            f.setForeground(QColor::fromRgb(static_cast<QRgb>(0x010203 * (i % 50))));
            c.insertText(QStringLiteral("run %1 text ").arg(i), f);
            // A new paragraph starts after every 40th run (runs 39, 79, …), which makes 25
            // paragraph breaks per cell.
            if (i % 40 == 39)
                c.insertBlock();
        }
        // The names run from "p1" to "p42", so each cell's document holds its own resource.
        const QString name = QStringLiteral("p%1").arg(cell);
        doc.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        QTextImageFormat image;
        image.setName(name);
        c.insertImage(image);
        c.endEditBlock();
    }
}

// The page is saved through the panel's own writer and read back as bytes. The file is read before
// the temporary directory is removed on return.
QByteArray largestPageFile()
{
    TCalendarPanel page;
    fillLargestPage(page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.qlf"));
    page.SaveToCalendarFile(path);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Every kind of hostile file, by name.
std::map<std::string, QByteArray> kinds()
{
    // The map is sorted by name, so both --write and the load benchmarks go through the kinds in
    // name order.
    std::map<std::string, QByteArray> out;
    out["rle-1-cell"] =
        calendarFile(rtf(pict("\\dibitmap0\\picwgoal1500\\pichgoal1500", rleDib(8000, 8000))), 1);
    out["rle-42-cells"] =
        calendarFile(rtf(pict("\\dibitmap0\\picwgoal1500\\pichgoal1500", rleDib(8000, 8000))), 42);
    out["rle-beyond-budget"] =
        calendarFile(pictures(pict("\\dibitmap0", rleDib(1000, 1000, 4000)), 4), 42);
    out["placeholders-42-cells"] = calendarFile(pictures(placeholderPicture(), 256), 42);
    out["metafile-huge-region"] = calendarFile(rtf(pict("\\wmetafile8", wmfHugeRegion())), 42);
    out["bitfields-41-byte-header"] =
        calendarFile(rtf(pict("\\dibitmap0", bitfieldsDib(41, false))), 42);
    out["runs-20000-1-cell"] = calendarFile(alternatingBoldRuns(20000), 1);
    out["runs-5000-42-cells"] = calendarFile(alternatingBoldRuns(5000), 42);
    out["runs-at-limit-42-cells"] =
        calendarFile(alternatingBoldRuns(CellLimits::kMaxCharacters), 42);
    out["runs-at-page-budget-42-cells"] =
        calendarFile(alternatingBoldRuns(CellLimits::kPageRuns / 42), 42);
    out["pictures-100000"] = calendarFile(pictures(pict("\\dibitmap0", dib24(1, 1)), 100000), 1);
    out["paragraphs-1000000"] = calendarFile(paragraphs(1000000), 1);
    out["word-1.6MB"] = calendarFile(unbrokenWord(1600000), 1);
    out["paragraphs-at-limit-42-cells"] =
        calendarFile(paragraphs(CellLimits::kMaxParagraphs - 1), 42);
    out["characters-at-limit-42-cells"] = calendarFile(textAtLimit(8), 42);
    out["long-words-at-limit-42-cells"] =
        calendarFile(textAtLimit(CellLimits::kMaxUnbrokenRun), 42);
    // A 4000 x 4000 (16-megapixel) photo is encoded as PNG into memory. The lambda is invoked at
    // once, so the PNG work stays inside the entry that uses it.
    out["png-16-megapixels-8-per-cell"] = [] {
        QImage photo(4000, 4000, QImage::Format_RGB32);
        photo.fill(qRgb(20, 120, 30));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        return calendarFile(pictures(pict("\\pngblip", png), 8), 42);
    }();
    // The largest page is the program's own output. Its bytes also feed BM_PaintLargestPage600Dpi.
    out["largest-page"] = largestPageFile();
    return out;
}

const std::map<std::string, QByteArray> &allKinds()
{
    // The function-local static builds every file once, on the first call. main makes that call
    // before any benchmark runs, so building is never timed.
    static const std::map<std::string, QByteArray> k = kinds();
    return k;
}

void BM_LoadHostile(benchmark::State &state, const std::string &kind)
{
    // at() throws when the name is missing. Every name registered in main comes from this same
    // map.
    const QByteArray &file = allKinds().at(kind);
    bool refused = false;
    for (auto _ : state) {
        // A new panel for each pass means every load starts from a freshly made page, not from the
        // previous pass's result.
        TCalendarPanel page;
        try {
            // A load that throws Error counts as refused. The flag records whether any pass was
            // refused.
            page.LoadCalendarData(file);
        } catch (const Error &) {
            refused = true;
        }
    }
    // The size is in whole kilobytes by integer division: a 1500-byte file shows as "1 KB".
    state.SetLabel((refused ? "refused, " : "loaded, ") + std::to_string(file.size() / 1024) +
                   " KB");
}

void BM_ReadAlternatingRuns(benchmark::State &state)
{
    // The RTF text is built outside the loop, so only reading it is timed.
    const QByteArray rtfText = alternatingBoldRuns(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtfText, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    // SetComplexityN passes the run count, so Complexity() in the registration can fit how the
    // time grows with it.
    state.SetComplexityN(state.range(0));
}

void BM_ReadPictures(benchmark::State &state)
{
    const QByteArray rtfText =
        pictures(pict("\\dibitmap0", dib24(4, 4)), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtfText, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetComplexityN(state.range(0));
}

// Words that change nothing visible, so the time is the reader's dispatch:
// formatting words that take effect, unknown words, a picture word in text
// (ignored there) and a skipped destination full of words.
QByteArray controlWords(int groups)
{
    // Reserving group size times count up front avoids growing the buffer while appending.
    QByteArray body;
    const QByteArray group = "{\\b\\i0\\ulnone\\fs24\\cf0\\qc\\unknownword\\picw10\\plain"
                             "{\\*\\generator\\par\\b\\fs20\\ansicpg1252}x }";
    body.reserve(group.size() * groups);
    for (int i = 0; i < groups; ++i)
        body += group;
    return rtf(body);
}

void BM_ReadControlWords(benchmark::State &state)
{
    // The argument is the number of groups, and that count is what Complexity() fits against.
    const QByteArray rtfText = controlWords(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QTextDocument doc;
        RtfReader::read(rtfText, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetComplexityN(state.range(0));
}

void BM_SaveLargestPage(benchmark::State &state)
{
    TCalendarPanel page;
    fillLargestPage(page);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.qlf"));
    for (auto _ : state)
        page.SaveToCalendarFile(path);
    // The label gives the size of the file left by the last save.
    state.SetLabel(std::to_string(QFileInfo(path).size() / 1024) + " KB");
}

void BM_WriteRtfOfLargestPage(benchmark::State &state)
{
    TCalendarPanel page;
    fillLargestPage(page);
    for (auto _ : state) {
        // A single budget is shared through a pointer by all 42 cells in turn. It is reset to the
        // full page picture budget at the start of each pass, so every pass starts alike.
        qint64 budget = CellLimits::kPagePicturePixels;
        for (int cell = 1; cell <= 42; ++cell)
            benchmark::DoNotOptimize(page.CellStorage(cell).toRtf(&budget).size());
    }
}

void BM_PaintLargestPage600Dpi(benchmark::State &state)
{
    TCalendarPanel page;
    // The page is loaded from the saved bytes, so what gets painted is what the reader produced
    // from the largest file. It is laid out before painting.
    page.LoadCalendarData(allKinds().at("largest-page"));
    page.LayoutPage(false);
    // The 96-dpi page size is scaled to 600 dpi the same way as in the calendar panel benchmark.
    QImage img(page.PageWidth() * 600 / 96, page.PageHeight() * 600 / 96, QImage::Format_RGB32);
    const PageScale scale = TCalendarPanel::PrinterScale(600, 600, 0, 0);
    for (auto _ : state) {
        img.fill(Qt::white);
        QPainter p(&img);
        page.DrawPageScaled(p, scale, page.StartTime());
    }
}

int writeKinds(const QString &dirName)
{
    // The directory and any missing parents are created first.
    QDir().mkpath(dirName);
    for (const auto &[name, bytes] : allKinds()) {
        QFile f(QDir(dirName).filePath(QString::fromStdString(name) + QStringLiteral(".qlf")));
        // Writing stops with 1 at the first file that can't be opened or isn't written in full. 0
        // means every kind was written.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}

} // namespace

// Reading is measured at 5k, 10k and 20k runs so that Complexity() can check the growth is linear.
BENCHMARK(BM_ReadAlternatingRuns)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_ReadPictures)
    ->Arg(64)
    ->Arg(128)
    ->Arg(256)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
// The group count doubles from 2000 to 4000 to 8000, so a time that stays linear shows that
// dispatch cost doesn't depend on which words are read.
BENCHMARK(BM_ReadControlWords)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_WriteRtfOfLargestPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveLargestPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintLargestPage600Dpi)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    SetScreenPixelsPerInch(96);
    // With exactly "--write DIR" the program writes the files and exits without running any
    // benchmark.
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0)
        return writeKinds(QString::fromLocal8Bit(argv[2]));
    // One load benchmark is registered per kind at run time, named "BM_LoadHostile/" plus the
    // kind's name, because the kinds exist only as data. This call also builds every file before
    // timing starts.
    for (const auto &entry : allKinds())
        benchmark::RegisterBenchmark(("BM_LoadHostile/" + entry.first).c_str(), BM_LoadHostile,
                                     entry.first)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
