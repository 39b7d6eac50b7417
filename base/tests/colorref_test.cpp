// Colour references as the documents and settings files store them, and the
// two ways a system colour resolves.
#include "colorref.h"

#include <gtest/gtest.h>

using namespace ql;

TEST(Types, Colours)
{
    EXPECT_EQ(ColorFromRgb(0x12, 0x34, 0x56), 0x563412);
    EXPECT_EQ(ToQColor(0x563412), QColor(0x12, 0x34, 0x56));
    EXPECT_LT(clWindowText, 0);
    EXPECT_EQ(ToQColor(clWindowText), QColor(Qt::black));
    EXPECT_EQ(ToQColor(clWindow), QColor(Qt::white));
}

TEST(ColorRef, RedSitsInTheLowByteAndSystemColoursFallBack)
{
    EXPECT_EQ(ColorFromColorRef(0x0000FF, Qt::black), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromColorRef(0xC0C0C0, Qt::black), QColor(192, 192, 192));
    EXPECT_EQ(ColorFromColorRef(0xFF0000, Qt::black), QColor(0, 0, 255));
    EXPECT_EQ(ColorFromQColor(QColor(255, 0, 0)), 255);
    EXPECT_EQ(ColorFromQColor(QColor(0x12, 0x34, 0x56)), 0x563412);
    // $80000019 is no system colour the settings know: the fallback.
    EXPECT_EQ(ColorFromColorRef(static_cast<int>(0x80000019u), Qt::magenta), QColor(Qt::magenta));
    EXPECT_TRUE(ColorFromColorRef(static_cast<int>(0x8000000Fu), Qt::magenta).isValid());
}
