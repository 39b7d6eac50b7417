#pragma once

#include <QProxyStyle>

namespace ql {

// The platform style, but the picture of a toolbar's or menu bar's overflow
// button is made when the button is first drawn rather than with the bar:
// the platform style reads it from a file without naming its format, which
// loads every image format plug-in there is (and the libraries they need)
// before the first frame, and the button only shows when a bar does not fit.
class DeferredPicturesStyle : public QProxyStyle
{
public:
    DeferredPicturesStyle() = default;

    QIcon standardIcon(StandardPixmap picture, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace ql
