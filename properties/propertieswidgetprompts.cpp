/*
 * Answers the start time prompt with the set-time dialog, centred and seeded with the current
 * time; any result but OK counts as cancelled.
 */
#include "propertieswidgetprompts.h"

#include "centerform.h"
#include "settimedialog.h"

namespace ql {

std::optional<QTime> PropertiesWidgetPrompts::chooseTime(QWidget *parent, const QTime &initial)
{
    TSetTimeDialog dialog(parent);
    dialog.SetTime(initial);
    CenterForm(&dialog);
    if (run(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Time();
}

} // namespace ql
