// The program's dialogs: the designer's interface answered by the
// properties library's windows.
#include "aboutbox.h"
#include "calendarpanel.h"
#include "calendarproperties.h"
#include "colorswatchbutton.h"
#include "fontchooserparts.h"
#include "propertiesdialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace ql;

TEST(PropertiesDialogs, PropertiesAndAboutOpenTheRealWindows)
{
    // The main window's Properties and About commands reach the full
    // Calendar Properties dialog and the About box, modal, and the dialog's
    // OK hands its settings back to the caller's page.
    PropertiesDialogs dialogs;

    bool aboutShown = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        aboutShown = true;
        EXPECT_TRUE(box->okButton()->isVisible());
        box->okButton()->click();
        if (box->isVisible()) {
            ADD_FAILURE() << "OK left the About box open";
            box->reject();
        }
    });
    dialogs.about(nullptr);
    EXPECT_TRUE(aboutShown);

    TCalendarPanel page;
    page.SetMagnification(50);
    const int month = page.MainCalMonth() % 12 + 1;
    struct Case
    {
        const char *name;
        bool ok;
    } cases[] = {{"Cancel", false}, {"OK", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool propertiesShown = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TCalendarProperties *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            propertiesShown = true;
            EXPECT_EQ(d->ExampleCalendar().Magnification(), 50);
            d->ExampleCalendar().SetMainCalMonth(month);
            if (c.ok)
                d->OkButtonClick();
            else
                d->reject();
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                d->reject();
            }
        });
        EXPECT_EQ(dialogs.runProperties(nullptr, page, {}), c.ok);
        EXPECT_TRUE(propertiesShown);
        EXPECT_EQ(page.MainCalMonth() == month, c.ok);
    }
}

TEST(DefaultEditorFontDialog, OkWithoutAChangeKeepsTheFontAndItsColour)
{
    // The designer's Default Editor Font command through the program's own
    // dialogs: Arial is missing on many desktops, and a face the machine
    // lacks must survive an OK.
    const CalFont fonts[] = {
        {QStringLiteral("Arial"), 10, 0, clBlack},
        {QStringLiteral("No Such Face 1997"), 14, fsBold | fsItalic, ColorFromRgb(0, 128, 0)},
        // A system colour is shown as today's value and stays a reference.
        {QStringLiteral("Serif"), 12, fsUnderline, clWindowText},
    };
    struct Answer
    {
        const char *name;
        // What the user does in the open dialog.
        void (*act)(QDialog &);
        bool confirmed;
    } answers[] = {
        {"OK button",
         [](QDialog &d) {
             d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
         },
         true},
        {"Enter in the name field",
         [](QDialog &d) {
             typeInto(d, faceNameField(*d.findChild<QFontDialog *>()), Qt::Key_Return);
         },
         true},
        {"Escape in the name field",
         [](QDialog &d) {
             typeInto(d, faceNameField(*d.findChild<QFontDialog *>()), Qt::Key_Escape);
         },
         false},
    };
    for (const CalFont &font : fonts) {
        for (const Answer &a : answers) {
            SCOPED_TRACE(testing::Message() << font.Name.toStdString() << ", " << a.name);
            QColor shownColor = Qt::white;
            bool answered = false;
            QTimer::singleShot(0, [&] {
                auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(d, nullptr);
                auto *color = d->findChild<ColorSwatchButton *>(QStringLiteral("FontColor"));
                ASSERT_NE(color, nullptr);
                shownColor = color->color();
                a.act(*d);
                answered = true;
                if (d->isVisible()) {
                    ADD_FAILURE() << "the dialog is still open";
                    d->reject();
                }
            });
            PropertiesDialogs dialogs;
            const std::optional<CalFont> chosen = dialogs.chooseFont(nullptr, font);
            ASSERT_TRUE(answered);
            EXPECT_EQ(shownColor, ToQColor(font.Color));
            if (a.confirmed) {
                ASSERT_TRUE(chosen.has_value());
                EXPECT_EQ(*chosen, font);
            } else {
                EXPECT_FALSE(chosen.has_value());
            }
        }
    }
}
