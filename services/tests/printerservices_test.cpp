/*
 * Tests how printing picks where its output goes and how it sets up paper and fonts. FakePrinters
 * supplies a fixed list of installed printers and a default, so each UsablePrinter case controls
 * exactly what the printing system reports. ChoosePrinter is expected to switch a QPrinter to PDF
 * output when no printer is usable, and a PDF written through a QPainter shows that this output
 * works. The real SystemPrinters are checked the same way, but only on a machine without printers.
 * Paper-size codes and font resolution are tested on PDF output, so no print queue is needed.
 */
#include "printerservices.h"
#include "printersystem.h"
#include "systemprinters.h"

#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ql;

namespace {

// Reports the fixed lists it was built with, so each test case decides what the printing system
// answers.
class FakePrinters : public PrinterSystem
{
public:
    FakePrinters(QStringList installed, QString fallback)
        : m_installed(std::move(installed)), m_default(std::move(fallback))
    {
    }
    QStringList installedPrinters() const override { return m_installed; }
    QString defaultPrinter() const override { return m_default; }

private:
    QStringList m_installed;
    QString m_default;
};

TEST(PrinterChecks, WhichPrinterPrintingGoesTo)
{
    struct Case
    {
        const char *name;
        QStringList installed;
        QString fallback;
        QString current;
        // An empty result means no printer is usable and output goes to a PDF file.
        QString usable; // empty: a PDF file
    };
    // The cases show that a default counts only while it is installed, and that a current printer
    // is kept only while it is installed; otherwise the installed default takes over.
    const Case cases[] = {
        {"no printers", {}, "", "", ""},
        {"no printers, stale default", {}, "Laser", "Laser", ""},
        {"printers, no default, none selected", {"Laser", "Inkjet"}, "", "", ""},
        {"default that is not installed", {"Laser"}, "Gone", "", ""},
        {"default selected on demand", {"Laser", "Inkjet"}, "Inkjet", "", "Inkjet"},
        {"current printer kept", {"Laser", "Inkjet"}, "Inkjet", "Laser", "Laser"},
        {"current printer without a default", {"Laser"}, "", "Laser", "Laser"},
        {"removed current printer falls back", {"Inkjet"}, "Inkjet", "Laser", "Inkjet"},
    };
    for (const Case &c : cases) {
        // Labels any failure with the case's name, since all cases run in one test.
        SCOPED_TRACE(c.name);
        const FakePrinters printers(c.installed, c.fallback);
        EXPECT_EQ(UsablePrinter(printers, c.current), c.usable);
    }
}

// Without a print queue to print on, printing is not refused: it goes to a
// PDF file, which needs no printing system.
TEST(PrinterChecks, WithoutAUsablePrinterPrintingGoesToAPdfFile)
{
    QTemporaryDir dir;
    // Neither machine has a usable printer: the first has no printers at all, and the second has
    // one printer but no default and none selected.
    const FakePrinters machines[] = {FakePrinters({}, ""), FakePrinters({"Laser"}, "")};
    for (const FakePrinters &printers : machines) {
        QPrinter printer(QPrinter::HighResolution);
        EXPECT_FALSE(ChoosePrinter(printer, printers));
        EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
        // The test names a file itself so that painting has somewhere to write.
        printer.setOutputFileName(dir.filePath("page.pdf"));
        QPainter painter;
        ASSERT_TRUE(painter.begin(&printer));
        painter.drawText(100, 100, QStringLiteral("Calendar"));
        EXPECT_TRUE(painter.end());
        // A non-empty file shows that painting actually reached the PDF.
        EXPECT_GT(QFileInfo(dir.filePath("page.pdf")).size(), 0);
        QFile::remove(dir.filePath("page.pdf"));
    }
}

// On this machine: with no printer installed (a build server) the real
// printers send printing to a PDF file.
TEST(PrinterChecks, ThisMachineWithoutPrinters)
{
    // The outcome depends on the machine's own printers, so the test only runs where there are
    // none.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    QPrinter printer;
    EXPECT_FALSE(ChoosePrinter(printer, SystemPrinters()));
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
}

TEST(PrinterPaper, LetterAndA4ByTheirSystemCodes)
{
    EXPECT_EQ(PaperSizeCode(0), dmPaperLetter);
    EXPECT_EQ(PaperSizeCode(1), dmPaperA4);

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    ASSERT_TRUE(SetPrinterPaperSize(printer, dmPaperA4));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::A4);
    ASSERT_TRUE(SetPrinterPaperSize(printer, dmPaperLetter));
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
    // A refused code leaves the previous page size, Letter, in place.
    EXPECT_FALSE(SetPrinterPaperSize(printer, 5)); // legal: not a page size of ours
    EXPECT_EQ(printer.pageLayout().pageSize().id(), QPageSize::Letter);
}

TEST(PrinterFont, KeepsPointsAndTakesThePrintersResolution)
{
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("page.pdf"));
    // The resolution is set before the painter begins, so the painter uses 600 pixels per inch.
    printer.setResolution(600);
    QPainter painter(&printer);
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPointSize(12);
    painter.setFont(font);
    PrinterFontResolution(painter);
    EXPECT_EQ(painter.font().pointSize(), 12);
    // 12 points at 600 pixels per inch: 100 pixels.
    EXPECT_NEAR(painter.fontInfo().pixelSize(), 100, 1);
    painter.end();
}

} // namespace
