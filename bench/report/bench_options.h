#ifndef TOLVANE_BENCH_REPORT_BENCH_OPTIONS_H
#define TOLVANE_BENCH_REPORT_BENCH_OPTIONS_H

// The few options a benchmark takes: "--files 20000", "--branch".

#include <cstddef>

bool HasOption(int argc, char** argv, const char* name);

// The number after the option, or fallback when it is not given.
std::size_t OptionValue(int argc, char** argv, const char* name, std::size_t fallback);

#endif
