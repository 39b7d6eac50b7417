#pragma once

#include <QString>

class QPainter;
class QPrinter;

namespace ql {

class PrinterSystem;

// The printer printing goes to: the current one when it is installed,
// otherwise the system's default; empty when there is neither.
QString UsablePrinter(const PrinterSystem &system, const QString &currentPrinter);

// Default printer check: true when the printer names an installed printer,
// after selecting the system's default on it when it names none.
bool DefaultPrinterCheck(QPrinter &printer, const PrinterSystem &system);
bool DefaultPrinterCheck(QPrinter &printer);

// Points printer at somewhere to print, which there always is: the current
// printer when it is installed, otherwise the system's default, otherwise
// (no print queue at all, or none chosen) a PDF file, which Qt writes
// without any printing system; the print dialog still offers every queue.
// True when a print queue was chosen, false when printing goes to a file.
bool ChoosePrinter(QPrinter &printer, const PrinterSystem &system);

// The printer's paper by the system's paper codes.
enum PrinterPaperCode
{
    dmPaperLetter = 1,
    dmPaperA4 = 9
};
// The paper code of a page's PaperSize setting (0 Letter, anything else A4).
int PaperSizeCode(int pagePaperSize);
// Gives the printer Letter or A4 paper; false (printer unchanged) for any other code.
bool SetPrinterPaperSize(QPrinter &printer, int paperSizeCode);

// Keeps the point size of the painter's font and resolves it for the
// painter's device, so its pixel height matches the printer's resolution.
void PrinterFontResolution(QPainter &painter);

} // namespace ql
