#ifndef TOLVANE_REPORT_GIT_PROGRAM_RUN_H
#define TOLVANE_REPORT_GIT_PROGRAM_RUN_H

// Running another program found on PATH, as a shell would, and taking all it writes. Its
// standard input is given whole; its standard output and error are read while it runs, so
// that neither pipe can fill and stop it.

#include <memory>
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

// A program started now and given its input later, so that its start overlaps other work.
// It is finished by the thread that started it, once; one never finished is given no input
// and waited for. On Windows it starts when it is finished.
class StartedProgram {
public:
    explicit StartedProgram(std::vector<std::string> arguments,
                            std::vector<std::string> environment = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    ProgramRun Finish(const std::string& input);

private:
    struct Running;
    std::unique_ptr<Running> m_running;
};

#endif
