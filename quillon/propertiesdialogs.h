#pragma once

#include "widgetdialogs.h"

namespace ql {

// The designer's dialogs as the program ships them: the designer's own file,
// message and print dialogs, with the properties library's Calendar
// Properties dialog, About box and font dialog filled in. Joining the two
// window libraries here keeps either from linking the other.
class PropertiesDialogs : public WidgetDialogs
{
public:
    bool runProperties(QWidget *parent, TCalendarPanel &example,
                       const PropertiesOptions &options) override;
    void about(QWidget *parent) override;
    // The page fonts' dialog, also for the default editor font.
    std::optional<CalFont> chooseFont(QWidget *parent, const CalFont &initial) override;
};

} // namespace ql
