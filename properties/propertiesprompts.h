#pragma once

#include "caltypes.h"
#include "prompts.h"

#include <QTime>
#include <optional>

class QWidget;

namespace ql {

// The prompts of the properties dialog: the shared ones, and the two that
// only the designer has, the page fonts' dialog and the day planner's start
// time.
class PropertiesPrompts : public virtual Prompts
{
public:
    // A page font: face, size, style and colour; nothing when cancelled.
    // The font-and-colour dialog; a face or colour the user did not change
    // comes back exactly as it was (a system colour stays one).
    virtual std::optional<CalFont> chooseFont(QWidget *parent, const CalFont &initial);
    // The day planner start time dialog; nothing when cancelled.
    virtual std::optional<QTime> chooseTime(QWidget *parent, const QTime &initial) = 0;
};

// A page font as the font-and-colour dialog shows it, and the dialog's answer
// as a page font: what the answer leaves as it was shown keeps the page
// font's own value.
FontAndColor ToFontAndColor(const CalFont &font);
CalFont ToCalFont(const FontAndColor &answer, const CalFont &initial);

} // namespace ql
