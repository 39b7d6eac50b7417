// Week numbers beside the rows of month grids and minis and in the week
// planners' titles; pages without them look exactly as they always have.

#include "calendarpanel.h"
#include "layoutkinds.h"
#include "monthcalendar.h"
#include "planners.h"
#include "testutil.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace ql;

namespace {

// A page with a date, a week start and some cell text, at 50 percent so the
// references stay small.
void preparePage(TCalendarPanel &page, TCalendarLayout layout)
{
    page.SetCalendarLayout(layout);
    page.SetMainCalYear(2026);
    page.SetMainCalMonth(12);
    page.SetMainCalDay(28);
    page.SetStartOfWeek(2);
    page.LayoutPage(true);
    page.SetMagnification(50);
    QTextCursor(&page.CellStorage(3).document()).insertText(QStringLiteral("Visit"));
}

QString referencePath(TCalendarLayout layout)
{
    return QStringLiteral(QL_TEST_DATA "/pages/%1.png").arg(LayoutName(layout));
}

[[maybe_unused]] bool hasInk(const QImage &image, const TRect &r)
{
    for (int y = r.Top; y <= r.Bottom; ++y) {
        for (int x = r.Left; x <= r.Right; ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return true;
        }
    }
    return false;
}

} // namespace

// The references were drawn before pages could show week numbers.
TEST(WeekNumbers, PagesWithoutThemRenderAsBefore)
{
    for (TCalendarLayout layout : {loFullCalendar, loFCMinisInTitleLS, loFC12After, loMC12Month,
                                   loMC60Month, loWeek, loDay10}) {
        SCOPED_TRACE(LayoutName(layout).toStdString());
        TCalendarPanel page;
        preparePage(page, layout);
        const QImage image = page.PaintImage().convertToFormat(QImage::Format_RGB32);
        if (qEnvironmentVariableIsSet("QL_WRITE_PAGE_REFERENCES")) {
            ASSERT_TRUE(image.save(referencePath(layout)));
            continue;
        }
        QImage reference(referencePath(layout));
        ASSERT_FALSE(reference.isNull());
        EXPECT_TRUE(image == reference.convertToFormat(QImage::Format_RGB32));
    }
}
