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

} // namespace ql
