#include "localedefaults.h"

#include <algorithm>
#include <iterator>

namespace ql {

bool UsesLetterPaper(QLocale::Territory territory)
{
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::Canada,    QLocale::Mexico,     QLocale::Belize,
        QLocale::Bolivia,      QLocale::Chile,     QLocale::Colombia,   QLocale::CostaRica,
        QLocale::ElSalvador,   QLocale::Guatemala, QLocale::Nicaragua,  QLocale::Panama,
        QLocale::PuertoRico,   QLocale::Venezuela, QLocale::Philippines};
    return std::find(std::begin(letter), std::end(letter), territory) != std::end(letter);
}

LocaleDefaults DefaultsForLocale(const QLocale &locale)
{
    LocaleDefaults d;
    // The C locale is no choice at all (scripts, build machines): pages keep
    // the defaults they always had, Sunday and Letter.
    if (locale.language() == QLocale::C)
        return d;
    d.StartOfWeek = locale.firstDayOfWeek() == Qt::Monday ? 2 : 1;
    d.PaperSize = UsesLetterPaper(locale.territory()) ? 0 : 1;
    return d;
}

} // namespace ql
