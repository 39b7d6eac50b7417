/*
 * Keeps the page's colour reference in step with the swatch: the swatch shows it, and each
 * confirmed pick stores it and raises ColorChange.
 */
#include "colorbutton.h"

namespace ql {

TColorButton::TColorButton(Prompts &prompts, QWidget *parent) : ColorSwatchButton(prompts, parent)
{
    setColor(ToQColor(m_color));
    connect(this, &ColorSwatchButton::colorChosen, this, [this](const QColor &color) {
        m_color = ColorFromQColor(color);
        emit ColorChange(m_color);
    });
}

void TColorButton::SetColor(TColor color)
{
    m_color = color;
    setColor(ToQColor(color));
}

} // namespace ql
