#pragma once

#include "calendardates.h"

#include <QImage>
#include <QString>
#include <optional>

namespace ql {

// Writes an image as BMP or PNG (chosen by the file name's ending, BMP when it
// has neither) through a temporary file renamed over the target, so a failed
// write leaves any earlier file untouched. On failure error reads
// "Unable to write to PATH: REASON".
bool SaveImageFile(const QImage &image, const QString &path, QString &error);

class TCalendarPanel;

// Writes the page as its PaintImage at ratio 1 would be saved, the same way
// and with the same messages. A PNG is drawn and encoded a band at a time, so
// a page at print resolution never has to be whole in memory.
bool SavePageImageFile(TCalendarPanel &page, std::optional<TTime> dayPlannerStart,
                       const QString &path, QString &error);

} // namespace ql
