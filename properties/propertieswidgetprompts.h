#pragma once

#include "propertiesprompts.h"
#include "widgetprompts.h"

namespace ql {

// The real prompts of the properties dialog: the shared ones and the start
// time dialog.
class PropertiesWidgetPrompts : public PropertiesPrompts, public WidgetPrompts
{
public:
    std::optional<QTime> chooseTime(QWidget *parent, const QTime &initial) override;
};

} // namespace ql
