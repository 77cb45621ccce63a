// A long-running mutation search over FormatSQL, run by hand (it is not a CTest entry):
//   tidewell_select_fuzz [seconds] [seed]
//   tidewell_select_fuzz --check [layout [key=value ...]] < file
//     (one text under a checked layout and the settings added: its answer, then what the checks say)
// Mutates the formatter test data (layout-only and token changes, excerpts, scripts joined),
// checks that each answer keeps the input's tokens and formats to itself, and prints every input
// that does not, cut down to the smallest text that still fails the same way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "SelectMutation.h"
#include "SelectTestSupport.h"

namespace {

std::string Kind(const std::string& failure) { return failure.substr(0, failure.find(':')); }

// Lines of a text, each with its line break.
std::vector<std::u16string> SplitLines(const std::u16string& text)
{
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(u'\n', start);
        end = end == std::u16string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

// Drops lines, then tokens, while the text still fails with the same kind of fault.
std::u16string Shrink(std::u16string text, const std::string& kind, const TIniSettings& settings, int budget)
{
    auto stillFails = [&](const std::u16string& t) {
        if (budget-- <= 0)
            return false;
        const std::string f = CheckFormatting(t, settings);
        return !f.empty() && Kind(f) == kind;
    };
    bool progress = true;
    while (progress && budget > 0) {
        progress = false;
        std::vector<std::u16string> lines = SplitLines(text);
        for (std::size_t i = 0; i < lines.size() && lines.size() > 1 && budget > 0; ++i) {
            std::u16string candidate;
            for (std::size_t j = 0; j < lines.size(); ++j)
                if (j != i)
                    candidate += lines[j];
            if (stillFails(candidate)) {
                text = candidate;
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                progress = true;
            }
        }
        std::vector<MutationToken> tokens = MutationTokens(text);
        for (std::size_t i = 0; i < tokens.size() && tokens.size() > 1 && budget > 0; ++i) {
            std::u16string candidate;
            for (std::size_t j = 0; j < tokens.size(); ++j)
                if (j != i)
                    candidate += tokens[j].text;
            if (stillFails(candidate)) {
                text = candidate;
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                progress = true;
            }
        }
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--check") == 0) {
        const std::string in((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
        const std::u16string text = FromUtf8(in);
        const std::size_t layout = argc > 2 ? static_cast<std::size_t>(std::atoi(argv[2])) % CheckedLayouts().size() : 0;
        // Settings given as key=value after the layout are set over it.
        TIniSettings settings = CheckedLayouts()[layout];
        for (int i = 3; i < argc; ++i) {
            const std::string kv = argv[i];
            const std::size_t eq = kv.find('=');
            if (eq == std::string::npos)
                continue;
            auto same = std::find_if(settings.begin(), settings.end(),
                                     [&](const auto& s) { return s.first == kv.substr(0, eq); });
            if (same != settings.end())
                same->second = kv.substr(eq + 1);
            else
                settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
        }
        std::printf("%s", Utf8(FormatOracle(text, settings)).c_str());
        const std::string failure = CheckFormatting(text, settings);
        std::printf("--- %s\n", failure.empty() ? "ok" : failure.c_str());
        return failure.empty() ? 0 : 1;
    }
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 1u;
    std::mt19937 random(seed);
    const std::vector<std::u16string> seeds = MutationSeeds();
    if (seeds.empty()) {
        std::fprintf(stderr, "no test data found\n");
        return 2;
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::set<std::u16string> reported;
    long runs = 0, failures = 0;
    auto pick = [&] { return seeds[std::uniform_int_distribution<std::size_t>(0, seeds.size() - 1)(random)]; };
    while (std::chrono::steady_clock::now() < end) {
        std::u16string text = pick();
        const int shape = std::uniform_int_distribution<int>(0, 9)(random);
        if (shape < 3) {  // an excerpt of a few lines
            const std::vector<std::u16string> lines = SplitLines(text);
            const std::size_t from = std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(random);
            const std::size_t count = std::uniform_int_distribution<std::size_t>(1, 12)(random);
            text.clear();
            for (std::size_t i = from; i < lines.size() && i < from + count; ++i)
                text += lines[i];
        } else if (shape == 3) {  // two scripts joined
            text += std::uniform_int_distribution<int>(0, 1)(random) ? u"\n" : u" ";
            text += pick();
        }
        const bool layoutOnly = std::uniform_int_distribution<int>(0, 1)(random) == 0;
        const std::u16string input = Mutate(text, random, layoutOnly);
        ++runs;
        const std::size_t layout = static_cast<std::size_t>(runs) % CheckedLayouts().size();
        const TIniSettings& settings = CheckedLayouts()[layout];
        const std::string failure = CheckFormatting(input, settings);
        if (failure.empty())
            continue;
        ++failures;
        const std::u16string small = Shrink(input, Kind(failure), settings, 300);
        if (!reported.insert(small).second)
            continue;
        std::printf("=== %s (layout %zu)\n--- input:\n%s\n--- answer:\n%s\n", Kind(failure).c_str(), layout,
                    Utf8(small).c_str(), CheckFormatting(small, settings).c_str());
        std::fflush(stdout);
    }
    std::printf("runs %ld, failing inputs %ld, distinct after shrinking %zu\n", runs, failures, reported.size());
    return reported.empty() ? 0 : 1;
}
