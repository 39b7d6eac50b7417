#pragma once

#include "event.h"

#include <QByteArray>

namespace ql {

// Reads a list of dates as spreadsheets and address books export it: one
// "date,text" record a line, the date as YYYY-MM-DD, an optional header line
// first, fields in double quotes where they hold commas, quotes ("" for one)
// or line breaks. UTF-8 with or without a byte-order mark, LF or CRLF line
// ends. Each record is an all-day event of its date. source names the file
// in the events and in the message of the ql::Error thrown for malformed
// input ("holidays.csv, line 7: ...").
EventList ReadCsvEvents(const QByteArray &data, const QString &source);

} // namespace ql
