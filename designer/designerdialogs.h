#pragma once

#include "caltypes.h"
#include "pdfexport.h"
#include "pdfexportchoice.h"
#include "prompts.h"
#include "propertiesoptions.h"

#include <QString>
#include <optional>

class QPrinter;
class QWidget;

namespace ql {

class TCalendarPanel;

// The prompts of the main window: the shared ones, and the windows only the
// designer has (page fonts, properties, About, printing). Tests answer them
// from a script instead of blocking on a real dialog.
class DesignerDialogs : public virtual Prompts
{
public:
    // The font dialog: face, size, style and colour; nothing when cancelled.
    virtual std::optional<CalFont> chooseFont(QWidget *parent, const CalFont &initial) = 0;
    // The properties dialog working on example, a copy of the page's
    // settings; true for OK. The example's magnification on return is the
    // one the user left it at.
    virtual bool runProperties(QWidget *parent, TCalendarPanel &example,
                               const PropertiesOptions &options) = 0;
    virtual void about(QWidget *parent) = 0;
    // The print dialog on printer; true when the user chose to print. The
    // user's choices (printer, copies, a PDF file) are left in printer.
    virtual bool print(QWidget *parent, QPrinter &printer) = 0;
    // The page setup dialog on printer; its choices are left in printer.
    // True for OK.
    virtual bool printSetup(QWidget *parent, QPrinter &printer) = 0;
    // The Export PDF dialog for a page of the layout; nothing when cancelled.
    virtual std::optional<PdfExportChoice> exportPdf(QWidget *parent, int layout) = 0;
    // A progress window for an export of `pages` pages, shown for as long as
    // the returned function lives; it returns false once the user cancelled.
    virtual PdfPageProgress exportProgress(QWidget *parent, int pages) = 0;
};

} // namespace ql
