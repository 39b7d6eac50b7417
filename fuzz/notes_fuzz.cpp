// Feeds any bytes to the note reader of the tray calendar, as a note file in
// its notes folder: load it, decode it directly, and write the text back
// through the note writer. Only a crash, a hang or a huge allocation is a
// finding; a refused note is a ql::Error.
#include "error.h"
#include "notestore.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {

ql::NoteStore *store = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    // A folder in memory when there is one: every input is written to disk.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/ql-fuzz-XXXXXX")
                                 : QString());
    static ql::NoteStore notes(dir.filePath(QStringLiteral("Notes")));
    notes.createFolder();
    store = &notes;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QDate date(1997, 12, 9);
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(store->fileName(date));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    const QString direct = ql::NoteStore::decodeText(bytes);
    if (direct.contains(u'\r'))
        std::abort(); // every line break reads as '\n'
    try {
        const QString text = store->load(date);
        if (text != direct)
            std::abort(); // the file holds the same bytes
        store->save(date, text);
        (void)store->load(date);
    } catch (const ql::Error &) {
        if (size <= static_cast<std::size_t>(ql::NoteStore::kMaxNoteBytes))
            std::abort(); // only a note too large may be refused here
    }
    return 0;
}
