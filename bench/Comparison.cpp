/*
 * Checks that an export and its floor give the same answer, then times both and prints one table
 * row. Each operation first runs once outside the timing, to obtain its answer and its add-on call
 * count. The timed rounds follow, and the medians of their samples give the ratio.
 */
#include "Comparison.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace lmwbench {

namespace {

double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f{};
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    // Ticks become microseconds: 25 ticks at 10 MHz are 2.5.
    return static_cast<double>(counter.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

// Sorts its own copy and needs at least one sample. For an even count it takes the upper middle
// one: index 1000 of 2000.
double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

void Compare(const char* name, const AddOn& addOn, int rounds, const Measured& exported,
             const Measured& floor) {
    auto once = [](const Measured& m) {
        std::wstring answer = m.timed();
        if (m.untimed) {
            m.untimed();
        }
        return answer;
    };
    // The second reading comes after the untimed step, so the calls made while releasing count
    // too.
    long before = addOn.TotalCalls();
    const std::wstring exportAnswer = once(exported);
    const long exportCalls = addOn.TotalCalls() - before;
    before = addOn.TotalCalls();
    const std::wstring floorAnswer = once(floor);
    const long floorCalls = addOn.TotalCalls() - before;
    // A ratio between different answers would mean nothing, so the timing is skipped.
    if (exportAnswer != floorAnswer) {
        std::printf("%-26s answers differ: export \"%ls\", floor \"%ls\"\n", name,
                    exportAnswer.c_str(), floorAnswer.c_str());
        return;
    }
    std::vector<double> exportTimes;
    std::vector<double> floorTimes;
    auto time = [](const Measured& m, std::vector<double>& times) {
        const double start = Now();
        m.timed();
        // The clock is read before push_back runs, which keeps the vector's growth out of the
        // sample.
        times.push_back(Now() - start);
        if (m.untimed) {
            m.untimed();
        }
    };
    for (int round = 0; round < rounds; ++round) {
        // Alternating which runs first spreads what the order does to either.
        if (round % 2 == 0) {
            time(exported, exportTimes);
            time(floor, floorTimes);
        } else {
            time(floor, floorTimes);
            time(exported, exportTimes);
        }
    }
    const double exportTime = Median(exportTimes);
    const double floorTime = Median(floorTimes);
    std::printf("%-26s %10.2f %10.2f %7.3f %9ld %9ld\n", name, exportTime, floorTime,
                exportTime / floorTime, exportCalls, floorCalls);
}

void Skip(const char* name, const char* why) {
    std::printf("%-26s skipped: %s\n", name, why);
}

}  // namespace lmwbench
