/*
 * Checks how the tray preferences travel through the settings file: the defaults when there is no
 * file, how each key is read (colours as integers with red in the low byte, or as "$" hex), the
 * fixed order of saved keys, and the "Week Numbers" key that is written only when needed. Each
 * test works in a fresh temporary folder, so no file carries over from one test to the next.
 */
#include "inifile.h"
#include "traypreferences.h"
#include "traytestutil.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ql;

TEST(TrayPreferences, NoSettingsFileGivesTheDefaults)
{
    QTemporaryDir dir;
    // The folder is new and empty, so the file does not exist and every field must come from the
    // defaults.
    const TrayPreferences p = LoadPreferences(IniFile(dir.filePath(QStringLiteral("OSPRL.INI"))));
    EXPECT_EQ(p.Font.Name, QStringLiteral("Times New Roman"));
    EXPECT_TRUE(p.Font.Bold);
    EXPECT_FALSE(p.Font.Italic);
    EXPECT_EQ(p.Font.Color, QColor(Qt::black));
    EXPECT_EQ(p.CalendarColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(p.NotesColor, QColor(Qt::red));
    EXPECT_EQ(p.WeekStart, 1);
}

TEST(TrayPreferences, ReadsTheKeysOfTheSettingsSection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OSPRL.INI"));
    // 16777215 is 0xFFFFFF, which is white. 32768 is 0x008000, which is green because red sits in
    // the low byte. "$FF0000" is read as hex with 0xFF in the high byte.
    testsupport::writeFile(path, "[Settings]\r\nFont Name=Arial\r\nFont Bold=0\r\nFont Italic=1\r\n"
                                 "Calendar Color=16777215\r\nWSO=2\r\nFont Color=32768\r\n"
                                 "Days With Notes Font Color=$FF0000\r\n");
    const TrayPreferences p = LoadPreferences(IniFile(path));
    EXPECT_EQ(p.Font.Name, QStringLiteral("Arial"));
    EXPECT_FALSE(p.Font.Bold);
    EXPECT_TRUE(p.Font.Italic);
    EXPECT_EQ(p.CalendarColor, QColor(Qt::white));
    EXPECT_EQ(p.WeekStart, 2);
    EXPECT_EQ(p.Font.Color, QColor(0, 0x80, 0)); // green: red sits in the low byte
    // 0xFF in the high byte of the colour integer is blue.
    EXPECT_EQ(p.NotesColor, QColor(0, 0, 0xFF));
}

TEST(TrayPreferences, SavesAllSevenKeysInOrderWithoutUnderline)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OSPRL.INI"));
    IniFile file(path);
    TrayPreferences p;
    // The values follow the field order of CalendarFontChoice: Name, Bold, Italic, Underline,
    // StrikeOut, Color.
    p.Font = {QStringLiteral("Arial"), true, true, true, true, QColor(0, 0x80, 0)};
    p.CalendarColor = QColor(0x12, 0x34, 0x56);
    p.WeekStart = 2;
    p.NotesColor = QColor(0, 0, 0xFF);
    SavePreferences(file, p);

    EXPECT_EQ(file.sectionKeys(QStringLiteral("Settings")),
              (QStringList{"Font Name", "Font Bold", "Font Italic", "Calendar Color", "WSO",
                           "Font Color", "Days With Notes Font Color"}));
    // QColor(0x12, 0x34, 0x56) is saved as 0x563412: blue goes to the high byte and red to the low
    // byte.
    EXPECT_EQ(file.readInteger(QStringLiteral("Settings"), QStringLiteral("Calendar Color"), 0),
              0x563412);
    TrayPreferences back = LoadPreferences(file);
    EXPECT_FALSE(back.Font.Underline); // underline and strike-out last for one run only
    EXPECT_FALSE(back.Font.StrikeOut);
    // With the two run-only flags set back, every other field must match what was saved.
    back.Font.Underline = back.Font.StrikeOut = true;
    EXPECT_EQ(back, p);
}

TEST(TrayPreferences, WeekNumbersAreWrittenOnlyOnceTurnedOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OSPRL.INI"));
    const QString settings = QStringLiteral("Settings");
    IniFile file(path);
    TrayPreferences p;
    // WeekNumbers is off and the file has no such key, so the save must leave the key out.
    SavePreferences(file, p);
    EXPECT_FALSE(file.sectionKeys(settings).contains(QStringLiteral("Week Numbers")));
    EXPECT_FALSE(LoadPreferences(file).WeekNumbers);

    p.WeekNumbers = true;
    SavePreferences(file, p);
    EXPECT_EQ(file.sectionKeys(settings).last(), QStringLiteral("Week Numbers"));
    // A new IniFile on the same path reads the value that the save left in the file.
    EXPECT_TRUE(LoadPreferences(IniFile(path)).WeekNumbers);

    // Turned off again, the file says so rather than keeping the old value.
    p.WeekNumbers = false;
    // The key is in the file now, so this save writes "0" for it rather than leaving it out.
    SavePreferences(file, p);
    EXPECT_FALSE(LoadPreferences(IniFile(path)).WeekNumbers);
}
