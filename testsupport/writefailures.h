#pragma once

// Ways to make a save fail that work for root as well as for other users.
// A really full disk is a small memory disk (TinyDisk), which only root may
// mount; FileSizeLimit stands in for it everywhere.
// Permission bits do not stop root, and CI runs as root, so tests that need
// a file or folder that cannot be written use a read-only mount when they run
// as root and permission bits otherwise; a path under a regular file, a
// folder named like the file and a file-size limit fail for everyone.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace writefailures {

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// Makes every file write past `bytes` fail with EFBIG (the way a full disk
// refuses it, with ENOSPC), also for root, for as long as it lives.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes = 1024)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = bytes;
        m_active = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_active = false;
};

// Makes a file or folder read-only for as long as it lives: by its permission
// bits for a user, by mounting it read-only onto itself for root (a bind
// mount). active() is false when neither could be done.
class ReadOnly
{
public:
    explicit ReadOnly(const QString &path) : m_path(path)
    {
        if (runningAsRoot()) {
            m_mounted = QProcess::execute(QStringLiteral("mount"),
                                          {QStringLiteral("--bind"), path, path}) == 0;
            m_active =
                m_mounted && QProcess::execute(QStringLiteral("mount"),
                                               {QStringLiteral("-o"),
                                                QStringLiteral("remount,bind,ro"), path}) == 0;
        } else {
            m_permissions = QFile::permissions(path);
            m_active = QFile::setPermissions(path, m_permissions &
                                                       ~(QFile::WriteOwner | QFile::WriteUser |
                                                         QFile::WriteGroup | QFile::WriteOther));
        }
    }
    ~ReadOnly()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_path});
        else if (m_active)
            QFile::setPermissions(m_path, m_permissions);
    }
    ReadOnly(const ReadOnly &) = delete;
    ReadOnly &operator=(const ReadOnly &) = delete;
    bool active() const { return m_active; }
    // Whether a folder made read-only refuses new files as a read-only disk
    // (root) or as a folder without write permission (a user).
    bool isMount() const { return m_mounted; }

private:
    QString m_path;
    QFile::Permissions m_permissions;
    bool m_mounted = false;
    bool m_active = false;
};

// A 64 KiB file system for tests of what a full disk does to saving. Only root
// may mount one; elsewhere mounted() is false and the test skips. Unmounted
// when it goes, so declare it before the files opened on it.
class TinyDisk
{
public:
    TinyDisk()
    {
        m_mounted =
            m_dir.isValid() && QProcess::execute(QStringLiteral("mount"),
                                                 {QStringLiteral("-t"), QStringLiteral("tmpfs"),
                                                  QStringLiteral("-o"), QStringLiteral("size=64k"),
                                                  QStringLiteral("tmpfs"), m_dir.path()}) == 0;
    }
    ~TinyDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_dir.path()});
    }
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

} // namespace writefailures
