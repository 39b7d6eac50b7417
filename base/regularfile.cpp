#include "regularfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ql {

namespace {

QString errorReason(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("no such file");
    case EACCES:
    case EPERM:
        return QStringLiteral("permission denied");
    case EISDIR:
        return QStringLiteral("it is a folder");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace

bool OpenRegularFile(QFile &file, QString *reason)
{
    const QByteArray path = QFile::encodeName(file.fileName());
    // Not blocking: a named pipe without a writer would hold the open.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (reason)
            *reason = errorReason(errno);
        return false;
    }
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : 0;
        ::close(fd);
        if (reason)
            *reason = error ? errorReason(error) : QStringLiteral("it is not a regular file");
        return false;
    }
    // A regular file reads the same either way; the flag is cleared so the
    // reads are ordinary ones.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

QByteArray ReadAtMost(QFile &file, qint64 limit)
{
    QByteArray data;
    // What the file says it holds and the one byte that tells it grew; then,
    // should it have grown, a piece at a time.
    qint64 piece = qBound<qint64>(0, file.size() - file.pos(), limit) + 1;
    while (data.size() <= limit) {
        const qint64 want = qMin<qint64>(piece, limit + 1 - data.size());
        const qsizetype start = data.size();
        data.resize(start + qsizetype(want));
        const qint64 got = file.read(data.data() + start, want);
        data.resize(start + qsizetype(qMax<qint64>(got, 0)));
        if (got <= 0)
            break;
        piece = qint64{64} * 1024;
    }
    return data;
}

} // namespace ql
