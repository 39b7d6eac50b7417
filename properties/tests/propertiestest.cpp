/*
 * Drives the Calendar Properties dialog the way a user would, for the fixture's tests. The
 * constructor gives m_page a designer style, a layout, a date in month 12 on day 10 and a
 * magnification of 70. SetUp points the program folders at a fresh temporary directory. open
 * builds the dialog on m_page's settings and waits until it is the active window. The click, pick
 * and type helpers find controls by object name through child, bring the notebook page that holds
 * the control to the front, then send real mouse or key events so the dialog's own handlers run;
 * open must come first, since child dereferences m_dialog.
 */
#include "propertiestest.h"

#include "pagestyles.h"
#include "programfolders.h"
#include "radiogroup.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace ql {

PropertiesTest::PropertiesTest()
{
    ApplyDesignerStyle(m_page, PageRole::MainWindow);
    m_page.SetCalendarLayout(loFCMinisInTitle);
    // Month 12 is the date the style sheet tests expect to survive a load, because a style does
    // not carry the date.
    m_page.SetMainCalMonth(12);
    m_page.SetMainCalDay(10);
    m_page.SetMagnification(70);
}

void PropertiesTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // Each test gets its own data folder with a user folder under it, so files one test writes are
    // not seen by another.
    SetProgramFolders(ProgramFolders(m_dir.path(), m_dir.filePath(QStringLiteral("user"))));
}

TCalendarProperties &PropertiesTest::open(const Options &options)
{
    // Reassigning the pointer destroys any earlier dialog. The fake prompts answer the dialog's
    // file dialogs and message boxes from the test's queued lists and record what was asked.
    m_dialog = std::make_unique<TCalendarProperties>(nullptr, &m_prompts);
    m_dialog->ExampleCalendar().SetMagnification(30);
    m_dialog->SetApplyDefaultStyle(options.ApplyDefaultStyle);
    m_dialog->SetWarnOnLayoutChange(options.WarnOnLayoutChange);
    m_dialog->SetInitialLayoutClass(options.InitialLayoutClass);
    // The options and the settings are given before show, because the controls are filled on the
    // first activation.
    m_dialog->ExampleCalendar().AssignSettings(m_page);
    m_dialog->show();
    // Focus moves only inside the active window.
    QApplication::setActiveWindow(m_dialog.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_dialog.get()));
    EXPECT_FALSE(m_dialog->Updating());
    return *m_dialog;
}

void PropertiesTest::showPageOf(QWidget *w)
{
    // A control on another page of the notebook is reached through its tab.
    auto *notebook = child<QStackedWidget>("Notebook");
    // Walks up from the control to the ancestor that is a direct page of the notebook. A control
    // outside the notebook leaves the current page as it was.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (p->parentWidget() == notebook) {
            showPage(notebook->indexOf(p));
            return;
        }
    }
}

void PropertiesTest::click(const char *name)
{
    click(child(name), name);
}

void PropertiesTest::click(QWidget *w, const char *name)
{
    // A failed assertion returns only from this helper, not from the calling test; gtest still
    // marks the test failed.
    ASSERT_NE(w, nullptr);
    showPageOf(w);
    ASSERT_TRUE(w->isVisible()) << name;
    ASSERT_TRUE(w->isEnabled()) << name;
    // Radio buttons and check boxes take clicks on their indicator.
    const bool indicator = qobject_cast<QAbstractButton *>(w) && !qobject_cast<QPushButton *>(w) &&
                           !qobject_cast<QToolButton *>(w);
    QTest::mouseClick(w, Qt::LeftButton, {},
                      indicator ? QPoint(6, w->height() / 2) : w->rect().center());
}

void PropertiesTest::clickLayoutEntry(int entry)
{
    auto *list = child<QListWidget>("LayoutList");
    showPageOf(list);
    // item returns null for an entry out of range, and the assertion catches it.
    QListWidgetItem *item = list->item(entry);
    ASSERT_NE(item, nullptr);
    // Scrolling first makes visualItemRect give the item's place inside the viewport, and the
    // viewport is the widget that receives the list's mouse events.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    ASSERT_EQ(list->currentRow(), entry);
}

void PropertiesTest::clickRadio(const char *group, int index)
{
    auto *g = child<TRadioGroup>(group);
    ASSERT_NE(g, nullptr);
    // A null button for an index the group lacks is caught by click's first assertion, which
    // reports the group's name.
    click(g->button(index), group);
    ASSERT_EQ(g->ItemIndex(), index) << group;
}

void PropertiesTest::pickEntry(const char *combo, int index)
{
    auto *c = child<QComboBox>(combo);
    ASSERT_NE(c, nullptr);
    showPageOf(c);
    ASSERT_TRUE(c->isEnabled()) << combo;
    ASSERT_LT(index, c->count());
    // What the list does when the user picks an entry with the mouse or keys.
    c->setCurrentIndex(index);
    emit c->activated(index);
}

void PropertiesTest::showPage(int index)
{
    auto *tabs = child<QTabBar>("TabSet1");
    // The tab is clicked rather than set, so the tab bar's own signal switches the notebook. An
    // index with no tab fails the assertion.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    ASSERT_EQ(tabs->currentIndex(), index);
}

} // namespace ql

namespace ql {

void PropertiesTest::typeLines(const char *box, const QStringList &lines)
{
    auto *edit = child<QPlainTextEdit>(box);
    ASSERT_NE(edit, nullptr);
    // The click gives the box focus. Ctrl+A then selects everything and Delete clears it, so the
    // typing replaces the old text instead of adding to it.
    click(box);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (int i = 0; i < lines.size(); ++i) {
        // Return goes only between lines, so the last line has no line break after it, and an
        // empty list leaves the box empty.
        if (i > 0)
            QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, lines.at(i));
    }
}

} // namespace ql
