/*
 * Saves bytes through SafeFile, opening, writing and then committing it in that order.
 */
#include "savefile.h"

#include "safefile.h"

namespace ql {

void WriteFileSafely(const QString &path, const QByteArray &data)
{
    SafeFile file(path);
    file.open();
    file.write(data);
    file.commit();
}

} // namespace ql
