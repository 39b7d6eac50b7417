#include "safefile.h"

#include "error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ql {

namespace {

constexpr qsizetype kBufferBytes = 64 * 1024;
constexpr int kRandomLetters = 6;

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// "." + name + ".qlsave-": what every temporary copy of the file starts with.
QString copyPrefix(const QString &fileName)
{
    return QLatin1Char('.') + fileName + QStringLiteral(".qlsave-");
}

bool isCopyName(const QString &entry, const QString &prefix)
{
    if (entry.size() != prefix.size() + kRandomLetters || !entry.startsWith(prefix))
        return false;
    for (qsizetype i = prefix.size(); i < entry.size(); ++i) {
        const QChar c = entry.at(i);
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

// A save interrupted between writing its copy and renaming it (a crash, a
// power cut, a killed program) leaves the copy behind, whole or not. A copy
// no one holds locked is such a leftover.
void removeLeftoverCopies(const QString &folder, const QString &fileName)
{
    const QString prefix = copyPrefix(fileName);
    DIR *dir = ::opendir(encoded(folder).constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (!isCopyName(name, prefix))
            continue;
        const QByteArray path = encoded(folder + QLatin1Char('/') + name);
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st
        {
        };
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
    ::closedir(dir);
}

QString randomLetters()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < kRandomLetters; ++i)
        out += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return out;
}

// The folder's entry for the new name is only durable once the folder itself
// is synced. Some file systems cannot sync a folder; the file is in place
// then all the same, so this is done as well as the system allows.
void syncFolder(const QString &folder)
{
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

SafeFile::SafeFile(const QString &path, const QString &shownPath)
    : m_path(QFileInfo(path).absoluteFilePath()),
      m_shownPath(shownPath.isEmpty() ? path : shownPath)
{
    const QFileInfo info(m_path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        m_path = target.isEmpty() ? info.symLinkTarget() : target;
    }
}

SafeFile::~SafeFile()
{
    removeCopy();
}

void SafeFile::replace(const QString &path, const QByteArray &bytes, const QString &shownPath)
{
    SafeFile file(path, shownPath);
    file.open();
    file.write(bytes);
    file.commit();
}

QString SafeFile::reason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EROFS:
        return QStringLiteral("the disk is read-only");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file is too large for the disk");
    case ENOENT:
        return QStringLiteral("the folder does not exist");
    case ENOTDIR:
        return QStringLiteral("a part of the path is not a folder");
    case EISDIR:
        return QStringLiteral("a folder has that name");
    case ENAMETOOLONG:
        return QStringLiteral("the name is too long");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString SafeFile::failureMessage(const QString &shownPath, const QString &reason)
{
    return QStringLiteral("Unable to write to %1: %2")
        .arg(QDir::toNativeSeparators(shownPath), reason);
}

void SafeFile::fail(const QString &reason)
{
    removeCopy();
    throw Error(failureMessage(m_shownPath, reason));
}

void SafeFile::open()
{
    const QFileInfo info(m_path);
    const QString folder = info.absolutePath();
    const QString name = info.fileName();
    struct stat st
    {
    };
    m_targetExists = ::stat(encoded(m_path).constData(), &st) == 0;
    if (m_targetExists && S_ISDIR(st.st_mode))
        fail(reason(EISDIR));
    // The rename would replace a file the user may not change.
    if (m_targetExists && ::access(encoded(m_path).constData(), W_OK) != 0)
        fail(QStringLiteral("the file is read-only"));

    removeLeftoverCopies(folder, name);
    for (int attempt = 0; m_fd < 0; ++attempt) {
        const QString copy = folder + QLatin1Char('/') + copyPrefix(name) + randomLetters();
        m_fd = ::open(encoded(copy).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_copy = copy;
        } else if (errno != EEXIST || attempt >= 100) {
            const int error = errno;
            // A folder such as /proc refuses new files with ENOENT.
            const bool refused =
                error == EACCES || error == EPERM || (error == ENOENT && QFileInfo(folder).isDir());
            fail(refused ? QStringLiteral("the folder cannot be written to") : reason(error));
        }
    }
    // Held until the copy is renamed or removed: marks the copy as in use.
    ::flock(m_fd, LOCK_EX | LOCK_NB);
}

bool SafeFile::write(const QByteArray &bytes)
{
    if (m_error != 0 || m_fd < 0)
        return false;
    m_buffer += bytes;
    return m_buffer.size() < kBufferBytes || flush();
}

bool SafeFile::flush()
{
    qsizetype done = 0;
    while (m_error == 0 && done < m_buffer.size()) {
        const ssize_t n =
            ::write(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            m_error = errno;
        else if (n == 0)
            m_error = ENOSPC;
    }
    m_buffer.clear();
    return m_error == 0;
}

void SafeFile::commit()
{
    if (m_fd < 0)
        fail(reason(EBADF));
    flush();
    if (m_error != 0)
        fail(reason(m_error));
    struct stat target
    {
    };
    if (m_targetExists && ::stat(encoded(m_path).constData(), &target) == 0) {
        // The owner first: changing it may clear the set-user-ID bits.
        if (::fchown(m_fd, target.st_uid, target.st_gid) != 0)
            (void)::fchown(m_fd, uid_t(-1), target.st_gid); // a group of the user's own
        ::fchmod(m_fd, target.st_mode & 07777);
    }
    if (::fsync(m_fd) != 0)
        fail(reason(errno));
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        fail(reason(errno));
    if (::rename(encoded(m_copy).constData(), encoded(m_path).constData()) != 0)
        fail(reason(errno));
    m_copy.clear();
    syncFolder(QFileInfo(m_path).absolutePath());
}

void SafeFile::removeCopy()
{
    // Removed while still locked, so no other save takes it for a leftover
    // in between.
    if (!m_copy.isEmpty()) {
        ::unlink(encoded(m_copy).constData());
        m_copy.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace ql
