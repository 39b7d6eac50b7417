/*
 * Turns CSV bytes into all-day events. ReadCsvEvents checks the byte limit, decodes UTF-8 after
 * dropping a byte-order mark, and hands the text to splitRecords, which cuts it into records of
 * fields in one pass and enforces the line-length and event-count limits. Each record then becomes
 * one Event dated by its first field, with the other fields as its text. Any malformed input
 * throws Error through fail, so a caller gets either the whole list or none of it.
 */
#include "csvevents.h"

#include "error.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>

namespace ql {

namespace {

// Message form is "source, line N: what".
[[noreturn]] void fail(const QString &source, int line, const QString &what)
{
    throw Error(QStringLiteral("%1, line %2: %3").arg(source).arg(line).arg(what));
}

// Splits text into records of fields. A quoted field runs to its closing
// quote, line breaks included; the line number of each record is where it
// starts, for messages.
struct Record
{
    int Line = 0;
    QStringList Fields;
};

std::vector<Record> splitRecords(const QString &text, const QString &source)
{
    std::vector<Record> records;
    Record rec;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the current field was quoted (text after it is an error)
    bool recordOpen = false; // something of the current record was seen
    int line = 1;
    int lineLength = 0;
    rec.Line = 1;
    auto endField = [&] {
        rec.Fields << field;
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        if (recordOpen) {
            endField();
            records.push_back(rec);
            if (records.size() > static_cast<size_t>(EventLimits::kMaxEvents))
                fail(source, rec.Line,
                     QStringLiteral("More than %1 events in one file.")
                         .arg(EventLimits::kMaxEvents));
        }
        rec = Record{};
        field.clear();
        wasQuoted = false;
        recordOpen = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Characters inside quoted fields count toward the line length too, and their line breaks
        // reset it.
        if (c == QLatin1Char('\n')) {
            ++line;
            lineLength = 0;
        } else if (++lineLength > EventLimits::kMaxLineLength) {
            fail(source, line,
                 QStringLiteral("The line is longer than %1 characters.")
                     .arg(EventLimits::kMaxLineLength));
        }
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote inside a quoted field adds one quote and skips the second, so
                // "a""b" reads as a"b.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                    wasQuoted = true;
                }
            } else if (c != QLatin1Char('\r')) {
                field += c;
            }
            continue;
        }
        // Carriage returns outside quotes are dropped wherever they stand, not only before a line
        // feed.
        if (c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('\n')) {
            endRecord();
            rec.Line = line;
            continue;
        }
        if (!recordOpen) {
            recordOpen = true;
            rec.Line = line;
        }
        if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = true;
        } else if (wasQuoted) {
            fail(source, line, QStringLiteral("Text after the closing quote of a field."));
        } else {
            field += c;
        }
    }
    // The message names the line where the unclosed record began.
    if (quoted)
        fail(source, rec.Line, QStringLiteral("A quoted field has no closing quote."));
    // This closes a last record that has no line break after it.
    endRecord();
    return records;
}

// Returns an invalid QDate when the field does not fit; 2026-02-30 fits the pattern, but
// fromString rejects it.
QDate isoDate(const QString &field)
{
    const QString s = field.trimmed();
    // Exactly YYYY-MM-DD: Qt would also take a sign or a time.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!pattern.match(s).hasMatch())
        return {};
    return QDate::fromString(s, Qt::ISODate);
}

} // namespace

EventList ReadCsvEvents(const QByteArray &data, const QString &source)
{
    // The limit is checked in bytes before decoding; 16 MB of bytes prints as 16.
    if (data.size() > EventLimits::kMaxFileBytes)
        throw Error(QStringLiteral("%1: The file is larger than %2 MB.")
                        .arg(source)
                        .arg(EventLimits::kMaxFileBytes / (qint64(1024) * 1024)));
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(data.startsWith("\xEF\xBB\xBF") ? data.mid(3) : data);
    if (decode.hasError())
        throw Error(QStringLiteral("%1: The file is not UTF-8 text.").arg(source));

    EventList events;
    const std::vector<Record> records = splitRecords(text, source);
    for (size_t r = 0; r < records.size(); ++r) {
        const Record &rec = records[r];
        const QDate date = isoDate(rec.Fields.value(0));
        if (!date.isValid()) {
            // The first line may name the columns instead.
            if (r == 0)
                continue;
            fail(source, rec.Line,
                 QStringLiteral("\"%1\" is not a date like 2026-12-24.").arg(rec.Fields.value(0)));
        }
        // Commas in an unquoted text belong to the text.
        const QString summary = rec.Fields.mid(1).join(QLatin1Char(',')).simplified();
        if (summary.isEmpty())
            fail(source, rec.Line, QStringLiteral("The line has a date but no text."));
        Event e;
        // All three dates are the same, so multiDay() is false.
        e.Date = e.FirstDate = e.LastDate = date;
        e.Summary = summary;
        e.AllDay = true;
        e.Source = source;
        events.push_back(e);
    }
    return events;
}

} // namespace ql
