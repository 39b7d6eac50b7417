/*
 * Runs the properties dialog on a working copy of example's settings and copies the result back on
 * OK, with the zoom copied back either way.
 */
#include "propertiescommand.h"

#include "calendarproperties.h"
#include "centerform.h"

namespace ql {

bool RunCalendarProperties(QWidget *parent, TCalendarPanel &example,
                           const PropertiesOptions &options, PropertiesPrompts *prompts)
{
    TCalendarProperties dialog(parent, prompts);
    TCalendarPanel &working = dialog.ExampleCalendar();
    // The zoom is set on the working copy before its settings are assigned.
    working.SetMagnification(example.Magnification());
    dialog.SetApplyDefaultStyle(options.ApplyDefaultStyle);
    dialog.SetWarnOnLayoutChange(options.WarnOnLayoutChange);
    dialog.SetInitialLayoutClass(options.InitialLayoutClass);
    working.AssignSettings(example);
    CenterForm(&dialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The zoom is copied back even on Cancel, so the user's zoom change survives a cancelled
    // dialog.
    example.SetMagnification(working.Magnification());
    if (ok)
        example.AssignSettings(working);
    return ok;
}

} // namespace ql
