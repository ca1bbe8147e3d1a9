#ifndef TOLVANE_REPORT_GIT_GIT_COMMAND_H
#define TOLVANE_REPORT_GIT_GIT_COMMAND_H

// Asking the `git` program the user has, as they would from a shell: it knows their
// repository's setup (worktrees, alternates, partial clones, LFS) better than any copy of
// its rules could. It never takes a lock it need not, so that a report running beside the
// user's own git commands never gets in their way.

#include "report/git/program_run.h"

#include <string>
#include <vector>

struct GitAnswer {
    // Empty when git ran and exited with 0; otherwise what went wrong: that git could not be
    // run, or the first line git wrote to its standard error.
    std::string error;
    int exitCode = -1; // git's, when it ran
    std::string out;
};

// Runs `git -C folder ARGUMENTS...`, giving it `input` on its standard input and the
// variables of `environment` ("NAME=value") besides the process's own.
GitAnswer RunGit(const std::string& folder, const std::vector<std::string>& arguments,
                 const std::string& input = {}, const std::vector<std::string>& environment = {});

// `git -C folder ARGUMENTS...` started now and given its input later (see StartedProgram).
class StartedGit {
public:
    StartedGit(const std::string& folder, const std::vector<std::string>& arguments);
    GitAnswer Finish(const std::string& input);

private:
    StartedProgram m_program;
};

#endif
