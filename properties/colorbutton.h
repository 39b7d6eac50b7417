#pragma once

#include "caltypes.h"
#include "colorswatchbutton.h"

namespace ql {

// The colour swatch of a page colour: holds the page's colour reference (a
// system colour stays one until the user picks another) and raises
// ColorChange when the user confirms a colour, also the colour it already
// had. Setting the colour from code raises nothing.
class TColorButton : public ColorSwatchButton
{
    Q_OBJECT

public:
    explicit TColorButton(Prompts &prompts, QWidget *parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // Whether the colour dialog lets the user define custom colours.
    void SetCustomColors(bool allowed) { setCustomColors(allowed); }

signals:
    void ColorChange(ql::TColor color);

private:
    TColor m_color = clWhite;
};

} // namespace ql
