/*
 * Implements the self-pipe pattern: the signal handler writes one byte per signal into a
 * non-blocking, close-on-exec pipe, and a QSocketNotifier on the read end drains it from the event
 * loop. The pipe and the saved earlier handlers live at file scope. A second object made while one
 * exists finds s_pipe[0] already set and stays inactive. The destructor puts the earlier handlers
 * back before it closes the pipe, so no handler can write into a closed descriptor.
 */
#include "terminationsignals.h"

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace ql {

namespace {

constexpr std::array<int, 3> HandledSignals{SIGTERM, SIGHUP, SIGINT};

int s_pipe[2] = {-1, -1};
struct sigaction s_previous[HandledSignals.size()];

// Runs inside the signal: async-signal-safe calls only.
extern "C" void onTerminationSignal(int signalNumber)
{
    const int savedErrno = errno;
    // Each handled signal number fits in one byte.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a signal that has not been handled yet.
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    // Restores errno so the interrupted code still reads its own error.
    errno = savedErrno;
}

bool makePipe()
{
    if (::pipe(s_pipe) != 0)
        return false;
    for (const int fd : s_pipe) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    return true;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    // An open pipe means another object is alive; m_notifier then stays null, so this object's
    // destructor does nothing.
    if (s_pipe[0] >= 0 || !makePipe())
        return;
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action
    {
    };
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    m_active = true;
    // Every install is attempted even after one fails, and m_active ends false if any of them
    // failed.
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        m_active = ::sigaction(HandledSignals[i], &action, &s_previous[i]) == 0 && m_active;
}

TerminationSignals::~TerminationSignals()
{
    if (!m_notifier)
        return;
    for (std::size_t i = 0; i < HandledSignals.size(); ++i)
        ::sigaction(HandledSignals[i], &s_previous[i], nullptr);
    delete m_notifier;
    for (int &fd : s_pipe) {
        ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    // The non-blocking read returns -1 once the pipe is empty, which ends the loop; several queued
    // signals each emit their own received().
    while (::read(s_pipe[0], &byte, 1) == 1)
        emit received(byte);
}

} // namespace ql
