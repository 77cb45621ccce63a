// Highlighting a large SQL text: the range scan that stores every line's end
// state, and the token loop over one screen of visible lines anywhere in the
// text (what painting does). Both report lines per second.

#include "editor/highlight/InkSQLHighlighter.h"
#include "SqlTextFixture.h"

#include <benchmark/benchmark.h>

#include <QStringList>

#include <cstdint>
#include <vector>

namespace {

constexpr int kLines = 1'000'000;
constexpr int kVisibleLines = 60;

const QStringList& LargeSQLText()
{
    static const QStringList Text = RepeatedSQLLines(kLines);
    return Text;
}

// State at the end of every line, as the line buffer stores it.
std::vector<std::intptr_t> ScanRanges(TInkSQLHighlighter& H, const QStringList& Lines)
{
    std::vector<std::intptr_t> Ranges(size_t(Lines.size()));
    H.ResetRange();
    for (int i = 0; i < Lines.size(); ++i) {
        H.SetLine(Lines[i], i);
        H.NextToEol();
        Ranges[size_t(i)] = H.GetRange();
    }
    return Ranges;
}

void BM_ScanAllRanges(benchmark::State& State)
{
    const QStringList& Lines = LargeSQLText();
    TInkSQLHighlighter H;
    H.SetSQLDialect(TInkSQLHighlighter::sqlOracle);
    for (auto _ : State)
        benchmark::DoNotOptimize(ScanRanges(H, Lines));
    State.counters["lines/s"] =
        benchmark::Counter(double(Lines.size()) * double(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ScanAllRanges)->Unit(benchmark::kMillisecond);

void BM_HighlightVisibleLines(benchmark::State& State)
{
    const QStringList& Lines = LargeSQLText();
    TInkSQLHighlighter H;
    H.SetSQLDialect(TInkSQLHighlighter::sqlOracle);
    const std::vector<std::intptr_t> Ranges = ScanRanges(H, Lines);
    int Top = 0;
    std::int64_t Painted = 0;
    for (auto _ : State) {
        // One screen, starting from the state stored for the line above it.
        if (Top == 0)
            H.ResetRange();
        else
            H.SetRange(Ranges[size_t(Top - 1)]);
        for (int i = Top; i < Top + kVisibleLines; ++i) {
            H.SetLine(Lines[i], i);
            while (!H.GetEol()) {
                benchmark::DoNotOptimize(H.GetTokenAttribute());
                benchmark::DoNotOptimize(H.GetTokenPos());
                H.Next();
            }
        }
        Painted += kVisibleLines;
        Top = (Top + 7919) % (kLines - kVisibleLines);  // jump around the text
    }
    State.counters["lines/s"] = benchmark::Counter(double(Painted), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HighlightVisibleLines);

} // namespace

BENCHMARK_MAIN();
