/*
 * Fills in three of the designer's dialog hooks with the properties library's windows. Properties
 * runs the Calendar Properties command, the font choice goes through a fresh prompts object, and
 * About shows a centred modal box with its OK button visible.
 */
#include "propertiesdialogs.h"

#include "aboutbox.h"
#include "centerform.h"
#include "propertiescommand.h"
#include "propertieswidgetprompts.h"

#include <QPushButton>

namespace ql {

bool PropertiesDialogs::runProperties(QWidget *parent, TCalendarPanel &example,
                                      const PropertiesOptions &options)
{
    return RunCalendarProperties(parent, example, options);
}

std::optional<CalFont> PropertiesDialogs::chooseFont(QWidget *parent, const CalFont &initial)
{
    PropertiesWidgetPrompts prompts;
    return prompts.chooseFont(parent, initial);
}

void PropertiesDialogs::about(QWidget *parent)
{
    TAboutBox box(parent);
    CenterForm(&box);
    box.okButton()->setVisible(true);
    box.exec();
}

} // namespace ql
