#pragma once

#include "singleinstance.h"

#include <QObject>
#include <QString>

namespace ql {

// What the first copy offers on the session bus, on the object
// /SingleInstance. Each call is answered as soon as it arrives; the guard
// acts on it from the event loop afterwards.
class SingleInstanceBusObject : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.quillon.SingleInstance")

public:
    explicit SingleInstanceBusObject(SingleInstance &guard) : QObject(&guard), m_guard(guard) {}

    Q_INVOKABLE void Activate() { m_guard.handleLater(QString()); }
    // An empty path only brings the window forward, as Activate does.
    Q_INVOKABLE void Open(const QString &path) { m_guard.handleLater(path); }

private:
    SingleInstance &m_guard;
};

} // namespace ql
