#pragma once

#include <QFile>
#include <QString>

namespace ql {

// Opens a file a user or a settings folder named, for reading, only if it is
// a regular file. A reader must never wait: opening a named pipe blocks until
// something writes to it, and a device may never end, so both are refused
// (the check is made on the file opened, so it cannot be swapped in between).
// On success file is open for reading and true is returned; otherwise file
// stays closed and reason says why in words a user reads ("no such file",
// "permission denied", "it is not a regular file").
bool OpenRegularFile(QFile &file, QString *reason = nullptr);

// Reads from file's position to its end, but never more than limit + 1
// bytes, so that a caller sees a file past its limit (also one that grew
// after its size was checked). Memory is taken for what the file holds, not
// for the limit: QIODevice::read(limit + 1) takes the whole limit first,
// which for a limit of hundreds of megabytes fails where memory is not
// overcommitted. A read error leaves what was read before it; see
// file.error().
QByteArray ReadAtMost(QFile &file, qint64 limit);

} // namespace ql
