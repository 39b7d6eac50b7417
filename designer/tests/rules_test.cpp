// The pure rules beside the main window: captions, proposed names, zoom
// steps, button states, recent files, preferences and the editor's colours.
#include "buttonstates.h"
#include "calendarpanel.h"
#include "designerpreferences.h"
#include "documentnames.h"
#include "editorcolors.h"
#include "filereplacements.h"
#include "inifile.h"
#include "recentfiles.h"
#include "zoomsteps.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ql;

// The caption puts the bare file name in brackets before the magnification, with four spaces
// before the percentage; with no file name the bracketed name part is left out.
TEST(Rules, CaptionNamesTheFileAndTheMagnification)
{
    EXPECT_EQ(WindowCaption(QString(), 60), QStringLiteral("Quillon    [60%]"));
    EXPECT_EQ(WindowCaption(QStringLiteral("/home/me/cals/DEC1997.QLF"), 70),
              QStringLiteral("Quillon  [DEC1997.QLF]    [70%]"));
}

TEST(Rules, ProposedNames)
{
    // With no current file, the name is built from the month name and year of the main calendar,
    // e.g. month 12 of 1997 gives "Dec1997.QLF".
    TCalendarPanel page;
    page.SetMainCalMonth(12);
    page.SetMainCalYear(1997);
    EXPECT_EQ(ProposedCalendarFileName(page, QString()), QStringLiteral("Dec1997.QLF"));
    // An existing file name wins over the month rule, and its folder is dropped while its own
    // extension and case are kept.
    EXPECT_EQ(ProposedCalendarFileName(page, QStringLiteral("/x/work.qlf")),
              QStringLiteral("work.qlf"));
    page.SetMainCalMonth(1);
    page.SetMainCalYear(1998);
    EXPECT_EQ(ProposedImageFileName(page, QString(), QStringLiteral(".BMP")),
              QStringLiteral("Jan1998.BMP"));
    // Only the last extension is replaced, so the inner dot in "my.plan" stays part of the name.
    EXPECT_EQ(ProposedImageFileName(page, QStringLiteral("/x/my.plan.QLF"), QStringLiteral(".BMP")),
              QStringLiteral("my.plan.BMP"));
    // A month name is the user's text: a slash must not lead into a folder.
    page.SetMonthName(1, QStringLiteral("J/an"));
    // The result "Ja" rather than "Jan" shows that three characters ("J/a") are taken first and
    // the slash is dropped afterwards.
    EXPECT_EQ(ProposedCalendarFileName(page, QString()), QStringLiteral("Ja1998.QLF"));

    EXPECT_TRUE(HasCalendarFileExtension(QStringLiteral("/a/b.qlf")));
    EXPECT_TRUE(HasCalendarFileExtension(QStringLiteral("/a/b.QLF")));
    EXPECT_FALSE(HasCalendarFileExtension(QStringLiteral("/a/b.QLS")));
    // The match is case-blind, but it needs a real ".QLF" extension: a bare "QLF" with no dot does
    // not count.
    EXPECT_FALSE(HasCalendarFileExtension(QStringLiteral("/a/QLF")));
}

TEST(Rules, ZoomStepsStopAtTheirBoundsAndKeepOddGrids)
{
    struct Case
    {
        int from, in, out;
    };
    // Each step is 10. Zoom in moves only from below 100 and zoom out only from above 30, so 100
    // and 30 stay put. An off-grid value is never snapped: 95 goes to 105 and 85, and 25 cannot
    // zoom out.
    const Case cases[] = {{60, 70, 50}, {90, 100, 80}, {100, 100, 90}, {40, 50, 30},
                          {30, 40, 30}, {95, 105, 85}, {35, 45, 25},   {25, 35, 25}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(ZoomedIn(c.from), c.in);
        EXPECT_EQ(ZoomedOut(c.from), c.out);
    }
}

TEST(Rules, ButtonStates)
{
    struct Case
    {
        const char *name;
        ButtonInputs in;
        ButtonStates out;
    };
    // These are the five inputs from the window's state that decide every enabled flag.
    auto inputs = [](bool page, bool file, bool modified, bool focused, int layout) {
        ButtonInputs i;
        i.PageVisible = page;
        i.HasFileName = file;
        i.Modified = modified;
        i.EditorFocused = focused;
        i.Layout = layout;
        return i;
    };
    auto states = [](bool icons, bool save, bool toolbar, bool pageCmds, bool print, bool cancelCh,
                     bool clearAll, bool zoom, bool saveBtn, bool cancelBtn) {
        return ButtonStates{icons,    save,     toolbar, pageCmds, print,
                            cancelCh, clearAll, zoom,    saveBtn,  cancelBtn};
    };
    // The icon flag is false only for the two mini-grid layouts. The save-button flag follows
    // Modified even with no page, and the cancel button needs both a file name and a change. Here
    // the toolbar appears only in the one case with the editor focused.
    const Case cases[] = {
        {"no document", inputs(false, false, false, false, loFullCalendar),
         states(true, false, false, false, false, false, false, false, false, false)},
        {"cleared without a page", inputs(false, false, true, false, LOFullCalendarLS),
         states(true, false, false, false, false, false, false, false, true, false)},
        // Print needs a page only: without a print queue it writes a PDF file.
        {"untitled, editing", inputs(true, false, true, true, loFC12AfterLS),
         states(true, false, true, true, true, false, true, true, true, false)},
        {"saved file", inputs(true, true, false, false, loWeek),
         states(true, true, false, true, true, true, true, true, false, false)},
        {"changed file", inputs(true, true, true, false, loDay15),
         states(true, true, false, true, true, true, true, true, true, true)},
        {"mini grid", inputs(true, true, false, false, lopMC6Month),
         states(false, true, false, true, true, true, true, true, false, false)},
        {"last mini grid", inputs(true, true, false, false, loMC60MonthLS),
         states(false, true, false, true, true, true, true, true, false, false)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The structs are compared with ==, so on failure the scoped case name is what points at
        // the row.
        EXPECT_TRUE(ComputeButtonStates(c.in) == c.out);
    }
}

TEST(Rules, RecentFilesKeepFiveMostRecentFirst)
{
    RecentFiles list;
    // Six files are added but only five are kept. The oldest, "/cal/1.QLF", falls off and the
    // newest comes first.
    for (int i = 1; i <= 6; ++i)
        list.add(QStringLiteral("/cal/%1.QLF").arg(i));
    EXPECT_EQ(list.entries(),
              (QStringList{"/cal/6.QLF", "/cal/5.QLF", "/cal/4.QLF", "/cal/3.QLF", "/cal/2.QLF"}));
    // Present already (in another case): moves to the top, no duplicate.
    list.add(QStringLiteral("/CAL/3.qlf"));
    EXPECT_EQ(list.entries(),
              (QStringList{"/CAL/3.qlf", "/cal/6.QLF", "/cal/5.QLF", "/cal/4.QLF", "/cal/2.QLF"}));
    // Removal matches case-blind too, so "/cal/6.qlf" takes out "/cal/6.QLF", leaving four
    // entries.
    list.remove(QStringLiteral("/cal/6.qlf"));
    EXPECT_EQ(list.entries().size(), 4);

    // The caption numbers from 1 with an ampersand shortcut. Ampersands in the path are doubled so
    // that Qt menus show them as text.
    EXPECT_EQ(RecentFiles::caption(0, QStringLiteral("/a/b.QLF")), QStringLiteral("&1 /a/b.QLF"));
    EXPECT_EQ(RecentFiles::caption(4, QStringLiteral("/R&D/b.QLF")),
              QStringLiteral("&5 /R&&D/b.QLF"));
}

TEST(Rules, RecentFilesInTheSettingsFile)
{
    QTemporaryDir dir;
    const QString name = dir.path() + QStringLiteral("/QL.ini");
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written by hand: more than five keys, an empty one, a duplicate, and an
    // unrelated section that must survive a rewrite.
    f.write("[Zooming]\nMain=70\n[MRU]\nF0=/a.QLF\nF1=\nF2=/b.QLF\nF3=/A.qlf\nF4=/c.QLF\n"
            "F5=/d.QLF\nF6=/e.QLF\nF7=/f.QLF\n");
    f.close();
    IniFile ini(name);
    RecentFiles list;
    // Loading skips the empty F1 and the duplicate F3 ("/A.qlf" against "/a.QLF"), then stops at
    // five, so "/f.QLF" is not read.
    list.load(ini);
    EXPECT_EQ(list.entries(), (QStringList{"/a.QLF", "/b.QLF", "/c.QLF", "/d.QLF", "/e.QLF"}));

    list.add(QStringLiteral("/new.QLF"));
    list.save(ini);
    // Saving rewrites the section as exactly F0..F4. "/e.QLF" is pushed out by "/new.QLF", which
    // leaves "/d.QLF" in F4.
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("MRU")), (QStringList{"F0", "F1", "F2", "F3", "F4"}));
    EXPECT_EQ(ini.readString(QStringLiteral("MRU"), QStringLiteral("F0"), {}),
              QStringLiteral("/new.QLF"));
    EXPECT_EQ(ini.readString(QStringLiteral("MRU"), QStringLiteral("F4"), {}),
              QStringLiteral("/d.QLF"));
    // The unrelated [Zooming] section has to come through the rewrite unchanged.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zooming"), QStringLiteral("Main"), 0), 70);

    // Saved again unchanged, as every start does: the file is not replaced.
    testsupport::FileReplacements replacements(name);
    // Adding the entry that is already on top leaves the list as it was, so the save has nothing
    // to write.
    list.add(QStringLiteral("/new.QLF"));
    list.save(ini);
    EXPECT_EQ(replacements.take(), 0);
    // A changed list is written in two replacements (the old list erased,
    // the new one written), not one per entry.
    list.add(QStringLiteral("/other.QLF"));
    list.save(ini);
    EXPECT_EQ(replacements.take(), 2);
    // After "/other.QLF" is added, "/new.QLF" moves down to F1.
    EXPECT_EQ(ini.readString(QStringLiteral("MRU"), QStringLiteral("F1"), {}),
              QStringLiteral("/new.QLF"));
}

TEST(Rules, PreferencesDefaultsRoundTripAndDamagedValues)
{
    QTemporaryDir dir;
    IniFile ini(dir.path() + QStringLiteral("/QL.ini"));
    // An empty settings file gives every default. The icon file is the given program folder
    // followed by "MISC1.ICL".
    const DesignerPreferences defaults = DesignerPreferences::load(ini, QStringLiteral("/opt/ql/"));
    EXPECT_EQ(defaults.MainZoom, 60);
    EXPECT_EQ(defaults.PropertiesZoom, 30);
    EXPECT_EQ(defaults.DefaultFontName, QStringLiteral("Arial"));
    EXPECT_EQ(defaults.DefaultFontSize, 10);
    EXPECT_EQ(defaults.DefaultFontColor, 0);
    EXPECT_FALSE(defaults.DefaultFontBold || defaults.DefaultFontItalic ||
                 defaults.DefaultFontUnderline || defaults.DefaultFontStrikeout);
    EXPECT_EQ(defaults.IconFile, QStringLiteral("/opt/ql/MISC1.ICL"));
    EXPECT_TRUE(defaults.ShowHints);

    DesignerPreferences p = defaults;
    p.MainZoom = 95;
    p.PropertiesZoom = 40;
    p.DefaultFontName = QStringLiteral("Courier New");
    p.DefaultFontSize = 14;
    p.DefaultFontStrikeout = true;
    p.DefaultFontColor = 0x0000FF;
    p.IconFile = QStringLiteral("/x/events.icl");
    p.ShowHints = false;
    p.save(ini);
    // Every changed field must read back equal. Booleans are stored as "1", as the Strikeout check
    // shows.
    EXPECT_TRUE(DesignerPreferences::load(ini, QStringLiteral("/opt/ql/")) == p);
    EXPECT_EQ(ini.readString(QStringLiteral("Default Font"), QStringLiteral("Strikeout"), {}),
              QStringLiteral("1"));

    // Values that would give a page of no size, or one too large to draw.
    for (const char *zoom : {"0", "-20", "100000", "abc"}) {
        SCOPED_TRACE(zoom);
        ini.writeString(QStringLiteral("Zooming"), QStringLiteral("Main"),
                        QString::fromLatin1(zoom));
        ini.writeString(QStringLiteral("Default Font"), QStringLiteral("Size"),
                        QString::fromLatin1(zoom));
        // A zero, a negative, a huge and a non-numeric value each fall back to the defaults of 60
        // and 10. The program folder is empty here because only the zoom and font size are
        // checked.
        const DesignerPreferences d = DesignerPreferences::load(ini, QString());
        EXPECT_EQ(d.MainZoom, 60);
        EXPECT_EQ(d.DefaultFontSize, 10);
    }
}

TEST(Rules, DefaultFontColourTakesTheHighestMatchingTableIndexOrBlack)
{
    EXPECT_EQ(EditorColorIndex(0x0000FF), 9);  // red
    EXPECT_EQ(EditorColorIndex(0xFFFFFF), 15); // white
    // A colour that matches no entry in the table gives index 0, which the test name calls black.
    EXPECT_EQ(EditorColorIndex(0x123456), 0);  // not in the table
}
