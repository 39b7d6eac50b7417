// Cell editing: where the editor sits and how large the text looks, moving
// between cells with Tab, the toolbar and the default editor font.
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "celleditor.h"
#include "celllimits.h"
#include "designertestutil.h"
#include "formattoolbar.h"
#include "inifile.h"
#include "programfolders.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QGraphicsScene>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

using namespace ql;

namespace {

// The bounding box of the dark pixels of an image.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

} // namespace

using CellEditing = DesignerTest;

// The same on screens of 96, 120 and 144 pixels per inch.
class CellEditingAt : public DesignerTest, public testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        SetScreenPixelsPerInch(GetParam());
        DesignerTest::SetUp();
    }
    void TearDown() override
    {
        DesignerTest::TearDown();
        SetScreenPixelsPerInch(96);
    }
};

TEST_P(CellEditingAt, EditorLiesOverTheFreeAreaAndShowsTextAsThePageDoes)
{
    const int dpi = GetParam();
    TCalendarMain &w = start();
    newCalendar();
    for (int zoom : {60, 100}) {
        SCOPED_TRACE(zoom);
        while (w.CalendarPanel().Magnification() < zoom)
            w.ZoomPlusButtonClick();
        clickCell(17);
        const TRect f = w.CalendarPanel().MainAttributes().Cells[16].FreeRect;
        EXPECT_EQ(w.editor()->geometry(), QRect(w.pageWidget()->pos() + QPoint(f.Left, f.Top),
                                                QSize(f.width(), f.height())));
        // Cell texts are laid out at 96 pixels per inch and shown at the
        // screen's, so they keep their point size.
        EXPECT_DOUBLE_EQ(w.editor()->transform().m11(), zoom / 100.0 * dpi / 96);

        typeText(QStringLiteral("WWW"));
        // The text cursor is no ink of the text: look without the focus.
        w.pageWidget()->setFocus();
        QApplication::processEvents();
        const QRect inEditor = inkBox(w.editor()->grab().toImage());
        w.DoSaveRichtext();
        w.pageWidget()->ensureComposed();
        const QImage page = w.CalendarPanel().PaintImage().copy(f.toQRect());
        const QRect onPage = inkBox(page);
        // The same text at the same size in the same place, give or take the
        // pixel the page squeezes its text by.
        ASSERT_FALSE(onPage.isEmpty());
        EXPECT_NEAR(inEditor.height(), onPage.height(), 2);
        EXPECT_NEAR(inEditor.width(), onPage.width(), 2);
        EXPECT_NEAR(inEditor.top(), onPage.top(), 2);
        EXPECT_NEAR(inEditor.left(), onPage.left(), 2);

        // Sizes stored in the cell are the unscaled ones the user chose.
        EXPECT_EQ(formatAt(w.CalendarPanel().CellStorage(17).document(), 0).fontPointSize(), 10.0);
        w.CalendarPanel().CellStorage(17).clear();
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenResolutions, CellEditingAt, testing::Values(96, 120, 144),
                         [](const testing::TestParamInfo<int> &info) {
                             return "At" + std::to_string(info.param);
                         });

TEST_F(CellEditing, TabMovesBetweenCellsWithinThePage)
{
    TCalendarMain &w = start();
    newCalendar();
    clickCell(5);
    typeText(QStringLiteral("five"));
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(w.CurrentCell(), 6);
    EXPECT_EQ(cellText(5), QStringLiteral("five"));
    EXPECT_TRUE(w.editor()->hasEditorFocus());
    EXPECT_FALSE(w.editor()->textEdit()->toPlainText().contains(QLatin1Char('\t')));
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.CurrentCell(), 4);

    // Shift+Tab from cell 1 and Tab from cell 42 go nowhere.
    clickCell(1);
    pressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(w.CurrentCell(), 1);
    clickCell(42);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(w.CurrentCell(), 42);
    EXPECT_TRUE(w.editor()->isVisible());

    // Outside the editor Tab is the ordinary focus key: no cell opens.
    w.DoSaveRichtext();
    w.pageWidget()->setFocus();
    pressKey(Qt::Key_Tab);
    EXPECT_FALSE(w.editor()->isVisible());
}

TEST_F(CellEditing, TabStopsAtTheLastPlannerRow)
{
    TCalendarMain &w = start();
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) { example.SetCalendarLayout(loWeek); };
    newCalendar();
    int last = 0;
    w.pageWidget()->ensureComposed();
    for (int i = 1; i <= 42; ++i) {
        if (!w.CalendarPanel()
                 .MainAttributes()
                 .Cells[static_cast<size_t>(i - 1)]
                 .FreeRect.isAllZero())
            last = i;
    }
    ASSERT_GT(last, 1);
    clickCell(last);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(w.CurrentCell(), last);
}

TEST_F(CellEditing, LoadingAndReloadingAreNoEdits)
{
    TCalendarMain &w = start();
    newCalendar();
    clickCell(9);
    typeText(QStringLiteral("nine"));
    clickCell(10);
    w.SetModified(false);
    clickCell(9);
    clickCell(9);
    EXPECT_FALSE(w.Modified());
    EXPECT_EQ(w.editor()->textEdit()->toPlainText(), QStringLiteral("nine"));

    // Ctrl+A selects everything and types nothing.
    QTest::keyClick(w.editor()->textEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.editor()->textEdit()->textCursor().selectedText(), QStringLiteral("nine"));
    EXPECT_FALSE(w.Modified());
}

// The text joins the editor's scene with the first cell loaded, not when the
// window is made; an editor that never edited takes its text along when it
// goes.
TEST(CellEditorScene, TheTextJoinsTheSceneWithTheFirstCell)
{
    QPointer<QTextEdit> unused;
    {
        CellEditor editor;
        unused = editor.textEdit();
        EXPECT_TRUE(editor.scene()->items().isEmpty());
    }
    EXPECT_TRUE(unused.isNull()) << "the text outlived its editor";

    CellEditor editor;
    QTextDocument cell;
    cell.setPlainText(QStringLiteral("Dentist"));
    editor.load(cell, QSize(120, 40), 100);
    ASSERT_EQ(editor.scene()->items().size(), 1);
    EXPECT_EQ(editor.textEdit()->toPlainText(), QStringLiteral("Dentist"));
    editor.load(cell, QSize(120, 40), 150);
    EXPECT_EQ(editor.scene()->items().size(), 1) << "a second cell added the text again";
}

TEST_F(CellEditing, MiniCalendarPagesOpenNoEditor)
{
    TCalendarMain &w = start();
    m_dialogs.propertiesEdit = [](TCalendarPanel &example) {
        example.SetCalendarLayout(loMC12Month);
    };
    newCalendar();
    EXPECT_TRUE(w.findChild<QWidget *>(QStringLiteral("IconListBox"))->isHidden());
    const QSize size = w.pageWidget()->size();
    QTest::mouseClick(w.pageWidget(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(size.width() / 2, size.height() / 2));
    EXPECT_FALSE(w.editor()->isVisible());
    EXPECT_EQ(w.CurrentCell(), 0);
}

TEST_F(CellEditing, ToolbarFormatsTheSelectionInOneUndoStep)
{
    TCalendarMain &w = start();
    newCalendar();
    FormatToolBar *bar = w.toolBar();
    EXPECT_FALSE(bar->isEnabled());
    clickCell(12);
    EXPECT_TRUE(bar->isEnabled());

    struct Tip
    {
        QAction *action;
        const char *text;
    };
    const Tip tips[] = {
        {bar->boldAction(), "Bold Font"},
        {bar->italicAction(), "Italic Font"},
        {bar->underlineAction(), "Underlined Font"},
        {bar->alignLeftAction(), "Left Justify Text"},
        {bar->alignRightAction(), "Right Justify Text"},
        {bar->alignCenterAction(), "Center Text "},
        {bar->copyAction(), "Copy Text"},
        {bar->cutAction(), "Cut Text"},
        {bar->pasteAction(), "Paste Text"},
        {bar->selectAllAction(), "Select All"},
    };
    for (const Tip &t : tips)
        EXPECT_EQ(t.action->toolTip(), QString::fromLatin1(t.text));
    EXPECT_EQ(bar->sizeBox()->itemText(0), QStringLiteral("8"));

    typeText(QStringLiteral("plain bold"));
    w.SetModified(false);
    QTextEdit *edit = w.editor()->textEdit();
    bar->selectAllAction()->trigger();
    bar->boldAction()->trigger();
    bar->sizeBox()->textActivated(QStringLiteral("14"));
    EXPECT_TRUE(w.Modified());
    EXPECT_EQ(formatAt(*edit->document(), 2).fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(*edit->document(), 2).fontPointSize(), 14.0);
    EXPECT_TRUE(w.editor()->hasEditorFocus()) << "the toolbar leaves the focus in the editor";

    edit->undo();
    EXPECT_EQ(formatAt(*edit->document(), 2).fontWeight(), QFont::Bold) << "size undone alone";
    EXPECT_NE(formatAt(*edit->document(), 2).fontPointSize(), 14.0);
    edit->undo();
    EXPECT_NE(formatAt(*edit->document(), 2).fontWeight(), QFont::Bold);

    bar->alignCenterAction()->trigger();
    EXPECT_EQ(edit->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter,
              Qt::AlignHCenter);

    // Committing the cell disables the toolbar.
    w.DoSaveRichtext();
    EXPECT_FALSE(bar->isEnabled());
}

// The font list is made when the toolbar is first enabled; until then a
// stand-in shows the same name at the same size, so the window looks the same
// either way. The list that replaces it sits where the stand-in sat and sets
// the family of the selection.
TEST_F(CellEditing, FontListIsMadeWhenTheToolbarIsFirstEnabled)
{
    TCalendarMain &w = start();
    newCalendar();
    FormatToolBar *bar = w.toolBar();
    const auto fontBoxes = [bar] {
        QList<QComboBox *> boxes;
        const auto all = bar->findChildren<QComboBox *>();
        for (QComboBox *box : all) {
            if (box->toolTip() == QLatin1String("Font"))
                boxes << box;
        }
        return boxes;
    };
    ASSERT_FALSE(bar->hasFontList()) << "made before the toolbar was enabled";
    ASSERT_EQ(fontBoxes().size(), 1);
    QComboBox *standIn = fontBoxes().constFirst();
    EXPECT_EQ(qobject_cast<QFontComboBox *>(standIn), nullptr);
    {
        QFontComboBox reference(bar);
        reference.setEditable(false);
        const auto wanted = [](const QComboBox &box) {
            return box.sizeHint().expandedTo(box.minimumSizeHint());
        };
        EXPECT_EQ(wanted(*standIn), wanted(reference));
        EXPECT_EQ(standIn->currentText(), reference.currentText());
        EXPECT_FALSE(standIn->currentText().isEmpty());
    }
    const QRect standInPlace = standIn->geometry();

    clickCell(12);
    ASSERT_TRUE(bar->isEnabled());
    ASSERT_TRUE(bar->hasFontList());
    ASSERT_EQ(fontBoxes().size(), 1) << "the stand-in stayed";
    QFontComboBox *list = bar->fontList();
    EXPECT_EQ(fontBoxes().constFirst(), list);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->focusPolicy(), Qt::NoFocus);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->geometry(), standInPlace);

    typeText(QStringLiteral("named"));
    bar->selectAllAction()->trigger();
    const QString family = list->itemText(list->count() - 1);
    list->textActivated(family);
    EXPECT_TRUE(formatAt(*w.editor()->textEdit()->document(), 2)
                    .fontFamilies()
                    .toStringList()
                    .contains(family));
    EXPECT_TRUE(w.editor()->hasEditorFocus());
}

// A cell whose text shows its format as it loads makes the font list before
// the editor has the focus, while the toolbar is still off: the list comes
// on with the toolbar all the same, and stays in step with it.
TEST_F(CellEditing, FontListMadeWhileTheToolbarIsOffComesOnWithIt)
{
    TCalendarMain &w = start();
    newCalendar();
    QTextCharFormat italic;
    italic.setFontItalic(true);
    italic.setFontPointSize(14);
    QTextCursor(&w.CalendarPanel().CellStorage(12).document()).insertText("note", italic);
    FormatToolBar *bar = w.toolBar();
    ASSERT_FALSE(bar->hasFontList());

    clickCell(12);
    ASSERT_TRUE(bar->isEnabled());
    ASSERT_TRUE(bar->hasFontList());
    EXPECT_TRUE(bar->fontList()->isEnabled());
    EXPECT_TRUE(bar->italicAction()->isChecked());

    bar->setEnabled(false);
    EXPECT_FALSE(bar->fontList()->isEnabled());
    bar->setEnabled(true);
    EXPECT_TRUE(bar->fontList()->isEnabled());
}

TEST_F(CellEditing, EmptyCellsTypeInTheDefaultEditorFont)
{
    IniFile ini(SettingsFileName());
    ini.writeString(QStringLiteral("Default Font"), QStringLiteral("Name"),
                    QStringLiteral("Courier New"));
    ini.writeInteger(QStringLiteral("Default Font"), QStringLiteral("Size"), 14);
    ini.writeBool(QStringLiteral("Default Font"), QStringLiteral("Italic"), true);
    ini.writeInteger(QStringLiteral("Default Font"), QStringLiteral("Color"), 0x0000FF);
    TCalendarMain &w = start();
    newCalendar();
    clickCell(20);
    typeText(QStringLiteral("Red"));
    w.DoSaveRichtext();
    QTextCharFormat f = formatAt(w.CalendarPanel().CellStorage(20).document(), 0);
    EXPECT_EQ(f.fontFamilies().toStringList().value(0), QStringLiteral("Courier New"));
    EXPECT_EQ(f.fontPointSize(), 14.0);
    EXPECT_TRUE(f.fontItalic());
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));

    // A cell with text keeps the attributes where the text ends.
    clickCell(20);
    EXPECT_EQ(w.editor()->textEdit()->currentCharFormat().fontPointSize(), 14.0);

    // The Default Editor Font command opens on the stored font with its
    // colour and stores the chosen one, strike-out and colour included.
    m_dialogs.fontAnswer =
        CalFont{QStringLiteral("Arial"), 12, fsStrikeOut, ColorFromRgb(0, 128, 0)};
    w.DefaultEditorFont1Click();
    EXPECT_EQ(m_dialogs.fontRuns, 1);
    ASSERT_EQ(m_dialogs.fontDialogs.size(), 1);
    EXPECT_EQ(m_dialogs.fontDialogs[0],
              (CalFont{QStringLiteral("Courier New"), 14, fsItalic, ColorFromRgb(255, 0, 0)}));
    EXPECT_EQ(ini.readString(QStringLiteral("Default Font"), QStringLiteral("Name"), {}),
              QStringLiteral("Arial"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Default Font"), QStringLiteral("Size"), 0), 12);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Default Font"), QStringLiteral("Italic"), true));
    EXPECT_TRUE(ini.readBool(QStringLiteral("Default Font"), QStringLiteral("Strikeout"), false));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Default Font"), QStringLiteral("Color"), 0),
              0x008000);
    EXPECT_TRUE(w.editor()->textEdit()->currentCharFormat().fontStrikeOut());
    EXPECT_EQ(w.editor()->textEdit()->currentCharFormat().foreground().color(), QColor(0, 128, 0));

    // Cancelled, the dialog changes nothing.
    m_dialogs.fontAnswer.reset();
    const QString before = settingsText();
    w.DefaultEditorFont1Click();
    EXPECT_EQ(m_dialogs.fontDialogs.value(1),
              (CalFont{QStringLiteral("Arial"), 12, fsStrikeOut, ColorFromRgb(0, 128, 0)}));
    EXPECT_EQ(settingsText(), before);
}

TEST_F(CellEditing, EditsBeyondWhatACellHoldsAreTakenBack)
{
    // Whatever is typed or pasted, the cell never holds more than the
    // reader of calendar files accepts, so every saved page opens again.
    TCalendarMain &w = start();
    newCalendar();
    clickCell(9);
    QTextEdit *edit = w.editor()->textEdit();
    QStringList reasons;
    QObject::connect(w.editor(), &CellEditor::limitReached,
                     [&](const QString &why) { reasons << why; });

    // A word typed up to the longest unbroken run, and one key more.
    edit->insertPlainText(QString(CellLimits::kMaxUnbrokenRun - 1, QLatin1Char('x')));
    QApplication::processEvents();
    for (char key : {'y', 'z'}) {
        QTest::keyClick(edit, key);
        QApplication::processEvents();
    }
    EXPECT_EQ(edit->toPlainText(),
              QString(CellLimits::kMaxUnbrokenRun - 1, QLatin1Char('x')) + QLatin1Char('y'));
    EXPECT_EQ(reasons, QStringList{CellLimits::runTooLong()});

    // A paste of more text than a cell holds goes as a whole.
    QString words;
    while (words.size() <= CellLimits::kMaxCharacters)
        words += QStringLiteral("word ");
    edit->insertPlainText(words);
    QApplication::processEvents();
    EXPECT_EQ(edit->toPlainText().size(), CellLimits::kMaxUnbrokenRun);
    EXPECT_EQ(reasons.last(), CellLimits::tooManyCharacters());
    EXPECT_TRUE(CellLimits::excess(*edit->document()).isEmpty());
}
