#pragma once

#include <QProxyStyle>

namespace ql {

// The platform style with the program's own tooltip delay: Qt reads the
// delay before a tooltip appears from the style, not from the application.
//
// It also makes the picture of a toolbar's overflow button when the button
// is first drawn rather than with the toolbar: the style reads it from a
// file without naming its format, which loads every image format plug-in
// there is, and the button only shows when a toolbar does not fit.
class TooltipDelayStyle : public QProxyStyle
{
public:
    explicit TooltipDelayStyle(int delayMs) : m_delayMs(delayMs) {}

    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return m_delayMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_delayMs;
};

} // namespace ql
