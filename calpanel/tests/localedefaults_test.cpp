#include "calendarpanel.h"
#include "localedefaults.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ql;

namespace {

constexpr int kSunday = 1, kMonday = 2, kLetter = 0, kA4 = 1;

struct LocaleCase
{
    const char *locale;
    int startOfWeek;
    int paperSize;
};

const LocaleCase localeCases[] = {
    {"en_US", kSunday, kLetter},
    {"es_US", kSunday, kLetter},
    {"en_CA", kSunday, kLetter},
    {"fr_CA", kSunday, kLetter},
    {"es_MX", kSunday, kLetter},
    {"en_PH", kSunday, kLetter},
    {"en_GB", kMonday, kA4},
    {"de_DE", kMonday, kA4},
    {"fr_FR", kMonday, kA4},
    {"ja_JP", kSunday, kA4},
    {"pt_BR", kSunday, kA4},
    {"en_AU", kMonday, kA4},
    // Weeks starting on Saturday become Sunday weeks.
    {"ar_EG", kSunday, kA4},
    // No locale chosen: the defaults pages always had.
    {"C", kSunday, kLetter},
};

TEST(LocaleDefaults, WeekStartAndPaperFollowTheCountry)
{
    for (const LocaleCase &c : localeCases) {
        SCOPED_TRACE(c.locale);
        const QLocale locale(QString::fromLatin1(c.locale));
        const LocaleDefaults d = DefaultsForLocale(locale);
        EXPECT_EQ(d.StartOfWeek, c.startOfWeek);
        EXPECT_EQ(d.PaperSize, c.paperSize);
    }
}

// A new page takes the locale's values; a calendar file made elsewhere keeps
// its own when it is opened.
TEST(LocaleDefaults, NewPagesTakeThemLoadedFilesKeepTheirOwn)
{
    const QLocale saved;
    const auto restore = qScopeGuard([&saved] { QLocale::setDefault(saved); });
    QTemporaryDir dir;
    const QString american = dir.filePath("american.qlf");
    const QString german = dir.filePath("german.qlf");

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    TCalendarPanel us;
    us.ResetToDefaultStyle();
    EXPECT_EQ(us.StartOfWeek(), kSunday);
    EXPECT_EQ(us.PaperSize(), kLetter);
    us.SaveToCalendarFile(american);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TCalendarPanel de;
    de.ResetToDefaultStyle();
    EXPECT_EQ(de.StartOfWeek(), kMonday);
    EXPECT_EQ(de.PaperSize(), kA4);
    de.SaveToCalendarFile(german);

    // Opened under the other locale, each file keeps what it was saved with.
    de.LoadFromCalendarFile(american);
    EXPECT_EQ(de.StartOfWeek(), kSunday);
    EXPECT_EQ(de.PaperSize(), kLetter);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    us.LoadFromCalendarFile(german);
    EXPECT_EQ(us.StartOfWeek(), kMonday);
    EXPECT_EQ(us.PaperSize(), kA4);
}

} // namespace
