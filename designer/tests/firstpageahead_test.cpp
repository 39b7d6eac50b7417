// The first page, drawn on another thread while the window is built, is
// shown when the window's page turns out the same, and then it is pixel for
// pixel what the window composes itself; otherwise the window composes it.
#include "calendarpanel.h"
#include "calendarpanelwidget.h"
#include "designertestutil.h"
#include "error.h"
#include "firstpageahead.h"
#include "inifile.h"
#include "pagestyles.h"
#include "programfolders.h"

#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <gtest/gtest.h>

using namespace ql;

namespace {

class FirstPageAhead : public DesignerTest
{
protected:
    void setRecentFile(const QString &file)
    {
        IniFile ini(SettingsFileName());
        ini.writeString(QStringLiteral("MRU"), QStringLiteral("F0"), file);
    }

    // What the window's page widget shows, against what the page composes.
    static void expectShowsItsPage(TCalendarMain &w)
    {
        w.pageWidget()->ensureComposed();
        const QImage shown = w.pageWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage own = w.CalendarPanel().PaintImage(1.0).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(own.isNull());
        EXPECT_EQ(shown, own);
    }
};

// A page of twelve minis with text in a cell, other than the month of
// WriteFullCalendarFile.
void writeMinisCalendarFile(const QString &path)
{
    TCalendarPanel page;
    page.ResetToDefaultStyle();
    ApplyDesignerStyle(page, PageRole::MainWindow);
    page.SetCalendarLayout(loMC12MonthLS);
    QTextDocument doc;
    QTextCursor(&doc).insertText(QStringLiteral("Holidays"));
    page.CellStorage(3).assign(doc);
    page.SaveToCalendarFile(path);
}

TEST_F(FirstPageAhead, TheFirstFileIsShownAsDrawnAhead)
{
    const struct
    {
        const char *name;
        bool named; // on the command line rather than the most recent file
        void (*write)(const QString &);
    } cases[] = {
        {"recent month.QLF", false, WriteFullCalendarFile},
        {"named minis.QLF", true, writeMinisCalendarFile},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QLatin1String(c.name));
        c.write(file);
        setRecentFile(file);
        if (m_window) {
            m_window->close();
            m_window.reset();
        }
        TCalendarMain &w = start(c.named ? file : QString());
        ASSERT_FALSE(w.pageWidget()->isHidden());
        // The window's page took the cells read there; they belong to this
        // thread and are laid out and drawn here with its fonts (the other
        // thread's are gone with it).
        bool anyText = false;
        for (int i = 1; i <= kCellCount; ++i) {
            const CellStorage &cell = w.CalendarPanel().CellStorage(i);
            if (cell.isEmpty())
                continue;
            anyText = true;
            EXPECT_EQ(cell.document().thread(), QThread::currentThread()) << i;
        }
        EXPECT_TRUE(anyText);
        expectShowsItsPage(w);
        EXPECT_TRUE(w.pageWidget()->showsImageDrawnAhead());
    }
}

// The file changed after it was read for the page drawn ahead: the window
// shows the file as it reads it, composed itself.
TEST_F(FirstPageAhead, APageThatTurnedOutOtherwiseIsComposedAgain)
{
    const QString file = path(QStringLiteral("changing.QLF"));
    WriteFullCalendarFile(file);
    setRecentFile(file);
    std::future<PageDrawnAhead> drawn = DrawFirstPageAhead(QString(), 1.0);
    ASSERT_TRUE(drawn.valid());
    drawn.wait();
    writeMinisCalendarFile(file);

    m_window = std::make_unique<TCalendarMain>(m_dialogs, m_printers);
    m_window->pageWidget()->offerDrawnAhead(std::move(drawn));
    m_window->FormActivate();
    ASSERT_EQ(m_window->CalendarPanel().CalendarLayout(), loMC12MonthLS);
    expectShowsItsPage(*m_window);
    EXPECT_FALSE(m_window->pageWidget()->showsImageDrawnAhead());
}

// Nothing to draw ahead: no recent file that still exists, or a file that
// cannot be read as a calendar (the window tells the user, as always).
TEST_F(FirstPageAhead, NothingIsDrawnWithoutAReadableFile)
{
    setRecentFile(path(QStringLiteral("gone.QLF")));
    EXPECT_FALSE(DrawFirstPageAhead(QString(), 1.0).valid());

    const QString damaged = path(QStringLiteral("damaged.QLF"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a calendar");
    f.close();
    std::future<PageDrawnAhead> drawn = DrawFirstPageAhead(damaged, 1.0);
    ASSERT_TRUE(drawn.valid());
    EXPECT_THROW(drawn.get(), Error);
}

} // namespace
