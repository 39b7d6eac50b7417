// The dialog's small rules: list entries and layouts, margin steps, box
// lines, the style sheet extension.
#include "languagetab.h"
#include "layoutchoice.h"
#include "marginsteps.h"
#include "stylesheetcommands.h"

#include <gtest/gtest.h>

using namespace ql;

TEST(LayoutChoice, EveryLayoutHasOneEntryAndComesBack)
{
    // Layouts below 18 come in pairs that share one entry, portrait then landscape: value 5 is
    // entry 2, landscape. From 18 on, each layout has an entry of its own, so 18 is entry 9 and 21
    // is entry 12.
    for (int v = 0; v < kLayoutCount; ++v) {
        SCOPED_TRACE(v);
        const auto layout = static_cast<TCalendarLayout>(v);
        const LayoutChoice c = ChoiceFromLayout(layout);
        EXPECT_EQ(c.Entry, v < 18 ? v / 2 : v - 9);
        EXPECT_EQ(c.Landscape, v < 18 && v % 2 == 1);
        EXPECT_EQ(LayoutFromChoice(c), layout);
    }
    // Planners ignore the orientation.
    EXPECT_EQ(LayoutFromChoice({12, true}), loDay15);
    EXPECT_EQ(LayoutListEntries().size(), kLayoutEntryCount);
}

TEST(MarginSteps, TheStepBelowWithEverythingUnderHalfAnInchFirst)
{
    struct Case
    {
        float inches;
        int index;
    };
    // Each case gives the index of the step at or below the margin. Any value under 0.5 inch,
    // negatives included, maps to 0, and a value past the top, such as 2.0, stays at 5.
    const Case cases[] = {{0.0f, 0},  {0.2f, 0},  {0.25f, 0}, {0.49f, 0}, {0.5f, 1},
                          {0.6f, 1},  {0.75f, 2}, {0.99f, 2}, {1.0f, 3},  {1.25f, 4},
                          {1.49f, 4}, {1.5f, 5},  {2.0f, 5},  {-1.0f, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inches);
        EXPECT_EQ(MarginStepIndex(c.inches), c.index);
    }
    for (int i = 0; i < kMarginStepCount; ++i)
        EXPECT_EQ(MarginStepIndex(MarginStepValue(i)), i);
    // Indices 6 and -1 give a negative value, not a margin.
    EXPECT_LT(MarginStepValue(6), 0.0f);
    EXPECT_LT(MarginStepValue(-1), 0.0f);
    EXPECT_EQ(MarginInchEntries().size(), kMarginStepCount);
    EXPECT_EQ(MarginMillimetreEntries().size(), kMarginStepCount);
}

TEST(NameBoxes, LinesAsTheOldTextBoxCountedThem)
{
    struct Case
    {
        const char *text;
        QStringList lines;
    };
    // A final line break ends the last line instead of starting an empty one, so "Jan\n" is one
    // line. A second break does add an empty line, and spaces inside a line are kept.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"Jan", {"Jan"}},
        {"Jan\n", {"Jan"}},
        {"Jan\n\nMar ", {"Jan", "", "Mar "}},
        {" a \n b \n\n", {" a ", " b ", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LanguageTab::boxLines(QString::fromLatin1(c.text)), c.lines);
    }
}

TEST(StyleSheetExtension, UpperCasedFromTheLastDotOfTheName)
{
    struct Case
    {
        const char *name;
        bool ok;
    };
    // Case does not matter, but QLS must be the very end of the path: "/a.QLS/x" fails because its
    // dot belongs to a folder, "/a/x." fails on an empty extension, and "/a/.QLS" passes.
    const Case cases[] = {
        {"/a/MyStyle.QLS", true}, {"/a/my.style.qls", true}, {"/a/x.Qls", true},
        {"/a/x.QLF", false},      {"/a/x.QLS.txt", false},   {"/a/x", false},
        {"/a.QLS/x", false},      {"/a/x.", false},          {"/a/.QLS", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StyleSheetCommands::HasStyleSheetExtension(QString::fromLatin1(c.name)), c.ok);
    }
}
