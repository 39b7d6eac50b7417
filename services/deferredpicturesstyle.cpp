#include "deferredpicturesstyle.h"

#include "deferredicon.h"

#include <QPointer>
#include <QStyleOption>

namespace ql {

QIcon DeferredPicturesStyle::standardIcon(StandardPixmap picture, const QStyleOption *option,
                                          const QWidget *widget) const
{
    if (picture != SP_ToolBarHorizontalExtensionButton &&
        picture != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(picture, option, widget);
    // The picture depends on the option's direction only; a copy of the
    // option is kept, as the button it came from may be gone when it is drawn.
    const bool hasOption = option != nullptr;
    QStyleOption kept;
    if (hasOption)
        kept = *option;
    return DeferredIcon([style = QPointer<QStyle>(baseStyle()), picture, kept, hasOption] {
        return style ? style->standardIcon(picture, hasOption ? &kept : nullptr) : QIcon();
    });
}

} // namespace ql
