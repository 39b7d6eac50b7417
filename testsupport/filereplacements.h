#pragma once

// Counts how often a file is created or replaced, seen from outside the code
// under test: every save goes through a temporary copy renamed over the file
// (or creates it), and the kernel reports each of those to an inotify watch on
// the folder as the system call happens, so the count is exact right after the
// call returns, without any timing.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/inotify.h>
#include <unistd.h>

namespace testsupport {

class FileReplacements
{
public:
    explicit FileReplacements(const QString &path)
        : m_name(QFile::encodeName(QFileInfo(path).fileName()))
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        if (m_fd < 0 || ::inotify_add_watch(m_fd, folder.constData(), IN_MOVED_TO | IN_CREATE) < 0)
            throw std::runtime_error("cannot watch " + folder.toStdString());
    }
    ~FileReplacements() { ::close(m_fd); }
    FileReplacements(const FileReplacements &) = delete;
    FileReplacements &operator=(const FileReplacements &) = delete;

    // Replacements (and creations) of the file since the last call.
    int take()
    {
        int count = 0;
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno != EAGAIN)
                    throw std::runtime_error(std::strerror(errno));
                return count;
            }
            for (ssize_t at = 0; at < n;) {
                inotify_event event{};
                std::memcpy(&event, buffer + at, sizeof event);
                const QByteArray name(buffer + at + sizeof event);
                if (name == m_name)
                    ++count;
                at += static_cast<ssize_t>(sizeof event + event.len);
            }
        }
    }

private:
    QByteArray m_name;
    int m_fd = -1;
};

} // namespace testsupport
