#pragma once

#include "prompts.h"
#include "traypreferences.h"

namespace ql {

// The tray window's prompts: the shared ones and its About box. The window
// asks through this class so that tests can answer without a dialog ever
// blocking them.
class TrayDialogs : public virtual Prompts
{
public:
    virtual void about(QWidget *parent) = 0;
};

// The calendar font as the font-and-colour dialog shows it (the grid's sizes
// are fixed, so the size shown is only a sample), and the dialog's answer as
// the calendar font.
FontAndColor ToFontAndColor(const CalendarFontChoice &font);
CalendarFontChoice ToCalendarFontChoice(const FontAndColor &answer);

} // namespace ql
