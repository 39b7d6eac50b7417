#pragma once

#include <QObject>

class QSocketNotifier;

namespace ql {

// Turns SIGTERM, SIGHUP and SIGINT into a Qt signal on the user-interface
// thread, so that the program can save what the user typed before it ends
// (a session manager ends programs with SIGTERM, a closed terminal with
// SIGHUP, Ctrl+C with SIGINT).
//
// The system's handler only writes the signal number into a pipe (the one
// thing it may safely do); a socket notifier on the pipe's other end raises
// received() from the event loop. One object at a time; destroying it puts
// the signals' earlier handling back.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the pipe or a handler could not be set up; the signals then
    // keep their default effect (the program ends at once).
    bool isActive() const { return m_active; }

signals:
    void received(int signalNumber);

private:
    void readPipe();

    QSocketNotifier *m_notifier = nullptr;
    bool m_active = false;
};

} // namespace ql
