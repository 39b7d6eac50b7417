#pragma once

#include "deferredpicturesstyle.h"

namespace ql {

// The program's style (overflow pictures made when first drawn, see
// DeferredPicturesStyle) with its own tooltip delay: Qt reads the delay
// before a tooltip appears from the style, not from the application.
class TooltipDelayStyle : public DeferredPicturesStyle
{
public:
    explicit TooltipDelayStyle(int delayMs) : m_delayMs(delayMs) {}

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override
    {
        if (hint == QStyle::SH_ToolTip_WakeUpDelay)
            return m_delayMs;
        return DeferredPicturesStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_delayMs;
};

} // namespace ql
