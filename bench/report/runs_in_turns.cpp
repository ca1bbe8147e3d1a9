/*
 * Runs two commands alternately, so that a slow change in the machine's load falls on both, then
 * prints their median wall and CPU times and returns the wall ratio.
 */
#include "runs_in_turns.h"

#include "child_process.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes a copy to sort, so the caller's list keeps its order. The list must not be empty; of an
// even number it takes the upper middle value, the third of four.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

double PrintRatioOfRunsInTurns(const std::vector<std::string>& without,
                               const std::vector<std::string>& with, const std::string& withLabel,
                               std::size_t repeats, double target) {
    std::vector<double> withoutSeconds, withSeconds, withoutCpu, withCpu;
    for (std::size_t round = 0; round < repeats; ++round) {
        const ChildRun a = RunChild(without);
        const ChildRun b = RunChild(with);
        withoutSeconds.push_back(a.seconds);
        withSeconds.push_back(b.seconds);
        withoutCpu.push_back(a.cpuSeconds);
        withCpu.push_back(b.cpuSeconds);
    }
    // Medians of 2.6 s with and 2.0 s without give 1.30. The target is only printed beside it, not
    // enforced.
    const double ratio = Median(withSeconds) / Median(withoutSeconds);
    std::printf("%-34s %9s %9s\n", "", "wall ms", "cpu ms");
    std::printf("%-34s %9.1f %9.1f\n", "tolvane-report", Median(withoutSeconds) * 1000,
                Median(withoutCpu) * 1000);
    std::printf("%-34s %9.1f %9.1f\n", withLabel.c_str(), Median(withSeconds) * 1000,
                Median(withCpu) * 1000);
    std::printf("ratio of the medians (wall): %.2f (target: at most %.2f) over %zu rounds\n", ratio,
                target, repeats);
    return ratio;
}
