#ifndef TOLVANE_BENCH_REPORT_CHILD_PROCESS_H
#define TOLVANE_BENCH_REPORT_CHILD_PROCESS_H

// Running a program as a child, its output thrown away, and measuring it from outside: the
// wall time from start to exit and the largest resident memory it had.

#include <string>
#include <vector>

struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of the child and its threads
    long maxResidentKiB = 0;
    int exitCode = -1;
};

// arguments[0] is the program's path.
ChildRun RunChild(const std::vector<std::string>& arguments);

#endif
