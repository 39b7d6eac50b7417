#pragma once

#include <QByteArray>
#include <QString>

namespace ql {

// Replaces a file safely, for every writer of every program: the new contents go to a temporary
// copy beside the target, which is renamed over the target only once every byte is on disk. A
// failed save (read-only file or folder, full disk) leaves the old file as it was and never writes
// into it in place.
//
// Besides what QSaveFile does, it
//   - gives the copy the old file's permissions and, where the process may
//     set them, its owner and group;
//   - syncs the folder after the rename, so the new name survives a power cut;
//   - removes copies that an earlier save of the same file left behind when
//     it was interrupted between writing and renaming them. A copy is named
//     ".NAME.qlsave-XXXXXX" and is locked (flock) for as long as its save
//     runs, so the copy of a save still running in another process is kept;
//   - names the reason of a failure from the system's error
//     ("Unable to write to PATH: the disk is full").
//
// A link is followed: the file it points at is replaced, the link stays.
class SafeFile
{
public:
    // shownPath is the path the error messages name (path when empty).
    explicit SafeFile(const QString &path, const QString &shownPath = QString());
    // Removes the temporary copy unless commit() succeeded.
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    // Creates the temporary copy. Throws Error with the reason.
    void open();
    // Appends bytes. A failure is kept and thrown by commit(); false once
    // anything failed.
    bool write(const QByteArray &bytes);
    // Flushes, syncs and renames the copy over the target. Throws Error with
    // the reason; the target is then as it was.
    void commit();

    // Replaces path with bytes in one go: open, write, commit. Throws Error
    // "Unable to write to SHOWNPATH: REASON"; the old file is then as it was.
    static void replace(const QString &path, const QByteArray &bytes,
                        const QString &shownPath = QString());

    // What a system error number (errno) means for a save, in words a user
    // reads: "permission denied", "the disk is full", ...
    static QString reason(int error);
    // "Unable to write to PATH: REASON".
    static QString failureMessage(const QString &shownPath, const QString &reason);

private:
    bool flush();
    void removeCopy();
    [[noreturn]] void fail(const QString &reason);

    QString m_path; // the file replaced (the target of a link)
    QString m_shownPath;
    QString m_copy; // the temporary copy
    int m_fd = -1;
    int m_error = 0; // the first error of a write
    bool m_targetExists = false;
    QByteArray m_buffer;
};

} // namespace ql
