/*
 * Tests IniFile, a settings-file reader and writer with the reading rules of the private profile
 * functions. It covers reading strings, integers and booleans, and writes that change only their
 * own lines and leave every other byte as it was. It also covers snapshots, writes that skip the
 * rewrite when nothing changes, and batch writes that match single ones. Damaged, huge, endless
 * and pipe files are tested too, along with write failures and the exact messages they raise. The
 * fixture owns a temporary folder, and fileWith puts the given bytes into QL.ini, or leaves no
 * file at all for NoFile, before building the IniFile.
 */
#include "error.h"
#include "filereplacements.h"
#include "inifile.h"
#include "testfiles.h"
#include "writefailures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace ql;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

// Text with NUL bytes in it.
template <std::size_t N> QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's terminating NUL, so N - 1 keeps every embedded NUL and drops only
    // that last one. For example, bytes("a\0b") has N = 4 and gives 3 bytes. Building the array
    // from the pointer alone would stop at the first NUL.
    return QByteArray(text, N - 1);
}

// Marks a case whose settings file does not exist at all.
const QByteArray NoFile = QByteArrayLiteral("<no file>");

class IniFileTest : public ::testing::Test
{
protected:
    // All tests use QL.ini inside the fixture's temporary folder unless they name another file.
    QString path(const QString &name = QStringLiteral("QL.ini")) const
    {
        return m_dir.filePath(name);
    }
    // The old file is removed first so that one case's content cannot leak into the next. For
    // NoFile the file then stays absent.
    IniFile fileWith(const QByteArray &content) const
    {
        QFile::remove(path());
        if (content != NoFile)
            writeFile(path(), content);
        return IniFile(path());
    }

    QTemporaryDir m_dir;
};

// One reading case: the raw file bytes, the section and key asked for, and the string that must
// come back.
struct StringCase
{
    const char *name;
    QByteArray file;
    const char *section;
    const char *key;
    QString expected;
};

TEST_F(IniFileTest, ReadsStringsLikeThePrivateProfileFunctions)
{
    // The default matches no value in any case, so any case that falls back to it shows plainly.
    const QString dflt = QStringLiteral("<default>");
    // Only the first section of a name is searched. In "first of two sections" the Color in the
    // second [Settings] is never found, and a key above any section header belongs to no section.
    const StringCase cases[] = {
        {"missing file", NoFile, "Settings", "Color", dflt},
        {"empty file", "", "Settings", "Color", dflt},
        {"missing section", "[Other]\nColor=1\n", "Settings", "Color", dflt},
        {"missing key", "[Settings]\nFont=Arial\n", "Settings", "Color", dflt},
        {"plain", "[Settings]\nColor=red\n", "Settings", "Color", "red"},
        {"section ignores case", "[SETTINGS]\nColor=red\n", "settings", "Color", "red"},
        {"key ignores case", "[Settings]\ncOLOR=red\n", "Settings", "Color", "red"},
        {"blanks trimmed", "  [ Settings ]  \n  Color  =  dark red  \n", "Settings", "Color",
         "dark red"},
        {"tabs trimmed", "[Settings]\n\tColor\t=\tred\t\n", "Settings", "Color", "red"},
        {"quotes removed", "[Settings]\nName=\" padded \"\n", "Settings", "Name", " padded "},
        {"unmatched quote kept", "[Settings]\nName=\"abc\n", "Settings", "Name", "\"abc"},
        {"equals in value", "[MRU]\nFile1=C:\\a=b.QLF\n", "MRU", "File1", "C:\\a=b.QLF"},
        {"empty value", "[Settings]\nColor=\n", "Settings", "Color", ""},
        {"CRLF lines", "[A]\r\nx=1\r\n[Settings]\r\nColor=red\r\n", "Settings", "Color", "red"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[Settings]\nColor=red\n", "Settings", "Color",
         "red"},
        {"UTF-8 value", "[Settings]\nDay=Mi\xC3\xA9rcoles\n", "Settings", "Day",
         QStringLiteral("Mi\u00E9rcoles")},
        {"Windows-1252 value", "[Settings]\nDay=Mi\xE9rcoles\n", "Settings", "Day",
         QStringLiteral("Mi\u00E9rcoles")},
        {"first key of a repeated key", "[Settings]\nColor=1\nColor=2\n", "Settings", "Color", "1"},
        {"first of two sections", "[Settings]\nA=1\n[Settings]\nColor=2\n", "Settings", "Color",
         dflt},
        {"key of the next section", "[Settings]\nA=1\n[Next]\nColor=2\n", "Settings", "Color",
         dflt},
        {"commented key", "[Settings]\n;Color=red\n#Color=blue\n", "Settings", "Color", dflt},
        {"key before any section", "Color=red\n[Settings]\n", "Settings", "Color", dflt},
        {"line without equals", "[Settings]\nColor\n", "Settings", "Color", dflt},
        {"no line break at the end", "[Settings]\nColor=red", "Settings", "Color", "red"},
        {"NUL bytes elsewhere", bytes("[Junk]\n\0\0\0=\0\n[Settings]\nColor=red\n"), "Settings",
         "Color", "red"},
    };
    for (const StringCase &c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = fileWith(c.file);
        EXPECT_EQ(ini.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), dflt),
                  c.expected);
        // A snapshot reads every case as the file does.
        const IniFile snapshot = ini.snapshot();
        EXPECT_TRUE(snapshot.isSnapshot());
        EXPECT_EQ(
            snapshot.readString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), dflt),
            c.expected);
        EXPECT_EQ(snapshot.sectionExists(QString::fromLatin1(c.section)),
                  ini.sectionExists(QString::fromLatin1(c.section)));
        EXPECT_EQ(snapshot.sectionKeys(QString::fromLatin1(c.section)),
                  ini.sectionKeys(QString::fromLatin1(c.section)));
    }
}

TEST_F(IniFileTest, TextValuesAreCutAt1023Characters)
{
    // The 5000-character line is consumed whole: the key after it still reads as "after".
    const IniFile ini = fileWith("[Settings]\nLong=" + QByteArray(5000, 'v') + "\nNext=after\n");
    EXPECT_EQ(ini.readString("Settings", "Long", ""), QString(1023, u'v'));
    EXPECT_EQ(ini.readString("Settings", "Next", ""), "after");
    // The default is cut at 1023 characters too, just like a stored value.
    EXPECT_EQ(ini.readString("Settings", "Missing", QString(2000, u'd')), QString(1023, u'd'));
}

// One integer case: the value text and the number it must read as.
struct IntegerCase
{
    const char *value;
    int expected; // kDefault is the default
};
// None of the inputs parse to 77, so a rejected value shows as this default.
constexpr int kDefault = 77;

TEST_F(IniFileTest, ReadsIntegersInDecimalAndHexadecimal)
{
    // Hexadecimal values are 32-bit patterns. For example, $80000005 is 2147483653, and minus 2^32
    // that is -2147483643. A value too large for 32 bits, or one with trailing text, reads as the
    // default as a whole.
    const IntegerCase cases[] = {
        {"42", 42},
        {"-5", -5},
        {"+5", 5},
        {" 7 ", 7},
        {"0", 0},
        {"0x1F", 31},
        {"0X1f", 31},
        {"$FF", 255},
        {"$ff", 255},
        {"$00000010", 16},
        {"$FFFFFFFF", -1}, // colours are signed 32-bit bit patterns
        {"$80000005", -2147483643},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", kDefault},
        {"$100000000", kDefault},
        {"12abc", kDefault},
        {"abc", kDefault},
        {"", kDefault},
        {"$", kDefault},
        {"0x", kDefault},
        {"-", kDefault},
        {"1.5", kDefault},
        {"1 2", kDefault},
        {"\xD9\xA3", kDefault}, // an Arabic-Indic digit is no decimal digit here
    };
    for (const IntegerCase &c : cases) {
        SCOPED_TRACE(c.value);
        const IniFile ini = fileWith(QByteArray("[Settings]\nValue=") + c.value + "\n");
        EXPECT_EQ(ini.readInteger("Settings", "Value", kDefault), c.expected);
    }
    // With no file at all, the default the caller passes comes back.
    EXPECT_EQ(fileWith(NoFile).readInteger("Settings", "Value", -3), -3);
}

TEST_F(IniFileTest, ReadsBooleansAsNonZeroIntegers)
{
    struct BoolCase
    {
        const char *value;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    };
    // Any number other than zero is true. A value that is not a number ("yes", "true", "") falls
    // back to the default, so it reads as whichever default the caller gives.
    const BoolCase cases[] = {
        {"1", true, true},    {"0", false, false},  {"-1", true, true}, {"2", true, true},
        {"$0", false, false}, {"yes", false, true}, {"", false, true},  {"true", false, true},
    };
    for (const BoolCase &c : cases) {
        SCOPED_TRACE(c.value);
        const IniFile ini = fileWith(QByteArray("[Settings]\nFlag=") + c.value + "\n");
        EXPECT_EQ(ini.readBool("Settings", "Flag", false), c.whenDefaultFalse);
        EXPECT_EQ(ini.readBool("Settings", "Flag", true), c.whenDefaultTrue);
    }
}

// One write case: the file before, the edit to apply, and the exact bytes expected after.
struct WriteCase
{
    const char *name;
    QByteArray before;
    std::function<void(IniFile &)> edit;
    QByteArray after;
};

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLines)
{
    // Replacing keeps the file's section header but writes the key as the caller spells it. A new
    // key goes after the section's last non-blank line, ahead of the blank lines. A new section
    // gets a blank line before it and the file's line ending. Each CR or LF in a value becomes one
    // blank, so "a\r\nb\nc" becomes "a  b c".
    const WriteCase cases[] = {
        {"new file", NoFile, [](IniFile &f) { f.writeString("Settings", "Color", "red"); },
         "[Settings]\nColor=red\n"},
        {"replaces the value, keeps the file's key spelling out", "[Settings]\nCOLOR = 5\nB=1\n",
         [](IniFile &f) { f.writeInteger("settings", "Color", -16777201); },
         "[Settings]\nColor=-16777201\nB=1\n"},
        {"new key after the section's last line, comments and other sections kept",
         "; my settings\r\n[MRU]\r\nFile1=a.qlf\r\n\r\n[Settings]\r\nColor=5\r\n; note\r\n\r\n"
         "[Other]\r\nx=1\r\n",
         [](IniFile &f) { f.writeInteger("SETTINGS", "Zoom", 70); },
         "; my settings\r\n[MRU]\r\nFile1=a.qlf\r\n\r\n[Settings]\r\nColor=5\r\n; note\r\n"
         "Zoom=70\r\n\r\n[Other]\r\nx=1\r\n"},
        {"new key in the last section", "[A]\nx=1\n\n[B]\ny=2",
         [](IniFile &f) { f.writeString("b", "z", "3"); }, "[A]\nx=1\n\n[B]\ny=2\nz=3\n"},
        {"new section after a file without a final line break", "[A]\nx=1",
         [](IniFile &f) { f.writeString("B", "y", "2"); }, "[A]\nx=1\n\n[B]\ny=2\n"},
        {"new section keeps the file's CRLF", "[A]\r\nx=1\r\n",
         [](IniFile &f) { f.writeBool("B", "On", true); }, "[A]\r\nx=1\r\n\r\n[B]\r\nOn=1\r\n"},
        {"booleans as 0", "", [](IniFile &f) { f.writeBool("B", "On", false); }, "[B]\nOn=0\n"},
        {"only the first of two sections changes", "[S]\nk=1\n[S]\nk=2\n",
         [](IniFile &f) { f.writeString("S", "k", "9"); }, "[S]\nk=9\n[S]\nk=2\n"},
        {"line breaks in a value become blanks", "",
         [](IniFile &f) { f.writeString("S", "k", "a\r\nb\nc"); }, "[S]\nk=a  b c\n"},
        {"Windows-1252 bytes of other lines survive",
         "[MRU]\nFile1=C:\\Stra\xDF"
         "e.QLF\n",
         [](IniFile &f) { f.writeString("MRU", "File2", QStringLiteral("\u00E9t\u00E9")); },
         "[MRU]\nFile1=C:\\Stra\xDF"
         "e.QLF\nFile2=\xC3\xA9t\xC3\xA9\n"},
        {"erase a section with its comments", "[A]\nx=1\n[B]\ny=2\n;c\n\n[C]\nz=3\n",
         [](IniFile &f) { f.eraseSection("b"); }, "[A]\nx=1\n[C]\nz=3\n"},
        {"erase every section of the name", "[B]\ny=1\n[A]\nx=1\n[B]\ny=2\n",
         [](IniFile &f) { f.eraseSection("B"); }, "[A]\nx=1\n"},
        {"erase a missing section", "[A]\nx=1\n", [](IniFile &f) { f.eraseSection("B"); },
         "[A]\nx=1\n"},
        {"erase in a missing file creates nothing", NoFile, [](IniFile &f) { f.eraseSection("B"); },
         NoFile},
        {"delete a key", "[A]\nx=1\ny=2\n[B]\nx=3\n", [](IniFile &f) { f.deleteKey("A", "X"); },
         "[A]\ny=2\n[B]\nx=3\n"},
        {"a very long line elsewhere passes through whole",
         "[Junk]\nj=" + QByteArray(100000, 'j') + "\n[S]\nk=1\n",
         [](IniFile &f) { f.writeString("S", "k", "2"); },
         "[Junk]\nj=" + QByteArray(100000, 'j') + "\n[S]\nk=2\n"},
        {"a very long value is replaced whole", "[S]\nk=" + QByteArray(100000, 'v') + "\nz=0\n",
         [](IniFile &f) { f.writeString("S", "k", "short"); }, "[S]\nk=short\nz=0\n"},
    };
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = fileWith(c.before);
        c.edit(ini);
        // For NoFile the edit must not have created the file.
        if (c.after == NoFile)
            EXPECT_FALSE(QFile::exists(path()));
        else
            EXPECT_EQ(readFile(path()), c.after);
    }
}

// Values written read back under any case of the names. sectionKeys gives the keys as written and
// in the order they are in the file.
TEST_F(IniFileTest, WrittenValuesReadBack)
{
    IniFile ini(path());
    ini.writeInteger("Settings", "Color", -2147483647 - 1);
    ini.writeString("Settings", "Font", QStringLiteral("Times New Roman"));
    ini.writeBool("Settings", "Hints", true);
    ini.writeString("MRU", "File1", QStringLiteral("/home/me/Jänner.QLF"));
    EXPECT_EQ(ini.readInteger("settings", "color", 0), -2147483647 - 1);
    EXPECT_EQ(ini.readString("Settings", "Font", ""), "Times New Roman");
    EXPECT_TRUE(ini.readBool("Settings", "Hints", false));
    EXPECT_EQ(ini.readString("mru", "file1", ""), QStringLiteral("/home/me/Jänner.QLF"));
    EXPECT_TRUE(ini.sectionExists("mru"));
    EXPECT_EQ(ini.sectionKeys("SETTINGS"), QStringList({"Color", "Font", "Hints"}));
    ini.eraseSection("Settings");
    EXPECT_FALSE(ini.sectionExists("Settings"));
    EXPECT_EQ(ini.readInteger("Settings", "Color", 5), 5);
}

// Every call reads the file again: a hand edit made between calls is seen, and is kept by the next
// write.
TEST_F(IniFileTest, NothingIsCachedBetweenCalls)
{
    IniFile ini(path());
    ini.writeString("S", "k", "mine");
    writeFile(path(), "[S]\nk=edited by hand\n");
    EXPECT_EQ(ini.readString("S", "k", ""), "edited by hand");
    ini.writeString("S", "other", "x");
    EXPECT_EQ(readFile(path()), "[S]\nk=edited by hand\nother=x\n");
}

// A snapshot answers from the file as it was when taken, however the file
// changes after; a write through it goes to the file, and from then on its
// reads go to the file as well.
TEST_F(IniFileTest, SnapshotsReadTheFileAsItWasWhenTaken)
{
    IniFile ini = fileWith("[S]\nk=before\nn=0x10\n");
    IniFile snapshot = ini.snapshot();
    writeFile(path(), "[S]\nk=edited by hand\n[T]\n");
    EXPECT_EQ(snapshot.readString("S", "k", ""), "before");
    EXPECT_EQ(snapshot.readInteger("S", "n", 0), 16);
    EXPECT_FALSE(snapshot.sectionExists("T"));
    EXPECT_EQ(ini.readString("S", "k", ""), "edited by hand");
    EXPECT_EQ(ini.snapshot().readString("S", "k", ""), "edited by hand");

    // The write goes onto the file as it is now, not onto the snapshot's copy, and after it the
    // object stops being a snapshot.
    snapshot.writeString("S", "added", "x");
    EXPECT_FALSE(snapshot.isSnapshot());
    EXPECT_EQ(readFile(path()), "[S]\nk=edited by hand\nadded=x\n[T]\n");
    writeFile(path(), "[S]\nk=again\n");
    EXPECT_EQ(snapshot.readString("S", "k", ""), "again");

    // A file too large to hold is read key by key, and still right.
    writeFile(path(), QByteArray(IniFile::kMaxSnapshotBytes, ';') + "\n[S]\nk=far\n");
    const IniFile large = ini.snapshot();
    EXPECT_FALSE(large.isSnapshot());
    EXPECT_EQ(large.readString("S", "k", ""), "far");
    // A missing file: every key reads as its default.
    QFile::remove(path());
    EXPECT_EQ(ini.snapshot().readInteger("S", "k", 5), 5);
}

// One case for a write that may change nothing: the file, the edit, and whether the bytes change.
struct UnchangedCase
{
    const char *name;
    QByteArray file;
    std::function<void(IniFile &)> edit;
    bool rewrites; // the edit changes bytes, so the file is replaced once
};

TEST_F(IniFileTest, WritesThatChangeNothingLeaveTheFileAlone)
{
    using KV = IniFile::KeyValue;
    // A rewrite happens only when the bytes would differ. Writing the same value under another
    // spelling of the key, or with the blanks changed ("k = v" to "k=v"), counts as a change. A
    // match only in a later section of the same name counts as a change too, because only the
    // first section is written.
    const UnchangedCase cases[] = {
        {"same string, section named in another case", "[S]\nk=v\nz=1\n",
         [](IniFile &f) { f.writeString("s", "k", "v"); }, false},
        {"key spelt in another case", "[S]\nk=v\n",
         [](IniFile &f) { f.writeString("S", "K", "v"); }, true},
        {"same integer, CRLF", "[A]\r\n[S]\r\nn=-5\r\n",
         [](IniFile &f) { f.writeInteger("S", "n", -5); }, false},
        {"same keys in one go", "[P]\nLeft=1\nTop=2\n\n[Q]\nx=1\n",
         [](IniFile &f) {
             f.writeStrings("P", {KV("Top", "2"), KV("Left", "1")});
         },
         false},
        {"missing key deleted", "[S]\nk=v\n", [](IniFile &f) { f.deleteKey("S", "other"); }, false},
        {"missing section erased", "[S]\nk=v\n", [](IniFile &f) { f.eraseSection("T"); }, false},
        {"other value", "[S]\nk=v\n", [](IniFile &f) { f.writeString("S", "k", "w"); }, true},
        {"same value spelt otherwise", "[S]\nk = v\n",
         [](IniFile &f) { f.writeString("S", "k", "v"); }, true},
        {"same value only in a later section of the name", "[S]\n[S]\nk=v\n",
         [](IniFile &f) { f.writeString("S", "k", "v"); }, true},
        {"one of several keys differs", "[P]\nLeft=1\nTop=2\n",
         [](IniFile &f) {
             f.writeStrings("P", {KV("Left", "1"), KV("Top", "3")});
         },
         true},
        {"one of several keys missing", "[P]\nLeft=1\n",
         [](IniFile &f) {
             f.writeStrings("P", {KV("Left", "1"), KV("Top", "2")});
         },
         true},
        {"existing key deleted", "[S]\nk=v\n", [](IniFile &f) { f.deleteKey("S", "k"); }, true},
    };
    for (const UnchangedCase &c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini = fileWith(c.file);
        // An old time stamp, so that a rewrite within the same clock tick shows.
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
        {
            QFile f(path());
            // The file must be opened before setFileTime can set the time.
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
        // Counts how often the file at path is replaced during the edit.
        testsupport::FileReplacements replacements(path());
        c.edit(ini);
        EXPECT_EQ(replacements.take(), c.rewrites ? 1 : 0);
        // Times are compared in whole seconds. The old time is a day back, so any rewrite moves
        // it.
        const bool sameTime =
            QFileInfo(path()).lastModified().toSecsSinceEpoch() == old.toSecsSinceEpoch();
        EXPECT_EQ(sameTime, !c.rewrites);
        // A skipped write must also leave every byte as it was, including the CRLF line endings.
        if (!c.rewrites) {
            EXPECT_EQ(readFile(path()), c.file);
        }
    }
}

// Several keys in one go give the file that one write per key gives.
TEST_F(IniFileTest, KeysWrittenInOneGoMatchSingleWrites)
{
    using KV = IniFile::KeyValue;
    struct Case
    {
        const char *name;
        QByteArray before;
        const char *section;
        QList<KV> values;
    };
    // The batch must give the same file as one write per key: keys already there are replaced in
    // place, new ones are added in order, and for a key given twice the last value stays.
    const Case cases[] = {
        {"new file", NoFile, "P", {KV("Left", "1"), KV("Top", "2"), KV("Maximized", "0")}},
        {"some keys there, in another order",
         "[P]\r\nTop=9\r\nX=y\r\n\r\n[Q]\r\nz=1\r\n",
         "p",
         {KV("Left", "1"), KV("TOP", "2"), KV("Right", "3")}},
        {"section missing, no final break", "[A]\nx=1", "P", {KV("a", "1"), KV("b", "2")}},
        {"the last of two values of a key wins",
         "[P]\nk=0\n",
         "P",
         {KV("k", "1"), KV("j", "2"), KV("K", "3")}},
        {"line breaks in values, blank lines held back",
         "[P]\na=1\n\n\n[Q]\n",
         "P",
         {KV("b", "x\ny"), KV("a", "2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected bytes come from the same edits made one key at a time, starting from the
        // same file.
        IniFile single = fileWith(c.before);
        for (const KV &kv : c.values)
            single.writeString(c.section, kv.first, kv.second);
        const QByteArray expected = readFile(path());

        IniFile batch = fileWith(c.before);
        testsupport::FileReplacements replacements(path());
        batch.writeStrings(c.section, c.values);
        EXPECT_EQ(readFile(path()), expected);
        // One replacement for the whole batch, however many keys it holds, and also when it
        // creates the file.
        EXPECT_EQ(replacements.take(), 1);
    }
}

// The committed file is read for window placement, colour and file-list values. One written
// integer must change only that one line, including its CRLF ending.
TEST_F(IniFileTest, KeepsTheCommittedWindowsFileIntact)
{
    const QString fixture = QStringLiteral(QL_SERVICES_TEST_DATA "/data/windows-ql.ini");
    const QByteArray original = readFile(fixture);
    ASSERT_FALSE(original.isEmpty());
    writeFile(path(), original);
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("TCalendarMain_Placement", "Right", 0), 812);
    EXPECT_TRUE(ini.readBool("TCalendarMain_Placement", "Maximized", false));
    EXPECT_EQ(ini.readInteger("Preferences", "TitleColor", 0), 0xC0C0C0);
    EXPECT_EQ(ini.readString("MRU", "File1", ""), QStringLiteral("C:\\Calendars\\Jänner.QLF"));

    ini.writeInteger("TCalendarMain_Placement", "Right", 900);
    QByteArray expected = original;
    // The expected file is the original with only the Right value changed.
    expected.replace("Right=812\r\n", "Right=900\r\n");
    EXPECT_EQ(readFile(path()), expected);
}

TEST_F(IniFileTest, JunkFilesReadAsDefaultsAndSurviveWrites)
{
    const QString fixture = QStringLiteral(QL_SERVICES_TEST_DATA "/errors/junk.ini");
    const QByteArray junk = readFile(fixture);
    ASSERT_FALSE(junk.isEmpty());
    writeFile(path(), junk);
    IniFile ini(path());
    // The junk holds no usable section, so reads give the default and the key list is empty.
    EXPECT_EQ(ini.readInteger("Settings", "Color", 123), 123);
    EXPECT_EQ(ini.sectionKeys("Settings"), QStringList());
    ini.writeInteger("Settings", "Color", 5);
    EXPECT_EQ(ini.readInteger("Settings", "Color", 123), 5);
    // The write adds the new section after the junk and leaves the junk intact as the start of the
    // file.
    EXPECT_TRUE(readFile(path()).startsWith(junk));
}

// Every damaged settings file kept in errors/ (the junk above and what the
// settings fuzz target finds) reads and is rewritten as the fuzz target does.
TEST_F(IniFileTest, KeptDamagedFilesReadAndRewrite)
{
    const QDir errors(QStringLiteral(QL_SERVICES_TEST_DATA "/errors"));
    // Every file in errors/ is a case. An empty folder fails the test rather than passing with
    // nothing checked.
    const QStringList names = errors.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        writeFile(path(), readFile(errors.filePath(name)));
        IniFile ini(path());
        // No matter how damaged the file, sectionKeys returns no more than kMaxSectionKeys keys.
        EXPECT_LE(ini.sectionKeys("MRU").size(), IniFile::kMaxSectionKeys);
        ini.writeString("Settings", "Color", "12");
        // Each change is read back at once: a write is seen, a deleted key reads as its default,
        // and an erased section is gone.
        EXPECT_EQ(ini.readInteger("Settings", "Color", 0), 12);
        ini.deleteKey("Placement", "Left");
        EXPECT_EQ(ini.readInteger("Placement", "Left", 7), 7);
        ini.eraseSection("MRU");
        EXPECT_FALSE(ini.sectionExists("MRU"));
    }
}

TEST_F(IniFileTest, PiecesOfAnOverlongLineAreNoLines)
{
    // Read in pieces, the tail of this single line would look like a section
    // header followed by a key.
    const QByteArray line = "x=" + QByteArray(8190, 'x') + "[Settings]Color=9";
    IniFile ini = fileWith(line + "\n");
    EXPECT_FALSE(ini.sectionExists("Settings"));
    EXPECT_EQ(ini.readInteger("Settings", "Color", 1), 1);
    ini.writeInteger("Settings", "Color", 2);
    // The long line is kept whole, and the write adds a new section after a blank line.
    EXPECT_EQ(readFile(path()), line + "\n\n[Settings]\nColor=2\n");
}

// ru_maxrss is the peak resident size in KiB on Linux. A peak never goes down, so the difference
// bounds the memory the calls in between added.
long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST_F(IniFileTest, HugeFilesCostBoundedMemory)
{
    // 48 MiB of junk without a single line break, then a real section.
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, '\0');
        // The byte pattern covers all values, and each newline is swapped for 'n', so the 48 MiB
        // contain no line break at all.
        for (int i = 0; i < block.size(); ++i) {
            const char c = static_cast<char>((i * 37 + 11) % 256);
            block[i] = c == '\n' ? 'n' : c;
        }
        for (int i = 0; i < 48; ++i)
            ASSERT_EQ(f.write(block), block.size());
        // This tail is 20 bytes: "\n", "[Settings]", "\n", "Color=7" and "\n".
        f.write("\n[Settings]\nColor=7\n");
    }
    const long before = peakResidentKiB();
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("Settings", "Color", 0), 7);
    ini.writeInteger("Settings", "Zoom", 80);
    EXPECT_EQ(ini.readInteger("Settings", "Zoom", 0), 80);
    // 48 MiB plus 28 bytes: the 20-byte tail plus the 8 bytes of "Zoom=80\n". The junk passed
    // through unchanged, and only one line was added.
    EXPECT_EQ(QFileInfo(path()).size(), 48LL * (1 << 20) + 28);
    // Holding the file, or even one line of it, would add at least 48 MiB.
    EXPECT_LT(peakResidentKiB() - before, 8 * 1024);
}

TEST(IniFileLimits, AnEndlessFileReadsAsDefaults)
{
    // One line without end: reading must give up rather than run forever.
    const IniFile ini(QStringLiteral("/dev/zero"));
    EXPECT_EQ(ini.readInteger("Settings", "Color", 9), 9);
    EXPECT_FALSE(ini.sectionExists("Settings"));
    EXPECT_EQ(ini.snapshot().readInteger("Settings", "Color", 9), 9);
}

// A settings file that is a named pipe would hold every read: it reads as
// defaults at once, and a write neither waits for it nor replaces it.
TEST(IniFileLimits, ANamedPipeReadsAsDefaultsAndIsNeverReplaced)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("QL.ini"));
    const QByteArray encoded = QFile::encodeName(pipe);
    // mkfifo makes the settings path a named pipe that no one writes to.
    ASSERT_EQ(::mkfifo(encoded.constData(), 0600), 0);
    IniFile ini(pipe);
    EXPECT_EQ(ini.readInteger("Settings", "Color", 9), 9);
    EXPECT_FALSE(ini.sectionExists("Settings"));
    EXPECT_EQ(ini.snapshot().readInteger("Settings", "Color", 9), 9);
    try {
        ini.writeString("Settings", "Color", QStringLiteral("3"));
        ADD_FAILURE() << "the pipe was written";
    } catch (const Error &e) {
        // The write fails with the same message an unreadable file gets.
        EXPECT_EQ(e.message(), "Unable to write to " + pipe + ": the file cannot be read");
    }
    struct stat st
    {
    };
    ASSERT_EQ(::stat(encoded.constData(), &st), 0);
    // The path is still a pipe, not a regular file put in its place.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// Writes that the system refuses, each made in a way that works for root too
// (CI runs as root, and permission bits do not stop root).
struct FailureCase
{
    const char *name;
    // Returns the settings path and sets the reason the error must name;
    // leaves it empty when the failure cannot be made on this machine.
    std::function<QString(const QString &dir, QString &reason,
                          std::unique_ptr<writefailures::ReadOnly> &readOnly)>
        prepare;
    // Only the FileSizeLimit case sets this; there the limit is applied around the write.
    bool sizeLimit = false; // file writes past 1 KiB fail while writing
};

// Google Test prints a parameter with this in its messages, so each case shows by its name.
void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniFileWriteFailure : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(IniFileWriteFailure, NamesTheReasonAndKeepsTheFile)
{
    const FailureCase &c = GetParam();
    QTemporaryDir dir;
    // Locals are destroyed in reverse order, so this read-only state is lifted before dir deletes
    // the folder.
    std::unique_ptr<writefailures::ReadOnly> readOnly; // undone before dir goes
    QString reason;
    const QString settings = c.prepare(dir.path(), reason, readOnly);
    if (reason.isEmpty())
        GTEST_SKIP() << "this failure cannot be made on this machine";
    const QByteArray before = readFile(settings);
    IniFile ini(settings);
    try {
        // The limit lives inside the try block, so it is lifted as soon as the write throws,
        // before the file is read back.
        std::unique_ptr<writefailures::FileSizeLimit> limit;
        if (c.sizeLimit)
            limit = std::make_unique<writefailures::FileSizeLimit>(1024);
        // The 2000-character value makes the file larger than the 1 KiB limit of the FileSizeLimit
        // case.
        ini.writeString("Settings", "Color", QString(2000, QLatin1Char('5')));
        FAIL() << "no error";
    } catch (const Error &e) {
        // The message names the absolute path and the reason the case set.
        EXPECT_EQ(e.message(),
                  "Unable to write to " + QFileInfo(settings).absoluteFilePath() + ": " + reason);
    }
    EXPECT_EQ(readFile(settings), before);
    // Where the file held Color=3, that value still reads. Where there was no file, the default 1
    // comes back.
    EXPECT_EQ(ini.readInteger("Settings", "Color", 1), before.contains("Color=3") ? 3 : 1);
}

const FailureCase failureCases[] = {
    {"ReadOnlyFile",
     [](const QString &dir, QString &reason, auto &readOnly) {
         QString p = dir + "/QL.ini";
         writeFile(p, "[Settings]\nColor=3\n");
         readOnly = std::make_unique<writefailures::ReadOnly>(p);
         // When ReadOnly could not take effect, reason stays empty and the case is skipped.
         if (readOnly->active())
             reason = "the file is read-only";
         return p;
     }},
    {"ReadOnlyFolder",
     [](const QString &dir, QString &reason, auto &readOnly) {
         QDir(dir).mkdir("sub");
         QString p = dir + "/sub/QL.ini";
         writeFile(p, "; keep me\n[Settings]\nColor=3\n");
         readOnly = std::make_unique<writefailures::ReadOnly>(dir + "/sub");
         // On a read-only mount the file itself cannot be written either.
         if (readOnly->active())
             reason =
                 readOnly->isMount() ? "the file is read-only" : "the folder cannot be written to";
         return p;
     }},
    {"NewFileInReadOnlyFolder",
     [](const QString &dir, QString &reason, auto &readOnly) {
         QDir(dir).mkdir("sub");
         readOnly = std::make_unique<writefailures::ReadOnly>(dir + "/sub");
         if (readOnly->active())
             reason =
                 readOnly->isMount() ? "the disk is read-only" : "the folder cannot be written to";
         return dir + "/sub/QL.ini";
     }},
    // Root reads every file: there is no way to refuse it that keeps the
    // folder writable, so this one case runs for other users only.
    {"UnreadableExistingFile",
     [](const QString &dir, QString &reason, auto &) {
         QString p = dir + "/QL.ini";
         writeFile(p, "[Settings]\nColor=3\n");
         // Write permission only, so the file exists but cannot be read.
         QFile::setPermissions(p, QFile::WriteOwner);
         if (!writefailures::runningAsRoot())
             reason = "the file cannot be read";
         return p;
     }},
    {"FolderInProc",
     [](const QString &, QString &reason, auto &) {
         reason = "the folder cannot be written to";
         // /proc is used as a folder where a settings file cannot be created, with no preparation
         // needed.
         return QStringLiteral("/proc/QL.ini");
     }},
    {"FolderIsAFile",
     [](const QString &dir, QString &reason, auto &) {
         writeFile(dir + "/plain", "not a folder");
         reason = "a part of the path is not a folder";
         return dir + "/plain/QL.ini";
     }},
    {"AFolderNamedLikeTheFile",
     [](const QString &dir, QString &reason, auto &) {
         // A folder stands where the file should be.
         QDir(dir).mkdir("QL.ini");
         reason = "a folder has that name";
         return dir + "/QL.ini";
     }},
    {"FileSizeLimit",
     [](const QString &dir, QString &reason, auto &) {
         QString p = dir + "/QL.ini";
         writeFile(p, "[Settings]\nColor=3\n");
         reason = "the file is too large for the disk";
         return p;
     },
     true},
};

// The case name becomes the test name, as in Cases/IniFileWriteFailure.FolderIsAFile.
INSTANTIATE_TEST_SUITE_P(Cases, IniFileWriteFailure, ::testing::ValuesIn(failureCases),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// A full disk must not cut the settings file short. Needs root to mount a
// small file system; skips elsewhere.
TEST(IniFileFullDisk, RefusedWriteKeepsTheWholeFile)
{
    const writefailures::TinyDisk dir;
    if (!dir.mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString path = dir.filePath(QStringLiteral("QL.ini"));
    {
        // The first write creates a file holding 20000 'a' characters. The IniFile is gone when
        // the block closes.
        ql::IniFile ini(path);
        ini.writeString(QStringLiteral("Settings"), QStringLiteral("Name"),
                        QString(20000, QLatin1Char('a')));
    }
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        // 36 KiB of filler takes the small disk's free space, so the longer value cannot fit.
        filler.write(QByteArray(qsizetype{36} * 1024, 'x'));
    }
    ql::IniFile ini(path);
    // The longer value is the file's last write, the one a short write cuts.
    EXPECT_THROW(ini.writeString(QStringLiteral("Settings"), QStringLiteral("Name"),
                                 QString(24000, QLatin1Char('b'))),
                 ql::Error);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // After the refused write, the file matches the earlier contents byte for byte.
    EXPECT_EQ(after.readAll(), old);
}
