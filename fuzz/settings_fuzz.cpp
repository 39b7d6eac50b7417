// Feeds any bytes to the settings-file reader and writer as the settings
// file of a program: read values, sections and keys (from the file and from a
// snapshot of it, which must agree), then write a key, delete
// one and erase a section, each rewriting the file, and read it again. Only a
// crash, a hang or a huge allocation is a finding: reads never fail, and a
// write may only fail with ql::Error.
#include "error.h"
#include "inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // A folder in memory when there is one: every input is written to disk.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/ql-fuzz-XXXXXX")
                                 : QString());
    folder = &dir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = folder->filePath(QStringLiteral("QL.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    ql::IniFile ini(path);
    (void)ini.readString(QStringLiteral("Settings"), QStringLiteral("Color"), QStringLiteral("x"));
    (void)ini.readInteger(QStringLiteral("Placement"), QStringLiteral("Left"), 7);
    (void)ini.sectionExists(QStringLiteral("MRU"));
    const QStringList keys = ini.sectionKeys(QStringLiteral("MRU"));
    if (keys.size() > ql::IniFile::kMaxSectionKeys)
        std::abort();
    // A snapshot reads what the file reads.
    const ql::IniFile snapshot = ini.snapshot();
    if (snapshot.sectionKeys(QStringLiteral("MRU")) != keys ||
        snapshot.readString(QStringLiteral("Settings"), QStringLiteral("Color"),
                            QStringLiteral("x")) != ini.readString(QStringLiteral("Settings"),
                                                                   QStringLiteral("Color"),
                                                                   QStringLiteral("x")))
        std::abort();
    try {
        ini.writeString(QStringLiteral("Settings"), QStringLiteral("Color"), QStringLiteral("12"));
        if (ini.readInteger(QStringLiteral("Settings"), QStringLiteral("Color"), 0) != 12)
            std::abort(); // what was written must read back
        ini.deleteKey(QStringLiteral("Placement"), QStringLiteral("Left"));
        ini.eraseSection(QStringLiteral("MRU"));
        if (ini.sectionExists(QStringLiteral("MRU")))
            std::abort();
    } catch (const ql::Error &) {
    }
    return 0;
}
