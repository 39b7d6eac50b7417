// Loads any bytes as a whole calendar file, the 42 cells included, and
// prints the page to a PDF writer at 600 dots per inch the way the exporter
// and the print command do. So the per-file budgets of the reader and the
// printing arithmetic (fonts, margins and pictures scaled to the printer)
// are fuzzed together. A rejected file must throw ql::Error.
#include "calendarpanel.h"
#include "error.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication app(*argc, *argv);
    ql::SetScreenPixelsPerInch(96);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    constexpr int kResolution = 600;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    ql::TCalendarPanel page;
    try {
        page.LoadCalendarData(bytes);
    } catch (const ql::Error &) {
        return 0;
    }
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    const QPageSize paper(PaperPageSizeId(page.Paper()));
    const auto orientation = page.CalendarOrientation() == ql::coPortrait ? QPageLayout::Portrait
                                                                          : QPageLayout::Landscape;
    writer.setPageLayout(QPageLayout(paper, orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    if (!painter.isActive())
        std::abort();
    page.PrintPage(painter, ql::PrinterMetrics{kResolution, kResolution, 0, 0});
    painter.end();
    return 0;
}
