#ifndef TOLVANE_TESTS_REPORT_PROGRAM_RUN_H
#define TOLVANE_TESTS_REPORT_PROGRAM_RUN_H

// Running tolvane-report as a user's shell would, and collecting what it writes.

#include <string>
#include <vector>

struct ProgramResult {
    int exitCode = -1;
    std::string out; // standard output, byte for byte
    std::string err; // standard error
};

// Runs the report under test with the UTF-8 arguments, in the working folder given.
ProgramResult RunReport(const std::vector<std::string>& arguments, const std::string& folder);

// Sets or, with no value, removes a variable of this process's environment, which the
// programs it runs inherit.
void SetEnvironment(const char* name, const char* value);

#endif
