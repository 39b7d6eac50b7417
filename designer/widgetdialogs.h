#pragma once

#include "designerdialogs.h"
#include "widgetprompts.h"

namespace ql {

// The real dialogs the designer owns: the shared prompts and the print
// dialogs. The properties dialog, the About box and the page fonts' dialog
// (which keeps a page's colour references the way the properties dialog does)
// come from the properties library; the program fills them in
// (PropertiesDialogs), so this class stays abstract.
class WidgetDialogs : public DesignerDialogs, public WidgetPrompts
{
public:
    bool print(QWidget *parent, QPrinter &printer) override;
    bool printSetup(QWidget *parent, QPrinter &printer) override;
    std::optional<PdfExportChoice> exportPdf(QWidget *parent, int layout) override;
    PdfPageProgress exportProgress(QWidget *parent, int pages) override;
};

} // namespace ql
