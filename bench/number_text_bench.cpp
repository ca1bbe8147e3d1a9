// ParseSize against std::from_chars and strtod, FormatResultText against
// snprintf("%.10g") and std::to_chars, on the inputs the calculator sees.

#include "estimate/memory_estimate.h"
#include "estimate/number_text.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& TypicalSizes() {
    static const std::vector<std::string> texts = {"256", "1024", "2.56e2", "512",  "768",
                                                   "64",  "4096", "1.5",    "2048", "128"};
    return texts;
}

const std::vector<std::string>& LongMantissas() {
    static const std::vector<std::string> texts = [] {
        // The fixed seed gives the same digits on each run with the same standard library, so
        // timings can be compared between runs.
        std::mt19937_64 random(1);
        std::uniform_int_distribution<int> digit(0, 9);
        std::vector<std::string> result;
        // Each length counts the digits after the point. All four exceed the 17 significant digits
        // that are enough to identify a double, so a parser has to deal with digits beyond its
        // precision. With "1." in front and "e2" behind, the values lie between 100 and 200.
        for (int length : {20, 40, 80, 200}) {
            std::string text = "1.";
            for (int i = 0; i < length; ++i)
                text += static_cast<char>('0' + digit(random));
            result.push_back(text + "e2");
        }
        return result;
    }();
    return texts;
}

// Any set other than 0 selects the long mantissas. Both lists are static, so the returned
// reference stays valid.
const std::vector<std::string>& TextsFor(int set) {
    return set == 0 ? TypicalSizes() : LongMantissas();
}

// One iteration parses the whole list, so the time shown is for ten texts with argument 0 and for
// four with argument 1, not for one text.
void BM_ParseSize(benchmark::State& state) {
    const std::vector<std::string>& texts = TextsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(ParseSize(text.c_str()));
    }
}

void BM_FromChars(benchmark::State& state) {
    const std::vector<std::string>& texts = TextsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& text : texts) {
            // Needs no initial value: both lists hold only valid numbers within a double's range,
            // so from_chars sets it each time.
            double value;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    }
}

void BM_Strtod(benchmark::State& state) {
    const std::vector<std::string>& texts = TextsFor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
    }
}

// Estimates of every kind for a spread of sizes, as the result field shows them.
const std::vector<double>& Estimates() {
    static const std::vector<double> values = [] {
        std::vector<double> result;
        std::mt19937_64 random(2);
        std::uniform_int_distribution<int> size(1, 4096);
        for (float kind : {kTextureKindFactor, kSpriteKindFactor, kNewModelKindFactor}) {
            // EstimateKilobytes is passed only the two sizes; the kind is chosen through this
            // global, which therefore has to be set before the inner loop.
            g_kindFactor = kind;
            for (int i = 0; i < 32; ++i)
                result.push_back(EstimateKilobytes(size(random), size(random)));
        }
        // Keeps the last kind of the loop from staying selected for code that runs later.
        g_kindFactor = kNoKindFactor;
        return result;
    }();
    return values;
}

// One iteration formats all 96 estimates, 32 for each of three kinds, as in the two benchmarks
// below, so the three times compare directly.
void BM_FormatResultText(benchmark::State& state) {
    char buffer[kResultTextBufferSize];
    for (auto _ : state) {
        for (double value : Estimates())
            benchmark::DoNotOptimize(FormatResultText(value, buffer));
    }
}

void BM_Snprintf10g(benchmark::State& state) {
    char buffer[32];
    for (auto _ : state) {
        for (double value : Estimates()) {
            std::snprintf(buffer, sizeof buffer, "%.10g", value);
            benchmark::DoNotOptimize(buffer);
        }
    }
}

// General format with precision 10 yields the text of "%.10g" in the C locale, but without a
// terminating null, so the buffer must not be read as a C string.
void BM_ToCharsPrecision10(benchmark::State& state) {
    char buffer[32];
    for (auto _ : state) {
        for (double value : Estimates()) {
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
            benchmark::DoNotOptimize(buffer);
        }
    }
}

// Argument 0: typical size texts; 1: long mantissas.
BENCHMARK(BM_ParseSize)->Arg(0)->Arg(1);
BENCHMARK(BM_FromChars)->Arg(0)->Arg(1);
BENCHMARK(BM_Strtod)->Arg(0)->Arg(1);
BENCHMARK(BM_FormatResultText);
BENCHMARK(BM_Snprintf10g);
BENCHMARK(BM_ToCharsPrecision10);

} // namespace

BENCHMARK_MAIN();
