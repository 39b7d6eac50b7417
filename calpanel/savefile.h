#pragma once

#include <QByteArray>
#include <QString>

namespace ql {

// Writes data to path through a temporary file beside it that is renamed over
// the target only once every byte is on disk (see SafeFile), so a failed save
// (full disk, read-only file or folder) leaves the old file as it was.
// Throws ql::Error "Unable to write to PATH: REASON".
void WriteFileSafely(const QString &path, const QByteArray &data);

} // namespace ql
