/*
 * Finds the parts of a QFontDialog that a test types into by what they show, and sends a key to
 * one as a user would: click into it, then press the key at whichever widget holds the focus. A
 * part that cannot be found adds a test failure and comes back null, which typeInto then stops on.
 */
#include "fontchooserparts.h"

#include <QApplication>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <gtest/gtest.h>

namespace ql {

QLineEdit *fieldShowing(QFontDialog &chooser, const QString &text)
{
    // The first line edit whose text equals text wins; the family and the size number find
    // different fields.
    for (QLineEdit *edit : chooser.findChildren<QLineEdit *>()) {
        if (edit->text() == text)
            return edit;
    }
    ADD_FAILURE() << "no field holds " << text.toStdString();
    return nullptr;
}

QWidget *faceNameField(QFontDialog &chooser)
{
    return fieldShowing(chooser, chooser.currentFont().family());
}

QWidget *sizeField(QFontDialog &chooser)
{
    return fieldShowing(chooser, QString::number(chooser.currentFont().pointSize()));
}

QWidget *faceList(QFontDialog &chooser)
{
    const QString family = chooser.currentFont().family();
    for (QListView *list : chooser.findChildren<QListView *>()) {
        // The face list is the list view whose current row reads the current family.
        if (list->currentIndex().data().toString() == family)
            return list;
    }
    ADD_FAILURE() << "no list shows " << family.toStdString();
    return nullptr;
}

void typeInto(QDialog &d, QWidget *part, Qt::Key key)
{
    ASSERT_NE(part, nullptr);
    // Key clicks reach a widget only in the active window, so d is activated and awaited first.
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // Clicks 4 pixels in from the left edge, halfway down, to land inside the part.
    QTest::mouseClick(part, Qt::LeftButton, {}, QPoint(4, part->height() / 2));
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The focus may land on the part's focus proxy instead of the part itself.
    ASSERT_TRUE(focus == part || focus == part->focusProxy());
    QTest::keyClick(focus, key);
}

} // namespace ql
