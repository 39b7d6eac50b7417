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
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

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

// The guard talks over a plain AF_UNIX stream socket watched by the event
// loop rather than through Qt's network library, which with the libraries it
// needs would be loaded and relocated at every start for a path that is only
// taken without a session bus.

// Closes the file descriptor it holds when it goes.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// False when path does not fit a socket address.
bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    if (encoded.isEmpty() || encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// A listening socket at path that only this user can connect to, or -1. It
// is bound in a private folder beside path, made the owner's alone and renamed
// over path, so nobody can connect before it is protected and a socket file
// left by a copy that crashed is replaced.
int listenAt(const QString &path)
{
    QByteArray folder = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
    if (::mkdtemp(folder.data()) == nullptr)
        return -1;
    const QString privatePath = QFile::decodeName(folder) + QStringLiteral("/socket");
    const QByteArray privateName = QFile::encodeName(privatePath);
    const QByteArray finalName = QFile::encodeName(path);
    sockaddr_un address{};
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    const bool listening =
        fd.get() >= 0 && socketAddress(privatePath, address) &&
        ::bind(fd.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
        ::chmod(privateName.constData(), S_IRUSR | S_IWUSR) == 0 &&
        ::listen(fd.get(), SOMAXCONN) == 0 &&
        ::rename(privateName.constData(), finalName.constData()) == 0;
    if (!listening)
        ::unlink(privateName.constData());
    ::rmdir(folder.constData());
    return listening ? fd.release() : -1;
}

// Sends all of data on a non-blocking socket within the deadline.
bool sendAll(int fd, const QByteArray &data, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n =
            ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            if (deadline.hasExpired() || ::poll(&ready, 1, int(deadline.remainingTime())) <= 0)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

// One connection to the first copy: reads the request line (at most
// kMaxMessageBytes), hands it to the guard, which answers "ok" to a request
// it takes, and ends the connection.
class SocketRequest : public QObject
{
public:
    SocketRequest(int fd, std::function<bool(const QByteArray &)> take, QObject *parent)
        : QObject(parent), m_fd(fd), m_take(std::move(take)),
          m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
    {
        connect(m_notifier, &QSocketNotifier::activated, this, &SocketRequest::readable);
    }

private:
    void readable()
    {
        char chunk[4096];
        bool ended = false;
        while (m_received.size() < kMaxMessageBytes && !m_received.contains('\n')) {
            const ssize_t n = ::recv(m_fd.get(), chunk, sizeof chunk, 0);
            if (n > 0) {
                m_received.append(chunk, n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                ended = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                break;
            }
        }
        const qsizetype end = m_received.indexOf('\n');
        if (end < 0 && m_received.size() < kMaxMessageBytes && !ended)
            return; // the rest of the line is still on its way
        const QByteArray line = m_received.left(end >= 0 ? std::min(end + 1, kMaxMessageBytes - 1)
                                                         : kMaxMessageBytes - 1);
        m_notifier->setEnabled(false);
        if (m_take(line))
            sendAll(m_fd.get(), kAnswerLine, QDeadlineTimer(1000));
        m_fd.reset();
        deleteLater();
    }

    FileDescriptor m_fd;
    std::function<bool(const QByteArray &)> m_take;
    QSocketNotifier *m_notifier;
    QByteArray m_received;
};

} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent), m_key(safeName(key))
{
    m_socketPath = runtimeFolder() + u'/' + m_key + QStringLiteral(".socket");
}

SingleInstance::~SingleInstance()
{
    if (m_serverFd >= 0) {
        delete m_serverNotifier;
        ::close(m_serverFd);
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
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
        // Unreachable if this fails, but still the only copy.
        m_serverFd = listenAt(m_socketPath);
        if (m_serverFd >= 0) {
            m_serverNotifier = new QSocketNotifier(m_serverFd, QSocketNotifier::Read, this);
            connect(m_serverNotifier, &QSocketNotifier::activated, this,
                    &SingleInstance::acceptConnection);
        }
        m_primary = true;
        return Start::Primary;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_lock.reset();
        return Start::Primary;
    }

    const QByteArray request = requestLine(path);
    sockaddr_un address{};
    const bool addressable = socketAddress(m_socketPath, address);
    const QDeadlineTimer deadline(kConnectTimeoutMs);
    while (addressable && !deadline.hasExpired()) {
        FileDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket.get() >= 0 &&
            ::connect(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) ==
                0) {
            // A hung copy's socket still accepts connections (the system
            // queues them); only the answer shows that it took the request.
            const QDeadlineTimer answer(m_answerTimeoutMs);
            if (!sendAll(socket.get(), request, answer))
                return Start::Unresponsive;
            QByteArray reply;
            while (!reply.contains('\n') && !answer.hasExpired()) {
                pollfd ready{socket.get(), POLLIN, 0};
                const int polled = ::poll(&ready, 1, int(answer.remainingTime()));
                if (polled < 0 && errno == EINTR)
                    continue;
                if (polled <= 0)
                    break;
                char chunk[64];
                const ssize_t n = ::recv(socket.get(), chunk, sizeof chunk, 0);
                if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                    continue;
                if (n <= 0)
                    break;
                reply.append(chunk, n);
            }
            const bool answered = reply.left(reply.indexOf('\n') + 1) == kAnswerLine;
            return answered ? Start::Forwarded : Start::Unresponsive;
        }
        QThread::msleep(50);
    }
    // The lock's owner is alive but never listened.
    return Start::Unresponsive;
}

void SingleInstance::acceptConnection()
{
    while (true) {
        const int fd = ::accept4(m_serverFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // none left waiting
        }
        new SocketRequest(
            fd, [this](const QByteArray &line) { return takeRequest(line); }, this);
    }
}

bool SingleInstance::takeRequest(const QByteArray &line)
{
    const bool activate = line == kActivateLine;
    const bool open =
        line.startsWith(kOpenPrefix) && line.endsWith('\n') && line.size() > kOpenPrefix.size() + 1;
    if (activate)
        handleLater(QString());
    else if (open)
        handleLater(QString::fromUtf8(QByteArray::fromPercentEncoding(
            line.mid(kOpenPrefix.size(), line.size() - kOpenPrefix.size() - 1))));
    return activate || open;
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
