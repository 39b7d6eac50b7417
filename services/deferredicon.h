#pragma once

#include <QIcon>
#include <functional>

namespace ql {

// An icon made by `make` the first time anything asks for its pictures or
// sizes, for icons that cost more to make than a window can afford before its
// first frame and may never be shown. Copies share the one made.
QIcon DeferredIcon(std::function<QIcon()> make);

} // namespace ql
