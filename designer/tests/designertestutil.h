#pragma once

#include "calendarmain.h"
#include "designerdialogs.h"
#include "printersystem.h"
#include "scriptedprompts.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace ql {

// Answers the window's dialogs from a script and records what was asked: the
// shared prompts as every program's fake does, and the designer's own
// windows. An unscripted properties, print or page setup dialog is
// cancelled, so a test that forgets an answer sees a cancelled command, not
// a hang.
class FakeDialogs : public DesignerDialogs, public testsupport::ScriptedPrompts
{
public:
    std::optional<CalFont> fontAnswer;
    QList<bool> propertiesAnswers;
    // Runs on the example page before a properties answer is returned.
    std::function<void(TCalendarPanel &)> propertiesEdit;
    // The print and page setup dialogs: what the user does there to the
    // printer and whether they confirm. Unscripted, both are cancelled.
    std::function<bool(QPrinter &)> printAnswer;
    std::function<bool(QPrinter &)> printSetupAnswer;

    QList<PropertiesOptions> propertiesRuns;
    int fontRuns = 0;
    // The font each font dialog opened with.
    QList<CalFont> fontDialogs;
    // "print" or "setup", with the paper the printer had when the dialog
    // opened: "print | A4".
    QStringList printDialogs;
    // The Export PDF dialog: its answers in turn (unscripted, it is
    // cancelled), and the layout it was opened for each time.
    QList<PdfExportChoice> exportAnswers;
    QList<int> exportDialogs;
    // The progress window of a long export: the page count of each one shown,
    // the pages done it was told of, and after how many done pages the user
    // presses Cancel (0: never).
    QList<int> progressWindows;
    QList<int> pagesDone;
    int cancelAfterPages = 0;

    // Runs while an information box is up, as events a real box lets
    // through would.
    std::function<void()> duringInformation;

    void information(QWidget *parent, const QString &text) override;
    std::optional<CalFont> chooseFont(QWidget *, const CalFont &initial) override;
    bool runProperties(QWidget *, TCalendarPanel &example,
                       const PropertiesOptions &options) override;
    void about(QWidget *) override {}
    bool print(QWidget *, QPrinter &printer) override;
    bool printSetup(QWidget *, QPrinter &printer) override;
    std::optional<PdfExportChoice> exportPdf(QWidget *, int layout) override;
    PdfPageProgress exportProgress(QWidget *, int pages) override;
};

// One installed, default printer, unless a test changes the lists.
class FakePrinters : public PrinterSystem
{
public:
    QStringList installed{QStringLiteral("Office")};
    QString defaultName = QStringLiteral("Office");

    QStringList installedPrinters() const override { return installed; }
    QString defaultPrinter() const override { return defaultName; }
};

// A designer with its own program folder, started like the program starts.
class DesignerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window and runs its first activation, with startupFile as
    // the file named on the command line, its first page drawn ahead as the
    // program does; the window is active.
    TCalendarMain &start(const QString &startupFile = QString());
    // Closes the running window (answering any save prompt from the script)
    // and starts a new one.
    TCalendarMain &restart();
    TCalendarMain &window() { return *m_window; }

    QString path(const QString &name) const;
    QString settingsText() const;

    // A new untitled calendar through New and an accepted properties dialog.
    void newCalendar();
    // Clicks the middle of cell i's rectangle on the page.
    void clickCell(int i);
    // A key as the user presses it: to the focus widget.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void typeText(const QString &text);
    QString cellText(int i);

    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    FakePrinters m_printers;
    std::unique_ptr<TCalendarMain> m_window;
};

// Writes a calendar file of the window's current style with text in every
// one of the 42 cells.
void WriteFullCalendarFile(const QString &path);

} // namespace ql
