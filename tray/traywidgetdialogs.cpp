/*
 * Opens the splash form as the About box, centred by CenterForm, and runs it.
 */
#include "traywidgetdialogs.h"

#include "centerform.h"
#include "splashform.h"

namespace ql {

void TrayWidgetDialogs::about(QWidget *parent)
{
    TSplashform box(parent);
    CenterForm(&box);
    run(box);
}

} // namespace ql
