#include "colorswatchbutton.h"

#include "prompts.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace ql {

ColorSwatchButton::ColorSwatchButton(Prompts &prompts, QWidget *parent)
    : QToolButton(parent), m_prompts(prompts)
{
    setFixedSize(40, 22);
    connect(this, &QToolButton::clicked, this, &ColorSwatchButton::choose);
}

void ColorSwatchButton::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void ColorSwatchButton::choose()
{
    const std::optional<QColor> chosen =
        m_prompts.chooseColor(this, m_color, m_title, m_customColors);
    if (!chosen)
        return;
    setColor(*chosen);
    emit colorChosen(m_color);
}

void ColorSwatchButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    p.drawComplexControl(QStyle::CC_ToolButton, option);
    // The swatch inside the bevel; a disabled button shows a greyed swatch so
    // it does not look like a colour in use.
    const QRect swatch = rect().adjusted(5, 5, -6, -6);
    p.setPen(isEnabled() ? Qt::black : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.setBrush(isEnabled() ? m_color : palette().color(QPalette::Disabled, QPalette::Button));
    p.drawRect(swatch);
}

} // namespace ql
