#include "busycursor.h"
#include "messageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using namespace ql;

namespace {

struct SeenBox
{
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    Qt::WindowModality modality = Qt::NonModal;
    bool ignored = false;
};

// How the user ends the box: a button, the Esc key or the window's close button.
enum class Way
{
    Button,
    EscapeKey,
    CloseButton
};

// Waits for the message box to come up, notes what it shows and ends it.
void answerNextBox(SeenBox &seen, QMessageBox::StandardButton answer, Way way = Way::Button)
{
    QTimer::singleShot(0, [&seen, answer, way] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(seen, answer, way); // not up yet
            return;
        }
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.modality = box->windowModality();
        for (QAbstractButton *b : box->buttons())
            seen.buttons.append(box->standardButton(b));
        switch (way) {
        case Way::Button:
            box->button(answer)->click();
            break;
        case Way::EscapeKey: {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &press);
            break;
        }
        case Way::CloseButton:
            // What the window manager's close button asks of the window.
            box->close();
            break;
        }
        // A box that ignored the way out would hang the test: end it, and
        // say so.
        seen.ignored = box->isVisible();
        if (seen.ignored)
            box->done(QMessageBox::Yes);
    });
}

TEST(MessageBoxes, InformationBoxShowsTheTextUnderTheCaptionInformation)
{
    SeenBox seen;
    answerNextBox(seen, QMessageBox::Ok);
    InformationBox(QStringLiteral(
        "There are no installed printers.\r\nUnable to perform printer related operations"));
    EXPECT_EQ(seen.caption, "Information");
    EXPECT_EQ(seen.text,
              "There are no installed printers.\nUnable to perform printer related operations");
    EXPECT_EQ(seen.icon, QMessageBox::Information);
    EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
}

TEST(MessageBoxes, YesNoQuestionIsTrueForYesOnly)
{
    const QString text = QStringLiteral(
        "Warning: changing to this type of layout\rwill erase all text and icons from the "
        "current\rcalendar. Proceed?");
    for (const auto answer : {QMessageBox::Yes, QMessageBox::No}) {
        SCOPED_TRACE(answer == QMessageBox::Yes ? "Yes" : "No");
        SeenBox seen;
        answerNextBox(seen, answer);
        EXPECT_EQ(YesNoQuestion(text, QStringLiteral("WARNING")), answer == QMessageBox::Yes);
        EXPECT_EQ(seen.caption, "WARNING");
        EXPECT_EQ(seen.text, QString(text).replace('\r', '\n'));
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.buttons.size(), 2);
        EXPECT_TRUE(seen.buttons.contains(QMessageBox::Yes));
        EXPECT_TRUE(seen.buttons.contains(QMessageBox::No));
    }
}

TEST(MessageBoxes, EscAndTheCloseButtonAnswerNoToAYesNoQuestion)
{
    for (const Way way : {Way::EscapeKey, Way::CloseButton}) {
        SCOPED_TRACE(way == Way::EscapeKey ? "Esc" : "close button");
        SeenBox seen;
        answerNextBox(seen, QMessageBox::NoButton, way);
        EXPECT_FALSE(
            YesNoQuestion(QStringLiteral("Cancel all changes?"), QStringLiteral("CANCEL")));
        EXPECT_FALSE(seen.ignored);
    }
}

TEST(MessageBoxes, YesNoCancelQuestionTakesEscAndTheCloseButtonAsCancel)
{
    struct Case
    {
        const char *name;
        QMessageBox::StandardButton button;
        Way way;
        Answer expected;
    };
    const Case cases[] = {
        {"Yes", QMessageBox::Yes, Way::Button, Answer::Yes},
        {"No", QMessageBox::No, Way::Button, Answer::No},
        {"Cancel", QMessageBox::Cancel, Way::Button, Answer::Cancel},
        {"Esc", QMessageBox::NoButton, Way::EscapeKey, Answer::Cancel},
        {"close button", QMessageBox::NoButton, Way::CloseButton, Answer::Cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SeenBox seen;
        answerNextBox(seen, c.button, c.way);
        EXPECT_EQ(YesNoCancelQuestion(QStringLiteral("Save changes?"), QStringLiteral("Save")),
                  c.expected);
        EXPECT_FALSE(seen.ignored);
        EXPECT_EQ(seen.caption, "Save");
        EXPECT_EQ(seen.text, "Save changes?");
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.modality, Qt::ApplicationModal);
        EXPECT_EQ(seen.buttons.size(), 3);
        for (const auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            EXPECT_TRUE(seen.buttons.contains(b));
    }
}

Qt::CursorShape overrideShape()
{
    const QCursor *c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::BitmapCursor; // Bitmap: no override cursor at all
}

// A window of the program on the screen, for the wait cursor to show over.
class ShownWindow
{
public:
    ShownWindow()
    {
        m_window.resize(100, 100);
        m_window.show();
        const QDeadlineTimer deadline(5000);
        while (!exposed() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    bool exposed() const { return m_window.windowHandle() && m_window.windowHandle()->isExposed(); }

private:
    QWidget m_window;
};

TEST(BusyCursor, OnAndOffAreBalanced)
{
    ShownWindow window;
    ASSERT_TRUE(window.exposed());
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    BusyCursorOn();
    BusyCursorOn();
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    BusyCursorOff();
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    BusyCursorOff();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(BusyCursorDepth(), 0);

    // An extra off never takes away a cursor someone else set.
    QGuiApplication::setOverrideCursor(Qt::CrossCursor);
    BusyCursorOff();
    EXPECT_EQ(overrideShape(), Qt::CrossCursor);
    QGuiApplication::restoreOverrideCursor();
}

TEST(BusyCursor, EndsWithItsScopeAlsoOnAnError)
{
    ShownWindow window;
    ASSERT_TRUE(window.exposed());
    try {
        BusyCursor busy;
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        throw std::runtime_error("save failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(BusyCursorDepth(), 0);
}

// Before any window is on the screen (a program starting) there is nothing
// to show the cursor over: an on pushes nothing and its off pops nothing,
// also when a window appears in between, and ons made after it show.
TEST(BusyCursor, ShowsOnlyOnceAWindowIsOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    BusyCursorOn();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(BusyCursorDepth(), 1);
    {
        ShownWindow window;
        ASSERT_TRUE(window.exposed());
        BusyCursorOn();
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
        BusyCursorOff();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        QGuiApplication::setOverrideCursor(Qt::CrossCursor);
        BusyCursorOff(); // the first on's: leaves the cursor someone else set
        EXPECT_EQ(overrideShape(), Qt::CrossCursor);
        QGuiApplication::restoreOverrideCursor();
    }
    EXPECT_EQ(BusyCursorDepth(), 0);
}

} // namespace
