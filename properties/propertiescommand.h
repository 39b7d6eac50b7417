#pragma once

#include "propertiesoptions.h"

class QWidget;

namespace ql {

class PropertiesPrompts;
class TCalendarPanel;

// The Properties command's part in between: runs TCalendarProperties on a
// copy of example's settings at example's zoom; afterwards example has the
// zoom the user left, and on OK (true) the dialog's settings.
bool RunCalendarProperties(QWidget *parent, TCalendarPanel &example,
                           const PropertiesOptions &options, PropertiesPrompts *prompts = nullptr);

} // namespace ql
