// The day planner start time dialog and the About box.
#include "aboutbox.h"
#include "colorswatchbutton.h"
#include "fakeprompts.h"
#include "fontchooserparts.h"
#include "fontcolordialog.h"
#include "graphicpanel.h"
#include "programfolders.h"
#include "settimedialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ql;

namespace {

// The two cell colours the set-time dialog uses: yellow marks the chosen hour and minute, silver
// every other cell.
const QColor kYellow(0xFF, 0xFF, 0x00);
const QColor kSilver(0xC0, 0xC0, 0xC0);

// The cells shown in yellow, as "h<tag>" and "m<tag>".
QStringList yellowCells(const TSetTimeDialog &d)
{
    // Walks the 24 hour cells, then the 60 minute cells, collecting the yellow ones and expecting
    // every other cell to be silver, so a cell in any third colour fails.
    QStringList cells;
    for (int h = 0; h < 24; ++h) {
        if (d.hourCell(h)->Color() == kYellow)
            cells << QStringLiteral("h%1").arg(h);
        else
            EXPECT_EQ(d.hourCell(h)->Color(), kSilver);
    }
    for (int m = 0; m < 60; ++m) {
        if (d.minuteCell(m)->Color() == kYellow)
            cells << QStringLiteral("m%1").arg(m);
        else
            EXPECT_EQ(d.minuteCell(m)->Color(), kSilver);
    }
    return cells;
}

} // namespace

TEST(SetTimeDialog, ShowsTheTimeAndTakesClicks)
{
    TSetTimeDialog d;
    // 8:00 shows in 12-hour form with "am", with exactly hour cell 8 and minute cell 0 lit.
    d.SetTime(QTime(8, 0));
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Time As: 08:00 am"));
    EXPECT_EQ(yellowCells(d), (QStringList{"h8", "m0"}));
    EXPECT_EQ(d.hourCell(8)->text(), QStringLiteral("8"));

    // Each click names a cell by its tag (hours 0 to 23, minutes 0 to 59), the caption that cell
    // shows, and the title and time expected after it.
    struct Click
    {
        bool hour;
        int tag;
        const char *caption;
        const char *title;
        QTime time;
    };
    // Hour tags are 24-hour while captions are 12-hour: tags 0 and 12 both read "12" and tag 23
    // reads "11". An hour click keeps the minute and a minute click keeps the hour, so 12:00
    // becomes 12:30, then 00:30.
    const Click clicks[] = {
        {true, 12, "12", "Set Time As: 12:00 pm", QTime(12, 0)}, // "12" of the PM rows
        {false, 30, "30", "Set Time As: 12:30 pm", QTime(12, 30)},
        {true, 0, "12", "Set Time As: 12:30 am", QTime(0, 30)}, // "12" of the AM rows
        {true, 23, "11", "Set Time As: 11:30 pm", QTime(23, 30)},
        {false, 5, "05", "Set Time As: 11:05 pm", QTime(23, 5)},
    };
    for (const Click &c : clicks) {
        SCOPED_TRACE(c.title);
        TGraphicPanel *cell = c.hour ? d.hourCell(c.tag) : d.minuteCell(c.tag);
        EXPECT_EQ(cell->text(), QString::fromLatin1(c.caption));
        // Clicks the cell's centre as a user would, rather than calling a setter.
        QTest::mouseClick(cell, Qt::LeftButton, {}, cell->rect().center());
        EXPECT_EQ(d.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(d.Time(), c.time);
        // Exactly the new hour and minute are lit; the cells chosen before went back to silver.
        EXPECT_EQ(yellowCells(d), (QStringList{QStringLiteral("h%1").arg(c.time.hour()),
                                               QStringLiteral("m%1").arg(c.time.minute())}));
    }
    EXPECT_EQ(d.hourCell(5)->toolTip(),
              QStringLiteral("Click to set the hours portion of the time"));
    EXPECT_EQ(d.minuteCell(59)->toolTip(),
              QStringLiteral("Click to set the minutes portion of the time"));
}

TEST(SetTimeDialog, OkAndEscape)
{
    TSetTimeDialog d;
    d.SetTime(QTime(20, 0)); // a 15-hour planner from 20:00 runs past midnight; any hour is fine
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Set Time As: 08:00 pm"));
    auto *ok = d.findChild<QPushButton *>(QStringLiteral("Okbutton"));
    ASSERT_NE(ok, nullptr);
    // OK is the default button, so Enter accepts as well.
    EXPECT_TRUE(ok->isDefault());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // Shown again after accepting; Escape must then reject it and hide it.
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_FALSE(d.isVisible());
}

TEST(AboutBox, ShowsVersionAndSettingsFolder)
{
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Quillon"));
    auto *version = box.findChild<QLabel *>(QStringLiteral("Label4"));
    ASSERT_NE(version, nullptr);
    // The macro is a string literal joined to "Version " at compile time, so the label follows the
    // project's version.
    EXPECT_EQ(version->text(), QStringLiteral("Version " QL_TEST_PROJECT_VERSION));
    auto *settings = box.findChild<QLabel *>(QStringLiteral("SettingsLabel"));
    ASSERT_NE(settings, nullptr);
    // The settings label names the folder the program keeps its settings in.
    EXPECT_TRUE(settings->text().contains(DataFolder())) << settings->text().toStdString();
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    box.show();
    QTest::mouseClick(box.okButton(), Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
}

TEST(FontColorDialog, KeepsAFaceThisMachineLacksUnlessAnotherIsPicked)
{
    FakePrompts prompts;
    // A face name no machine has: the dialog shows some substitute, but must hand back this name.
    const CalFont missing{QStringLiteral("No Such Face 1997"), 26, fsBold | fsItalic,
                          ColorFromRgb(200, 0, 0)};
    FontColorDialog d(ToFontAndColor(missing), prompts, QStringLiteral("Font"));
    // Read without showing or touching the dialog, so this is what an untouched OK returns.
    const CalFont chosen = ToCalFont(d.font(), missing);
    EXPECT_EQ(chosen.Name, missing.Name);
    EXPECT_EQ(chosen.Size, 26);
    EXPECT_EQ(chosen.Style, fsBold | fsItalic);
    // The colour shown is unchanged, so ToCalFont keeps the page's own colour value.
    EXPECT_EQ(chosen.Color, missing.Color);

    // The colour comes from its own button.
    prompts.colorAnswers << QColor(0, 0, 255);
    auto *color = d.findChild<ColorSwatchButton *>(QStringLiteral("FontColor"));
    ASSERT_NE(color, nullptr);
    d.show();
    QTest::mouseClick(color, Qt::LeftButton);
    // A colour the user picked differs from the one shown, so it replaces the page's colour.
    EXPECT_EQ(ToCalFont(d.font(), missing).Color, ColorFromRgb(0, 0, 255));

    // Through QFont and back, a face that exists keeps every attribute.
    const CalFont underlined{QStringLiteral("Serif"), 12, fsUnderline | fsStrikeOut, clBlack};
    // toQFont then fromQFont is the round trip through QFont; underline and strike-out must
    // survive it along with the size.
    const CalFont back = ToCalFont(
        FontColorDialog::fromQFont(FontColorDialog::toQFont(ToFontAndColor(underlined)), Qt::black),
        underlined);
    EXPECT_EQ(back.Size, 12);
    EXPECT_EQ(back.Style, fsUnderline | fsStrikeOut);
}

TEST(FontColorDialog, EnterAndEscapeInTheFontChooserAnswerTheWholeDialog)
{
    FakePrompts prompts;
    const CalFont font{QStringLiteral("Serif"), 12, fsBold, clBlack};
    // part picks the widget inside the QFontDialog that the key goes to; result is the answer that
    // key must give.
    struct Case
    {
        const char *name;
        QWidget *(*part)(QFontDialog &);
        Qt::Key key;
        QDialog::DialogCode result;
    } cases[] = {
        {"Enter in the name field", faceNameField, Qt::Key_Return, QDialog::Accepted},
        {"Escape in the name field", faceNameField, Qt::Key_Escape, QDialog::Rejected},
        {"Enter in the list of faces", faceList, Qt::Key_Return, QDialog::Accepted},
        {"Escape in the list of faces", faceList, Qt::Key_Escape, QDialog::Rejected},
        {"Enter in the size field", sizeField, Qt::Key_Return, QDialog::Accepted},
        {"Escape in the size field", sizeField, Qt::Key_Escape, QDialog::Rejected},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FontColorDialog d(ToFontAndColor(font), prompts, QStringLiteral("Font"));
        // Starts on the opposite result, so a key that did nothing fails the result check rather
        // than passing by default.
        d.setResult(c.result == QDialog::Accepted ? QDialog::Rejected : QDialog::Accepted);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        auto *chooser = d.findChild<QFontDialog *>();
        ASSERT_NE(chooser, nullptr);
        // Clicks into the part, then presses the key at whatever widget has the focus.
        typeInto(d, c.part(*chooser), c.key);
        // The key answers the dialog the user sees; the chooser inside it
        // does not hide itself and leave the dialog blank.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), c.result);
        EXPECT_TRUE(chooser->isVisibleTo(&d));
        // Neither key changes the font: the answer converts back to the starting page font.
        EXPECT_EQ(ToCalFont(d.font(), font), font);
    }
}

TEST(FontColorDialog, BoldAndItalicStayUnlessTheUserPicksAnotherStyle)
{
    FakePrompts prompts;
    const TFontStyles slant = fsBold | fsItalic;
    // A face without an italic of its own: the chooser shows it upright, and
    // OK must not take the page font's italic (drawn slanted anyway) away.
    QString upright;
    // Takes the first public family none of whose styles QFontDatabase reports as italic; on a
    // machine with no such family this half is skipped.
    for (const QString &family : QFontDatabase::families()) {
        bool italic = false;
        for (const QString &style : QFontDatabase::styles(family))
            italic = italic || QFontDatabase::font(family, style, 12).italic();
        if (!italic && !QFontDatabase::isPrivateFamily(family)) {
            upright = family;
            break;
        }
    }
    if (!upright.isEmpty()) {
        SCOPED_TRACE(upright.toStdString());
        const CalFont asked{upright, 12, slant, clBlack};
        FontColorDialog d(ToFontAndColor(asked), prompts, QStringLiteral("Font"));
        // Untouched, both bold and italic must come back, though the chooser shows the face
        // upright.
        EXPECT_EQ(ToCalFont(d.font(), asked).Style, slant);
    }

    // Picking a style of the face shown is the user's choice, also for a
    // face this machine lacks.
    const CalFont missing{QStringLiteral("No Such Face 1997"), 12, slant, clBlack};
    FontColorDialog d(ToFontAndColor(missing), prompts, QStringLiteral("Font"));
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto *chooser = d.findChild<QFontDialog *>();
    // The chooser shows a substitute for the missing face, so styles are looked up under the
    // family it shows.
    const QString shown = chooser->currentFont().family();
    QListView *styles = nullptr;
    // The styles list is the list view whose current entry is one of that family's style names.
    for (QListView *list : chooser->findChildren<QListView *>()) {
        if (QFontDatabase::styles(shown).contains(list->currentIndex().data().toString()))
            styles = list;
    }
    ASSERT_NE(styles, nullptr);
    // Clicks the first style that is neither bold nor italic; if none exists, no click happens.
    for (int row = 0; row < styles->model()->rowCount(); ++row) {
        const QModelIndex i = styles->model()->index(row, 0);
        const QString style = i.data().toString();
        const QFont font = QFontDatabase::font(shown, style, 12); // oblique counts as italic here
        if (!font.bold() && !font.italic()) {
            QTest::mouseClick(styles->viewport(), Qt::LeftButton, {},
                              styles->visualRect(i).center());
            break;
        }
    }
    // Only a style was picked, so the name stays the missing face while the style becomes plain.
    const CalFont plain = ToCalFont(d.font(), missing);
    EXPECT_EQ(plain.Name, QStringLiteral("No Such Face 1997"));
    // 0 means no style flag is set.
    EXPECT_EQ(plain.Style, 0);
}
