// Windows-1252 through Qt's converter: a short string (a font or month name in
// a calendar file), a note of a few kilobytes, and the rich-text writer's
// character-by-character lookup.
#include "codepage.h"

#include <QByteArray>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

// Text with a byte of the high range now and then, as accented text has.
QByteArray windows1252Text(int size)
{
    QByteArray bytes;
    bytes.reserve(size);
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>(i % 7 == 0 ? 0xE9 : 'a' + i % 26));
    return bytes;
}

void BM_DecodeWindows1252(benchmark::State &state)
{
    const QByteArray bytes = windows1252Text(int(state.range(0)));
    for (auto _ : state) {
        QString text = ql::CodePage::decode(bytes, ql::CodePage::kWindows1252);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DecodeWindows1252)->Arg(20)->Arg(4096);

void BM_EncodeWindows1252(benchmark::State &state)
{
    const QString text =
        ql::CodePage::decode(windows1252Text(int(state.range(0))), ql::CodePage::kWindows1252);
    for (auto _ : state) {
        std::optional<QByteArray> bytes = ql::CodePage::encodeWindows1252(text);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EncodeWindows1252)->Arg(20)->Arg(4096);

void BM_ToWindows1252PerCharacter(benchmark::State &state)
{
    // Curly quotes and dashes: characters that take the table lookup.
    const QString text = QStringLiteral("\u201Cquoted\u201D \u2013 text \u20AC 12").repeated(64);
    for (auto _ : state) {
        int sum = 0;
        for (const QChar c : text)
            sum += ql::CodePage::toWindows1252(c.unicode());
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ToWindows1252PerCharacter);

} // namespace

BENCHMARK_MAIN();
