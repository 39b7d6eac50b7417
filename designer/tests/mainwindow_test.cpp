// The main window as the user meets it: first start, captions, the controls
// that may be used, zoom keys, hints and closing.
#include "buttonpictures.h"
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "designertestutil.h"
#include "formattoolbar.h"
#include "iconlistbox.h"
#include "inifile.h"
#include "programfolders.h"
#include "rawpicture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QWheelEvent>

using namespace ql;

namespace {

QAction *action(QWidget *window, const char *name)
{
    auto *a = window->findChild<QAction *>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
}

QAbstractButton *button(QWidget *window, const char *name)
{
    auto *b = window->findChild<QAbstractButton *>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

} // namespace

using MainWindow = DesignerTest;

TEST_F(MainWindow, FirstStartWithoutSettingsFile)
{
    TCalendarMain &w = start();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon    [60%]"));
    EXPECT_TRUE(w.pageWidget()->isHidden());
    EXPECT_TRUE(w.FileName().isEmpty());
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.CalendarPanel().Magnification(), 60);
    EXPECT_TRUE(m_dialogs.informations.isEmpty()) << m_dialogs.informations.join('|').toStdString();

    struct Item
    {
        const char *name;
        bool enabled;
    };
    const Item items[] = {
        {"New1", true},
        {"Open1", true},
        {"mnuSave", false},
        {"mnuSaveAs", false},
        {"mnuSaveAsBitmap", false},
        {"mnuProperties", false},
        {"mnuCancelChanges", false},
        {"mnuClearAllCellContents", false},
        {"mnuImportEvents", false},
        {"DefaultEditorFont1", true},
        {"mnuPrintCalendar", false},
        {"mnuPrintSetup", false},
        {"Exit1", true},
        {"Contents1", true},
        {"About1", true},
        {"mnuShowHint", true},
    };
    for (const Item &i : items) {
        SCOPED_TRACE(i.name);
        EXPECT_EQ(action(&w, i.name)->isEnabled(), i.enabled);
    }
    for (const char *name :
         {"ZoomPlusButton", "ZoomMinusButton", "PropertiesButton", "Printbutton"})
        EXPECT_FALSE(button(&w, name)->isEnabled()) << name;
    EXPECT_TRUE(button(&w, "Savebutton")->isHidden());
    EXPECT_TRUE(button(&w, "CancelButton")->isHidden());
    EXPECT_FALSE(w.toolBar()->isEnabled());
    EXPECT_TRUE(action(&w, "mnuShowHint")->isChecked());
    EXPECT_EQ(action(&w, "mnuSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

    // The menu captions, in order, as the user reads them.
    QStringList captions;
    const auto fileActions = w.menuBar()->actions().constFirst()->menu()->actions();
    for (QAction *a : fileActions)
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions,
              (QStringList{"&New ", "&Open", "-", "&Save ", "Save &As...", "Save As &Bitmap ",
                           "&Export PDF...", "-", "&Properties", "&Cancel Changes",
                           "C&lear All Cell Contents", "&Import Events...", "&Default Editor Font",
                           "-", "P&rint Calendar", "Print Set&up", "-", "E&xit"}));
    // No scroll range while there is no page.
    EXPECT_EQ(w.scrollBox()->widget()->size(), QSize(0, 0));
}

TEST_F(MainWindow, DeletedRecentFileStartsQuietlyWithoutPage)
{
    IniFile ini(SettingsFileName());
    ini.writeString(QStringLiteral("MRU"), QStringLiteral("F0"), path(QStringLiteral("gone.QLF")));
    TCalendarMain &w = start();
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
    EXPECT_TRUE(w.pageWidget()->isHidden());
    EXPECT_EQ(w.recentFiles().entries().size(), 1);
}

// A machine without print queues prints to PDF files: nothing to tell at start.
// The printers are asked for once the first frame is on the screen, not
// before: the printing system is slower to answer than the window to draw.
TEST_F(MainWindow, NoPrinterIsNotReportedAndAskedForOnlyAfterTheFirstFrame)
{
    struct NoPrinters : PrinterSystem
    {
        QStringList installedPrinters() const override
        {
            ++asked;
            return {};
        }
        QString defaultPrinter() const override { return {}; }
        mutable int asked = 0;
    } none;
    TCalendarMain w(m_dialogs, none);
    w.FormActivate();
    EXPECT_EQ(none.asked, 0) << "asked before the first frame";
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.PrintingPrepared(); }));
    EXPECT_GT(none.asked, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_dialogs.informations.isEmpty());
    w.close();
}

TEST_F(MainWindow, ZoomKeysStepTheMagnificationWithinItsBounds)
{
    TCalendarMain &w = start();
    // The keys act while no page is shown, on the hidden page and the caption.
    pressKey(Qt::Key_PageDown);
    EXPECT_EQ(w.CalendarPanel().Magnification(), 70);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon    [70%]"));

    newCalendar();
    const QSize at70 = w.pageWidget()->size();
    for (int i = 0; i < 5; ++i)
        pressKey(Qt::Key_PageDown);
    EXPECT_EQ(w.CalendarPanel().Magnification(), 100);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon    [100%]"));
    EXPECT_EQ(at70.width(), w.CalendarPanel().PageWidth() * 70 / 100);
    EXPECT_EQ(w.pageWidget()->width(), w.CalendarPanel().PageWidth());
    EXPECT_EQ(w.scrollBox()->widget()->size(), w.pageWidget()->size() + QSize(10, 10));
    for (int i = 0; i < 9; ++i)
        pressKey(Qt::Key_PageUp);
    EXPECT_EQ(w.CalendarPanel().Magnification(), 30);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon    [30%]"));

    // The buttons do the same.
    button(&w, "ZoomPlusButton")->click();
    EXPECT_EQ(w.CalendarPanel().Magnification(), 40);

    // Zooming while editing commits the edit and hides the editor first.
    clickCell(12);
    ASSERT_TRUE(w.editor()->isVisible());
    typeText(QStringLiteral("Zoo"));
    pressKey(Qt::Key_PageDown);
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(cellText(12), QStringLiteral("Zoo"));
    EXPECT_EQ(w.CalendarPanel().Magnification(), 50);
}

TEST_F(MainWindow, ZoomIsKeptAtCloseOnly)
{
    start();
    newCalendar();
    pressKey(Qt::Key_PageDown);
    pressKey(Qt::Key_PageDown);
    IniFile ini(SettingsFileName());
    // Saving preferences in between (Properties did) writes the start value.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zooming"), QStringLiteral("Main"), 0), 60);
    m_dialogs.choiceAnswers << Answer::No; // do not save the new calendar
    TCalendarMain &w = restart();
    EXPECT_EQ(ini.readInteger(QStringLiteral("Zooming"), QStringLiteral("Main"), 0), 80);
    EXPECT_EQ(w.CalendarPanel().Magnification(), 80);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillon    [80%]"));
}

TEST_F(MainWindow, ShowHintsSwitchesTooltipsAndPersists)
{
    TCalendarMain &w = start();
    QAbstractButton *zoom = button(&w, "ZoomPlusButton");
    EXPECT_EQ(zoom->toolTip(), QStringLiteral("Zoom In"));
    // The program's filter sees events before the button's own filters do.
    struct Probe : QObject
    {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *e) override
        {
            seen = seen || e->type() == QEvent::ToolTip;
            return false;
        }
    } probe;
    zoom->installEventFilter(&probe);
    auto tooltipSwallowed = [&] {
        probe.seen = false;
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), zoom->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(zoom, &help);
        return !probe.seen;
    };
    EXPECT_FALSE(tooltipSwallowed());
    action(&w, "mnuShowHint")->trigger();
    EXPECT_FALSE(w.preferences().ShowHints);
    EXPECT_TRUE(tooltipSwallowed());
    EXPECT_TRUE(settingsText().contains(QStringLiteral("[Hints]\nOn=0")));

    TCalendarMain &again = restart();
    EXPECT_FALSE(action(&again, "mnuShowHint")->isChecked());
}

// Every menu's access keys are unique within it, so one Alt+letter is one
// command.
TEST_F(MainWindow, AccessKeysAreUniqueWithinEachMenu)
{
    TCalendarMain &w = start();
    newCalendar();
    const auto menus = w.menuBar()->actions();
    QList<QChar> bar;
    for (QAction *m : menus) {
        SCOPED_TRACE(m->text().toStdString());
        const QKeySequence barKey = QKeySequence::mnemonic(m->text());
        EXPECT_FALSE(barKey.isEmpty());
        QStringList keys;
        const auto items = m->menu()->actions();
        for (QAction *a : items) {
            if (a->isSeparator())
                continue;
            const QString key = QKeySequence::mnemonic(a->text()).toString();
            EXPECT_FALSE(key.isEmpty()) << a->text().toStdString();
            EXPECT_FALSE(keys.contains(key))
                << a->text().toStdString() << " repeats " << key.toStdString();
            keys << key;
        }
    }
}

// The desktop's usual keys, pressed where the user's focus is.
TEST_F(MainWindow, UsualKeysRunTheirCommands)
{
    TCalendarMain &w = start();
    // Ctrl+N: a new calendar through the properties dialog.
    m_dialogs.propertiesAnswers << true;
    pressKey(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(m_dialogs.propertiesRuns.size(), 1);
    ASSERT_FALSE(w.pageWidget()->isHidden());

    // Ctrl+S on the untitled calendar asks for a name.
    const QString file = path(QStringLiteral("keys.QLF"));
    m_dialogs.saveAnswers << file;
    pressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(w.FileName(), file);
    EXPECT_FALSE(w.Modified());
    // Titled, it saves without asking.
    clickCell(3);
    typeText(QStringLiteral("x"));
    pressKey(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(m_dialogs.fileDialogs.size(), 1);

    // Ctrl+B, Ctrl+I and Ctrl+U format in the cell editor, each a toggle.
    clickCell(5);
    typeText(QStringLiteral("word"));
    QTextEdit *edit = w.editor()->textEdit();
    edit->selectAll();
    for (const auto key : {Qt::Key_B, Qt::Key_I, Qt::Key_U})
        pressKey(key, Qt::ControlModifier);
    QTextCursor probe(edit->document());
    probe.setPosition(2);
    EXPECT_EQ(probe.charFormat().fontWeight(), QFont::Bold);
    EXPECT_TRUE(probe.charFormat().fontItalic());
    EXPECT_TRUE(probe.charFormat().fontUnderline());
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("word")) << "no key deleted the text";
    pressKey(Qt::Key_B, Qt::ControlModifier);
    probe.setPosition(2);
    EXPECT_NE(probe.charFormat().fontWeight(), QFont::Bold);

    // Ctrl+plus, Ctrl+= (the same key unshifted), Ctrl+minus and Ctrl+wheel
    // zoom, also from inside the editor.
    const int start = w.CalendarPanel().Magnification();
    pressKey(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w.CalendarPanel().Magnification(), start + 10);
    pressKey(Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(w.CalendarPanel().Magnification(), start + 20);
    pressKey(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w.CalendarPanel().Magnification(), start + 10);
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        QWidget *target = w.scrollBox()->viewport();
        const QPointF at(20, 20);
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    };
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(w.CalendarPanel().Magnification(), start + 20);
    wheel(-120, Qt::ControlModifier);
    wheel(-60, Qt::ControlModifier); // half a notch of a fine wheel: not yet
    EXPECT_EQ(w.CalendarPanel().Magnification(), start + 10);
    wheel(-60, Qt::ControlModifier);
    EXPECT_EQ(w.CalendarPanel().Magnification(), start);
    wheel(-120, Qt::NoModifier); // scrolls, does not zoom
    EXPECT_EQ(w.CalendarPanel().Magnification(), start);

    // Ctrl+O asks for a file, Ctrl+P opens the print dialog.
    m_dialogs.choiceAnswers << Answer::No; // the formatting stays unsaved
    pressKey(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(m_dialogs.fileDialogs.size(), 2);
    EXPECT_TRUE(m_dialogs.fileDialogs.constLast().startsWith(QStringLiteral("Open Calendar File")));
    pressKey(Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(m_dialogs.printDialogs.size(), 1);

    // Ctrl+Q closes the window, asking about the unsaved change first.
    clickCell(6);
    typeText(QStringLiteral("y"));
    m_dialogs.choiceAnswers << Answer::Cancel;
    pressKey(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(m_dialogs.questions.constLast(), QStringLiteral("Save: Save changes?"));
    m_dialogs.choiceAnswers << Answer::No;
    pressKey(Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(w.isVisible());
}

// On the mini-calendar layouts the icon panel is hidden; the buttons above
// it stay where they were instead of sliding to the middle.
TEST_F(MainWindow, ButtonColumnStaysAtTheTopOnMiniCalendarLayouts)
{
    TCalendarMain &w = start();
    w.resize(800, 700);
    newCalendar();
    QWidget *zoom = button(&w, "ZoomPlusButton");
    QWidget *panel = w.findChild<QWidget *>(QStringLiteral("IconPanel"));
    QApplication::processEvents();
    const int top = zoom->mapTo(panel, QPoint(0, 0)).y();
    EXPECT_LT(top, 12);
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) {
        example.SetCalendarLayout(loMC12Month);
    };
    m_dialogs.propertiesAnswers << true;
    w.mnuPropertiesClick();
    QApplication::processEvents();
    ASSERT_FALSE(w.iconListBox()->isVisibleTo(&w));
    EXPECT_EQ(zoom->mapTo(panel, QPoint(0, 0)).y(), top);
}

TEST_F(MainWindow, ClosingSavesPlacementAndPreferences)
{
    TCalendarMain &w = start();
    w.setGeometry(40, 50, 700, 500);
    w.close();
    const QString text = settingsText();
    EXPECT_TRUE(text.contains(QStringLiteral("[TCalendarMain_Placement]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("[Zooming]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Default Font]")));
    TCalendarMain &again = restart();
    EXPECT_EQ(again.geometry().size(), QSize(700, 500));
}

// The window icon is made of pixels decoded when the program was built; they
// are the shipped PNGs' pixels, size for size, and a size the build did not
// decode is none.
TEST(WindowIcon, DecodedSizesAreThePicturesPixelForPixel)
{
    const QIcon icon = ApplicationIcon();
    for (const int size : kWindowIconSizes) {
        SCOPED_TRACE(size);
        QImageReader png(QStringLiteral(":/quillon/quillon-%1.png").arg(size), "png");
        const QImage wanted = png.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(wanted.isNull());
        EXPECT_EQ(DecodedIconSize(size), wanted);
        EXPECT_EQ(icon.pixmap(QSize(size, size))
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  wanted);
    }
    EXPECT_TRUE(DecodedIconSize(24).isNull());
    EXPECT_TRUE(DecodedIconSize(256).isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
}

// The bold, italic and underline letters were drawn when the program was
// built; they are what drawing them here gives, and the buttons show them.
TEST(ButtonLetters, DrawnAtBuildTimeAsTheyAreDrawnHere)
{
    const struct
    {
        LetterPicture letter;
        ButtonPicture button;
        const char *name;
    } cases[] = {{LetterPicture::Bold, ButtonPicture::Bold, "bold"},
                 {LetterPicture::Italic, ButtonPicture::Italic, "italic"},
                 {LetterPicture::Underline, ButtonPicture::Underline, "underline"}};
    QImage previous;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage built = LetterButtonPicture(c.letter);
        const QImage drawn = DrawLetterPicture(c.letter);
        ASSERT_EQ(built.size(), QSize(16, 16));
        EXPECT_EQ(built, drawn);
        const QString resource =
            QStringLiteral(":/quillon/raw/letter-%1.argb").arg(QLatin1String(c.name));
        EXPECT_EQ(RawPictureFromResource(resource, QSize(16, 16)), drawn) << "not built in";
        EXPECT_NE(built, previous);
        EXPECT_EQ(PictureIcon(c.button)
                      .pixmap(QSize(16, 16))
                      .toImage()
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  drawn);
        previous = built;
    }
}
