#pragma once

#include "designerdialogs.h"
#include "widgetprompts.h"

namespace ql {

// The real dialogs: the shared prompts and, until the full properties dialog
// lands, the stand-in one. The page fonts' dialog keeps a page's colour
// references the way the properties dialog does, so it comes with that
// library (PropertiesDialogs).
class WidgetDialogs : public DesignerDialogs, public WidgetPrompts
{
public:
    bool runProperties(QWidget *parent, TCalendarPanel &example,
                       const PropertiesOptions &options) override;
    void about(QWidget *parent) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    bool printSetup(QWidget *parent, QPrinter &printer) override;
};

} // namespace ql
