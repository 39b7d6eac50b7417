#include "deferredicon.h"
#include "deferredpicturesstyle.h"

#include <QIcon>
#include <QPixmap>
#include <QStyleOption>
#include <gtest/gtest.h>

using namespace ql;

// A deferred icon is made when its pictures or sizes are first asked for, once
// for all its copies, and then draws what the icon it made draws.
TEST(DeferredPictures, MadeOnFirstUseOnceForAllCopies)
{
    int made = 0;
    QPixmap square(16, 16);
    square.fill(Qt::darkGreen);
    const QIcon deferred = DeferredIcon([&] {
        ++made;
        return QIcon(square);
    });
    // A copy shares the one icon made.
    QIcon copy;
    copy = deferred;
    EXPECT_FALSE(copy.isNull());
    EXPECT_EQ(made, 0) << "made before anything asked for it";
    EXPECT_EQ(copy.pixmap(16, 16).toImage(), square.toImage());
    EXPECT_EQ(deferred.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(deferred.actualSize(QSize(32, 32)), QSize(16, 16));
    EXPECT_EQ(made, 1);
}

// The style makes a bar's overflow picture when it is drawn, and it is the
// picture the platform style draws, either way round.
TEST(DeferredPictures, TheOverflowButtonShowsThePlatformPicture)
{
    DeferredPicturesStyle style;
    for (const QStyle::StandardPixmap picture :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(::testing::Message()
                         << "picture " << picture << " direction " << direction);
            QStyleOption option;
            option.direction = direction;
            const QImage wanted =
                style.baseStyle()->standardIcon(picture, &option).pixmap(16).toImage();
            ASSERT_FALSE(wanted.isNull());
            EXPECT_EQ(style.standardIcon(picture, &option).pixmap(16).toImage(), wanted);
        }
        EXPECT_EQ(style.standardIcon(picture).pixmap(16).toImage(),
                  style.baseStyle()->standardIcon(picture).pixmap(16).toImage());
    }
}
