/*
 * Pins the ordinals of several enumerations and checks that layout names and ordinals convert both
 * ways, ordinal 22 having no name.
 */
#include "caltypes.h"

#include <gtest/gtest.h>

using namespace ql;

TEST(Types, EnumerationOrdinalsAndNames)
{
    EXPECT_EQ(loFullCalendar, 0);
    EXPECT_EQ(LOFullCalendarLS, 1);
    EXPECT_EQ(lopMC6Month, 8);
    EXPECT_EQ(loMC60MonthLS, 17);
    EXPECT_EQ(loDay15, 21);
    EXPECT_EQ(cbTopBottom, 4);
    EXPECT_EQ(mllMinimal, 2);
    EXPECT_EQ(cnpUpperRight, 1);
    EXPECT_EQ(LayoutName(1), "LOFullCalendarLS");
    EXPECT_EQ(LayoutName(8), "lopMC6Month");
    // Lowercase text still finds loFC12After; an unknown name gives -1.
    EXPECT_EQ(LayoutFromName("lofc12after"), loFC12After);
    EXPECT_EQ(LayoutFromName("nonsense"), -1);
    EXPECT_TRUE(LayoutName(22).isEmpty());
}
