#pragma once

#include "traydialogs.h"
#include "widgetprompts.h"

namespace ql {

// The tray window's real prompts, modal to that window only, so that the tray icon's menu
// (Show Calendar, Exit) keeps working while one is open.
class TrayWidgetDialogs : public TrayDialogs, public WidgetPrompts
{
public:
    TrayWidgetDialogs() : WidgetPrompts(Modality::Window) {}

    void about(QWidget *parent) override;
};

} // namespace ql
