#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QDBusConnection;
class QLockFile;
class QSocketNotifier;
class QWidget;

namespace ql {

// Keeps a program to one running copy per desktop session.
//
// On a session bus the first copy owns the bus name
// "io.github.quillon.instance.<key>" and answers Activate() and Open(path)
// on the object /SingleInstance; a later copy of the same session finds the
// name taken and calls one of them. A second login of the same user has a
// bus of its own and so a copy of its own; a copy that crashed loses the name
// with its connection.
//
// Without a session bus (a plain console, some test runs) the guard is per
// user: the first copy takes a lock file and listens on a local socket, both
// named after the key and kept in the user's runtime folder
// ($XDG_RUNTIME_DIR, else the temporary folder). A later copy sends one line,
// "activate" or "open " and the path's UTF-8 percent-encoded (so no byte of
// it can end the line), and waits for the line "ok". A copy that crashed
// leaves both files behind: QLockFile sees that the process named in the lock
// is gone and takes it over, and the new socket replaces the old socket file.
// The socket is a plain AF_UNIX one watched from the event loop, only the
// owner may connect to it, and its requests are capped at 16 KiB.
//
// Either way the first copy answers at once and acts afterwards (from its
// event loop), so a question it asks while opening the file never keeps the
// second copy waiting. A second copy that gets no answer in time reports
// Unresponsive: the first copy is hung, and the user must be told rather
// than see nothing happen.
//
//   SingleInstance guard;
//   switch (guard.start(path)) { ... }     // before any window is shown
//   QObject::connect(&guard, &SingleInstance::activationRequested, &window,
//                    [&] { SingleInstance::bringToFront(&window); });
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Start
    {
        Primary,     // the only copy: it listens from now on
        Forwarded,   // another copy took the request; this one should end with 0
        Unresponsive // another copy holds the guard but did not answer
    };

    explicit SingleInstance(const QString &key = defaultKey(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // The executable's file name and the user id, e.g. "quillon-1000".
    static QString defaultKey();

    // How long a second copy waits for the first one's answer.
    void setAnswerTimeout(int milliseconds) { m_answerTimeoutMs = milliseconds; }

    // Takes the guard, or hands the request to the copy holding it: with an
    // empty path the running copy only comes forward, otherwise it opens
    // path (which should be absolute: the copies' working folders differ).
    // When the guard cannot be taken for any other reason (no bus and no
    // writable runtime folder) the program runs unguarded rather than not at
    // all, and the result is Primary.
    Start start(const QString &path = QString());
    bool isPrimary() const { return m_primary; }
    // True when the guard runs on the session bus rather than the socket.
    bool usesBus() const { return m_onBus; }

    // The bus name a key is owned under.
    static QString busName(const QString &key);

    // Shows, restores and raises a window that may be hidden or minimised.
    static void bringToFront(QWidget *window);

    // What the second copy says when the first does not answer: on standard
    // error, as "program: message", and in an error box titled programTitle.
    static QString unresponsiveMessage(const QString &programTitle);
    static void reportUnresponsive(const QString &programTitle);

signals:
    void activationRequested();
    void openRequested(const QString &path);

private:
    friend class SingleInstanceBusObject;

    Start startOnBus(QDBusConnection &bus, const QString &path);
    Start startOnSocket(const QString &path);
    void acceptConnection();
    // Acts on one request line from a later copy; false when it is none.
    bool takeRequest(const QByteArray &line);
    // Acts on a request after the answer has gone out.
    void handleLater(const QString &path);

    QString m_key;
    QString m_socketPath;
    int m_answerTimeoutMs = 10000;
    bool m_primary = false;
    bool m_onBus = false;
    std::unique_ptr<QLockFile> m_lock;
    // The listening socket while this copy answers on it, else -1.
    int m_serverFd = -1;
    QSocketNotifier *m_serverNotifier = nullptr;
};

} // namespace ql
