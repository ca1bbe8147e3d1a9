// tolvane-report on POSIX systems: the arguments are the bytes typed, taken as UTF-8.

#include "report/run/report_run.h"

int main(int argc, char** argv) {
    return RunReport(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
