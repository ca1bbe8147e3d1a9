#ifndef TOLVANE_REPORT_GIT_PROGRAM_RUN_H
#define TOLVANE_REPORT_GIT_PROGRAM_RUN_H

// Running another program found on PATH, as a shell would, and taking all it writes. Its
// standard input is given whole; its standard output and error are read while it runs, so
// that neither pipe can fill and stop it.

#include <string>
#include <vector>

struct ProgramRun {
    bool started = false;
    std::string error; // why it could not be started or waited for; empty once it ran
    int exitCode = -1; // its exit status; -1 when it was killed by a signal
    std::string out;
    std::string err;
};

// arguments: UTF-8, the program's name first; never given to a shell. environment: NAME=value
// settings added to this process's own for the program.
ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {},
                      const std::string& input = {});

#endif
