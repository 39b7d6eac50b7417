/*
 * Provides the designer's properties dialog, the page fonts' chooser and the About box, each built
 * and run modally on demand.
 */
#include "propertiesdialogs.h"

#include "aboutbox.h"
#include "calendarproperties.h"
#include "centerform.h"
#include "propertieswidgetprompts.h"

#include <QPushButton>

namespace ql {

bool RunCalendarProperties(QWidget *parent, TCalendarPanel &example,
                           const PropertiesOptions &options, PropertiesPrompts *prompts)
{
    // The dialog works on its own copy of the page; example changes only after the dialog closes.
    TCalendarProperties dialog(parent, prompts);
    TCalendarPanel &working = dialog.ExampleCalendar();
    working.SetMagnification(example.Magnification());
    dialog.SetApplyDefaultStyle(options.ApplyDefaultStyle);
    dialog.SetWarnOnLayoutChange(options.WarnOnLayoutChange);
    dialog.SetInitialLayoutClass(options.InitialLayoutClass);
    working.AssignSettings(example);
    CenterForm(&dialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The zoom comes back even when the dialog is cancelled; the other settings only on OK.
    example.SetMagnification(working.Magnification());
    if (ok)
        example.AssignSettings(working);
    return ok;
}

bool PropertiesDialogs::runProperties(QWidget *parent, TCalendarPanel &example,
                                      const PropertiesOptions &options)
{
    // No prompts object is passed, so the dialog is run with the null default.
    return RunCalendarProperties(parent, example, options);
}

std::optional<CalFont> PropertiesDialogs::chooseFont(QWidget *parent, const CalFont &initial)
{
    // Each call builds a fresh prompts object and lets it show the font dialog.
    PropertiesWidgetPrompts prompts;
    return prompts.chooseFont(parent, initial);
}

void PropertiesDialogs::about(QWidget *parent)
{
    TAboutBox box(parent);
    CenterForm(&box);
    // The OK button is made visible before the box is shown.
    box.okButton()->setVisible(true);
    box.exec();
}

} // namespace ql
