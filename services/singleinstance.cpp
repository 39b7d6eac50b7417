#include "singleinstance.h"

#include "messageboxes.h"
#include "singleinstancebus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

namespace ql {

namespace {

// How long a second copy keeps trying to reach the first, which may have
// taken the guard a moment ago and not be listening yet.
constexpr int kConnectTimeoutMs = 5000;
// An absolute path of PATH_MAX bytes, percent-encoded, fits with room to spare.
constexpr qint64 kMaxMessageBytes = 16384;

const QString kObjectPath = QStringLiteral("/SingleInstance");
const QString kInterface = QStringLiteral("io.github.quillon.SingleInstance");
const QByteArray kActivateLine = QByteArrayLiteral("activate\n");
const QByteArray kOpenPrefix = QByteArrayLiteral("open ");
const QByteArray kAnswerLine = QByteArrayLiteral("ok\n");

QString runtimeFolder()
{
    QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QFileInfo(xdg).isDir() && QFileInfo(xdg).isWritable())
        return xdg;
    return QDir::tempPath();
}

QString safeName(const QString &key)
{
    QString name;
    for (const QChar c : key)
        name += (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.') ? c : QChar(u'_');
    return name;
}

QByteArray requestLine(const QString &path)
{
    if (path.isEmpty())
        return kActivateLine;
    return kOpenPrefix + path.toUtf8().toPercentEncoding() + '\n';
}

} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_key(safeName(key))
{
    m_socketPath = runtimeFolder() + u'/' + m_key + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
    if (m_onBus && m_primary) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.unregisterService(busName(m_key));
        bus.unregisterObject(kObjectPath);
    }
}

QString SingleInstance::defaultKey()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName() + u'-' +
           QString::number(::getuid());
}

QString SingleInstance::busName(const QString &key)
{
    // Each element of a bus name is letters, digits and '_' (a '-' is allowed
    // but discouraged), and does not start with a digit.
    QString element;
    for (const QChar c : key)
        element += (c.isDigit() || (c.isLetter() && c.unicode() < 128)) ? c : QChar(u'_');
    if (element.isEmpty() || element.front().isDigit())
        element.prepend(u'_');
    return QStringLiteral("io.github.quillon.instance.") + element;
}

QString SingleInstance::unresponsiveMessage(const QString &programTitle)
{
    return programTitle +
           QStringLiteral(" is already running but does not answer. Wait a moment and try "
                          "again, or end the running copy.");
}

void SingleInstance::reportUnresponsive(const QString &programTitle)
{
    const QString message = unresponsiveMessage(programTitle);
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    std::fprintf(stderr, "%s: %s\n", qPrintable(program), qPrintable(message));
    ErrorBox(message, programTitle);
}

SingleInstance::Start SingleInstance::start(const QString &path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        return startOnBus(bus, path);
    return startOnSocket(path);
}

SingleInstance::Start SingleInstance::startOnBus(QDBusConnection &bus, const QString &path)
{
    const QString name = busName(m_key);
    // The object is in place before the name is taken, so no call can find
    // the name without it.
    auto *object = new SingleInstanceBusObject(*this);
    if (!bus.registerObject(kObjectPath, object, QDBusConnection::ExportAllInvokables)) {
        delete object;
        return startOnSocket(path);
    }
    const QDeadlineTimer deadline(kConnectTimeoutMs);
    while (true) {
        if (bus.registerService(name)) {
            m_onBus = true;
            m_primary = true;
            return Start::Primary;
        }
        QDBusMessage call = QDBusMessage::createMethodCall(
            name, kObjectPath, kInterface,
            path.isEmpty() ? QStringLiteral("Activate") : QStringLiteral("Open"));
        if (!path.isEmpty())
            call << path;
        // BlockWithGui keeps this thread's own events flowing while it waits.
        const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, m_answerTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage)
            break;
        const QDBusError::ErrorType error = QDBusError(reply).type();
        // The owner ended between our two steps: the name is free again.
        if (error == QDBusError::ServiceUnknown) {
            if (deadline.hasExpired()) {
                // The bus lets nobody own the name: run unguarded.
                bus.unregisterObject(kObjectPath);
                delete object;
                return Start::Primary;
            }
            QThread::msleep(50);
            continue;
        }
        bus.unregisterObject(kObjectPath);
        delete object;
        return Start::Unresponsive;
    }
    bus.unregisterObject(kObjectPath);
    delete object;
    return Start::Forwarded;
}

SingleInstance::Start SingleInstance::startOnSocket(const QString &path)
{
    m_lock = std::make_unique<QLockFile>(runtimeFolder() + u'/' + m_key + QStringLiteral(".lock"));
    // Never stale by age: only a lock whose process is gone is taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        // A socket file left by a copy that crashed would make listen() fail.
        // (With UserAccessOption Qt binds in a private folder and renames the
        // socket over the path, which replaces it anyway.)
        QLocalServer::removeServer(m_socketPath);
        m_server = new QLocalServer(this);
        m_server->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
        m_server->listen(m_socketPath); // unreachable if this fails, but still the only copy
        m_primary = true;
        return Start::Primary;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_lock.reset();
        return Start::Primary;
    }

    const QByteArray request = requestLine(path);
    const QDeadlineTimer deadline(kConnectTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(500)) {
            socket.write(request);
            // A hung copy's socket still accepts connections (the system
            // queues them); only the answer shows that it took the request.
            const QDeadlineTimer answer(m_answerTimeoutMs);
            while (!socket.canReadLine() && !answer.hasExpired() &&
                   socket.waitForReadyRead(static_cast<int>(answer.remainingTime()))) {
            }
            const bool answered = socket.canReadLine() && socket.readLine() == kAnswerLine;
            return answered ? Start::Forwarded : Start::Unresponsive;
        }
        QThread::msleep(50);
    }
    // The lock's owner is alive but never listened.
    return Start::Unresponsive;
}

void SingleInstance::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() < kMaxMessageBytes)
                return;
            const QByteArray line = socket->readLine(kMaxMessageBytes);
            const bool activate = line == kActivateLine;
            const bool open = line.startsWith(kOpenPrefix) && line.endsWith('\n') &&
                              line.size() > kOpenPrefix.size() + 1;
            if (activate || open)
                socket->write(kAnswerLine);
            // Leaves once the answer is written.
            socket->disconnectFromServer();
            if (activate)
                handleLater(QString());
            else if (open)
                handleLater(QString::fromUtf8(QByteArray::fromPercentEncoding(
                    line.mid(kOpenPrefix.size(), line.size() - kOpenPrefix.size() - 1))));
        });
    }
}

void SingleInstance::handleLater(const QString &path)
{
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (path.isEmpty())
                emit activationRequested();
            else
                emit openRequested(path);
        },
        Qt::QueuedConnection);
}

void SingleInstance::bringToFront(QWidget *window)
{
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace ql
