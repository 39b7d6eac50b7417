/*
 * Exercises NoteStore, which keeps one file per date, named by the date's eight digits, in a notes
 * folder. It stores text as Windows-1252 with CR LF breaks or, when a character does not fit, as
 * UTF-8 behind a byte-order mark, and it decodes any line-break style back to LF. The tests run
 * against real temporary folders, with readFile and writeFile setting up or inspecting raw bytes
 * beside the store. The writefailures helpers impose a file-size limit, a read-only folder or a
 * tiny disk, so a failed save can be checked for its exact Error message and the old note it
 * keeps.
 */
#include "error.h"
#include "notestore.h"
#include "traytestutil.h"
#include "writefailures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace ql;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// dir is declared before store, so the temporary directory exists when store's path is built from
// it and outlives store on destruction. The constructor creates the Notes folder so each test can
// save at once.
struct NotesFolder
{
    QTemporaryDir dir;
    NoteStore store{dir.path() + QStringLiteral("/Notes")};
    NotesFolder() { store.createFolder(); }
};

} // namespace

// folder() gains a trailing slash and fileName pads the year to four digits, so year 5 gives 0005
// and the name stays eight digits.
TEST(NoteStore, FileNamesAreTheDateAsEightDigits)
{
    const NoteStore store(QStringLiteral("/data/Notes"));
    EXPECT_EQ(store.folder(), QStringLiteral("/data/Notes/"));
    EXPECT_EQ(store.fileName(QDate(1997, 12, 9)), QStringLiteral("/data/Notes/19971209.txt"));
    EXPECT_EQ(store.fileName(QDate(5, 1, 2)), QStringLiteral("/data/Notes/00050102.txt"));
    EXPECT_EQ(store.fileName(QDate(9999, 12, 31)), QStringLiteral("/data/Notes/99991231.txt"));
}

// createFolder makes missing parents and returns false when the folder already exists.
TEST(NoteStore, CreatesTheFolderOnceWithItsParents)
{
    QTemporaryDir dir;
    const NoteStore store(dir.path() + QStringLiteral("/a/b/Notes"));
    EXPECT_TRUE(store.createFolder());
    EXPECT_TRUE(QFileInfo(store.folder()).isDir());
    EXPECT_FALSE(store.createFolder());
}

// Each case must round-trip. LF becomes CR LF with no break added at the end, and a single
// character outside Windows-1252 switches the whole note to UTF-8 with the mark.
TEST(NoteStore, TextIsWindows1252UnlessItCannotBe)
{
    struct Case
    {
        const char *name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"plain", QStringLiteral("Dentist 10:30"), QByteArray("Dentist 10:30")},
        {"accents and euro", QStringLiteral("caf\u00E9 5 \u20AC"), QByteArray("caf\xE9 5 \x80")},
        {"line breaks become CR LF, none added", QStringLiteral("a\nb"), QByteArray("a\r\nb")},
        {"a typed trailing line break stays", QStringLiteral("a\n"), QByteArray("a\r\n")},
        {"Cyrillic needs UTF-8 with a mark",
         QStringLiteral("\u0417\u0430\u043C\u0435\u0442\u043A\u0430"),
         QByteArray("\xEF\xBB\xBF\xD0\x97\xD0\xB0\xD0\xBC\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0")},
        {"one odd character makes the whole note UTF-8", QStringLiteral("\u00E9\n\u65E5"),
         QByteArray("\xEF\xBB\xBF\xC3\xA9\r\n\xE6\x97\xA5")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteStore::encodeText(c.text), c.bytes);
        EXPECT_EQ(NoteStore::decodeText(c.bytes), c.text);
    }
}

// CR and CR LF become LF. Valid UTF-8 without a mark is read as UTF-8, and anything else as
// Windows-1252. Behind the mark, invalid bytes become U+FFFD instead of switching encoding.
TEST(NoteStore, ReadingAcceptsEveryLineBreakAndUtf8WithoutTheMark)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"LF only", QByteArray("one\ntwo\n"), QStringLiteral("one\ntwo\n")},
        {"CR only", QByteArray("one\rtwo"), QStringLiteral("one\ntwo")},
        {"mixed", QByteArray("a\r\nb\rc\nd"), QStringLiteral("a\nb\nc\nd")},
        {"UTF-8 from another editor", QByteArray("caf\xC3\xA9"), QStringLiteral("caf\u00E9")},
        {"Windows-1252 that is no UTF-8", QByteArray("caf\xE9"), QStringLiteral("caf\u00E9")},
        {"broken UTF-8 after the mark",
         QByteArray("\xEF\xBB\xBF"
                    "a\xFF"),
         QStringLiteral("a\uFFFD")},
        {"empty", QByteArray(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NoteStore::decodeText(c.bytes), c.text);
    }
}

// isBlank is true when no character's code is above 32, so a control character such as 0x1F counts
// as blank and U+00A0 does not.
TEST(NoteStore, BlankMeansNothingAboveCode32)
{
    EXPECT_TRUE(NoteStore::isBlank(QString()));
    EXPECT_TRUE(NoteStore::isBlank(QStringLiteral(" \t\n\n  \r\n")));
    EXPECT_TRUE(NoteStore::isBlank(QString(QChar(0x1F))));
    EXPECT_FALSE(NoteStore::isBlank(QStringLiteral("\n  .")));
    EXPECT_FALSE(NoteStore::isBlank(QString(QChar(0xA0)))); // a non-breaking space counts
}

// A missing note loads as an empty string. A save replaces the whole file, so the shorter second
// note leaves no tail of the first, and remove returns false once there is nothing left to remove.
TEST(NoteStore, SavesLoadsAndRemovesNotes)
{
    NotesFolder f;
    const QDate date(1997, 3, 5);
    EXPECT_FALSE(f.store.hasNote(date));
    EXPECT_EQ(f.store.load(date), QString());

    f.store.save(date, QStringLiteral("Buy milk\n\u20AC 3"));
    EXPECT_TRUE(f.store.hasNote(date));
    EXPECT_EQ(readFile(f.store.fileName(date)), QByteArray("Buy milk\r\n\x80 3"));
    EXPECT_EQ(f.store.load(date), QStringLiteral("Buy milk\n\u20AC 3"));

    f.store.save(date, QStringLiteral("short"));
    EXPECT_EQ(readFile(f.store.fileName(date)), QByteArray("short"));
    EXPECT_EQ(QDir(f.store.folder()).entryList(QDir::Files), QStringList{"19970305.txt"});

    EXPECT_TRUE(f.store.remove(date));
    EXPECT_FALSE(f.store.hasNote(date));
    EXPECT_FALSE(f.store.remove(date));
}

// Only a regular file is a note: hasNote is false for a directory under the note's name, and save
// and load throw rather than use it.
TEST(NoteStore, AFolderOrADeviceNamedLikeANoteIsNoNote)
{
    NotesFolder f;
    const QDate date(1997, 3, 6);
    QDir().mkpath(f.store.fileName(date));
    EXPECT_FALSE(f.store.hasNote(date));
    EXPECT_THROW(f.store.save(date, QStringLiteral("x")), Error);
    EXPECT_THROW(f.store.load(date), Error);

    // A named pipe would keep a reader waiting for a writer that never comes.
    const QDate pipe(1997, 3, 8);
    ASSERT_EQ(::mkfifo(QFile::encodeName(f.store.fileName(pipe)).constData(), 0600), 0);
    EXPECT_FALSE(f.store.hasNote(pipe));
    try {
        f.store.load(pipe);
        ADD_FAILURE() << "a pipe was read as a note";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("it is not a regular file")))
            << e.message().toStdString();
    }
}

// resize makes the 2 GiB file sparse, so no data is written. load must refuse it with
// tooLargeMessage, which names the path, while read returns only its beginning with complete set
// to false.
TEST(NoteStore, HugeAndBinaryFilesNeitherHangNorExhaustMemory)
{
    NotesFolder f;
    const QDate huge(1997, 3, 7);
    QFile big(f.store.fileName(huge));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(2LL * 1024 * 1024 * 1024)); // a sparse 2 GiB file
    big.close();
    try {
        f.store.load(huge);
        FAIL() << "a 2 GiB note was read";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), NoteStore::tooLargeMessage(f.store.fileName(huge)));
        EXPECT_TRUE(e.message().contains(f.store.fileName(huge)));
    }
    // Shown, it is its beginning only.
    const NoteStore::NoteText shown = f.store.read(huge);
    EXPECT_FALSE(shown.complete);
    // The file holds only zero bytes, each decoded to one character, so the character count equals
    // kShownBytesOfLargerNote.
    EXPECT_EQ(shown.text.size(), NoteStore::kShownBytesOfLargerNote);

    const QDate limit(1997, 3, 8);
    // The limit is inclusive: exactly kMaxNoteBytes loads whole, and one byte more throws.
    writeFile(f.store.fileName(limit), QByteArray(NoteStore::kMaxNoteBytes, 'x'));
    EXPECT_EQ(f.store.load(limit).size(), NoteStore::kMaxNoteBytes);
    writeFile(f.store.fileName(limit), QByteArray(NoteStore::kMaxNoteBytes + 1, 'x'));
    EXPECT_THROW(f.store.load(limit), Error);

    // 200 KiB of random bytes from a fixed seed, the same on each run, must decode without
    // throwing into at most one character per byte.
    const QDate binary(1997, 3, 9);
    QByteArray noise(qsizetype(200) * 1024, '\0');
    QRandomGenerator random(42);
    for (char &b : noise)
        b = static_cast<char>(random.bounded(256));
    writeFile(f.store.fileName(binary), noise);
    const QString text = f.store.load(binary);
    EXPECT_GT(text.size(), 0);
    EXPECT_LE(text.size(), noise.size());
}

TEST(NoteStore, AWriteThatFailsHalfwayKeepsTheOldNote)
{
    // Small notes fit Qt's write buffer and fail only when it is flushed;
    // large ones fail while being written. Both must keep the old note.
    for (const int size : {4 * 1024, 64 * 1024}) {
        SCOPED_TRACE(size);
        NotesFolder f;
        const QDate date(1997, 3, 10);
        f.store.save(date, QStringLiteral("the old note"));

        bool threw = false;
        QString message;
        {
            // The limit holds only inside this block and ends before the file is read back and the
            // folder listed.
            writefailures::FileSizeLimit full;
            ASSERT_TRUE(full.active());
            try {
                f.store.save(date, QString(size, u'n'));
            } catch (const Error &e) {
                threw = true;
                message = e.message();
            }
        }

        EXPECT_TRUE(threw);
        EXPECT_EQ(message, QStringLiteral("Unable to write to ") + f.store.fileName(date) +
                               QStringLiteral(": the file is too large for the disk"));
        EXPECT_EQ(readFile(f.store.fileName(date)), QByteArray("the old note"));
        // Hidden is included because a leftover temporary copy is a dot file, like the one planted
        // in the next test.
        EXPECT_EQ(QDir(f.store.folder()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"19970310.txt"}); // no temporary file left behind
    }
}

TEST(NoteStore, AReadOnlyFolderKeepsTheOldNote)
{
    NotesFolder f;
    const QDate date(1997, 3, 11);
    f.store.save(date, QStringLiteral("kept"));
    const QString folder = QDir(f.store.folder()).absolutePath();
    {
        // Read-only by its permission bits, or as a read-only mount for root.
        writefailures::ReadOnly readOnly(folder);
        ASSERT_TRUE(readOnly.active());
        try {
            f.store.save(date, QStringLiteral("new"));
            FAIL() << "no error";
        } catch (const Error &e) {
            // On a read-only mount the note itself is read-only too.
            const QString reason = readOnly.isMount()
                                       ? QStringLiteral("the file is read-only")
                                       : QStringLiteral("the folder cannot be written to");
            EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + f.store.fileName(date) +
                                       QStringLiteral(": ") + reason);
        }
    }
    EXPECT_EQ(readFile(f.store.fileName(date)), QByteArray("kept"));
}

// Notes are written like every other file: a leftover copy of an interrupted
// save is cleared by the next save, and the note keeps its mode.
TEST(NoteStore, ASaveClearsLeftoversAndKeepsTheMode)
{
    NotesFolder f;
    const QDate date(1997, 3, 12);
    f.store.save(date, QStringLiteral("first"));
    QFile::setPermissions(f.store.fileName(date), QFile::ReadOwner | QFile::WriteOwner);
    // Named as an interrupted save's copy would be: a dot, the note's name and a .qlsave- suffix.
    // The next save must remove it.
    writeFile(f.store.folder() + QStringLiteral(".19970312.txt.qlsave-x1Y2z3"), "first, then more");
    // The replaced note must keep the 0600 mode set above.
    f.store.save(date, QStringLiteral("second"));
    EXPECT_EQ(QDir(f.store.folder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("19970312.txt")});
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(f.store.fileName(date)).constData(), &st), 0);
    // 07777 keeps the permission, set-id and sticky bits and drops the file type.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// Every note the store writes it reads again: the writer refuses what the
// reader would refuse, byte for byte as stored, whichever encoding the note
// takes and however many line breaks (two bytes each) it has.
TEST(NoteStore, WhatFitsIsSavedAndLoadedWholeAndNothingLargerIsWritten)
{
    // Each largest case stores exactly max bytes: max / 2 line breaks at two bytes each, or max
    // one-byte euro signs, or 3 bytes of mark plus 3 per han character plus one per x. Each
    // oneMore goes over. The line-break case has max - 2 + 3 = max + 1 bytes, and the UTF-8 case
    // adds a two-byte character.
    const qint64 max = NoteStore::kMaxNoteBytes;
    const QString euro(QChar(0x20AC));     // one byte in Windows-1252
    const QString cyrillic(QChar(0x0416)); // two bytes of UTF-8
    const QString han(QChar(0x65E5));      // three bytes of UTF-8
    struct Case
    {
        const char *name;
        QString largest; // exactly kMaxNoteBytes stored
        QString oneMore; // one character more
    } cases[] = {
        {"Windows-1252", QString(max, u'x'), QString(max + 1, u'x')},
        {"line breaks count two bytes", QString(max / 2, u'\n'),
         QString(max / 2 - 1, u'\n') + QStringLiteral("abc")},
        {"euro signs", euro.repeated(max), euro.repeated(max) + u'x'},
        // The byte-order mark takes three bytes.
        {"UTF-8 after its mark", han.repeated((max - 3) / 3) + QString(int((max - 3) % 3), u'x'),
         han.repeated((max - 3) / 3) + QString(int((max - 3) % 3), u'x') + cyrillic},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NotesFolder f;
        const QDate date(1997, 4, 1);
        ASSERT_EQ(NoteStore::encodeText(c.largest).size(), max);
        EXPECT_TRUE(NoteStore::fits(c.largest));
        EXPECT_FALSE(NoteStore::fits(c.oneMore));

        f.store.save(date, c.largest);
        EXPECT_EQ(QFileInfo(f.store.fileName(date)).size(), max);
        // Compared as truths: a failure would print a quarter megabyte.
        EXPECT_TRUE(f.store.load(date) == c.largest);
        EXPECT_TRUE(f.store.read(date) == (NoteStore::NoteText{c.largest, true}));

        // fits and save agree: the note one over the limit is refused, and the stored note stays.
        EXPECT_THROW(f.store.save(date, c.oneMore), Error);
        EXPECT_TRUE(f.store.load(date) == c.largest); // the stored note is kept
    }
}

// A really full disk (a small memory disk, which only root may mount; the
// file-size limit above stands in for it elsewhere): the message names the
// reason, never "Unknown error", and the old note stays.
TEST(NoteStore, AFullDiskIsNamedAsSuch)
{
    if (!writefailures::runningAsRoot())
        GTEST_SKIP() << "mounting a small disk needs root";
    // The disk stays mounted while this object lives, and the store and the old note live on it.
    const writefailures::TinyDisk tinyDisk;
    ASSERT_TRUE(tinyDisk.mounted());
    const QString disk = tinyDisk.path();
    const NoteStore store(disk + QStringLiteral("/Notes"));
    store.createFolder();
    const QDate date(1997, 3, 13);
    store.save(date, QStringLiteral("the old note"));
    {
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // Appends 4 KiB blocks until a write or a flush comes up short, leaving the disk full. The
        // filler closes at the end of the block but keeps its space.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    try {
        store.save(date, QString(qsizetype(32) * 1024, u'n'));
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Unable to write to ") + store.fileName(date) +
                                   QStringLiteral(": the disk is full"));
    }
    EXPECT_EQ(store.load(date), QStringLiteral("the old note"));
}
