#ifndef TOLVANE_BENCH_REPORT_RUNS_IN_TURNS_H
#define TOLVANE_BENCH_REPORT_RUNS_IN_TURNS_H

// What an option costs: the same run with and without it, timed in turns so that a change in
// the machine's load falls on both alike, and stated as the ratio of their medians.

#include <cstddef>
#include <string>
#include <vector>

// Prints the medians of wall and CPU time of each, then the ratio of the wall medians
// against its target; returns that ratio. arguments[0] is the program's path.
double PrintRatioOfRunsInTurns(const std::vector<std::string>& without,
                               const std::vector<std::string>& with, const std::string& withLabel,
                               std::size_t repeats, double target);

#endif
