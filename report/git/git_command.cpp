#include "report/git/git_command.h"

#include "report/git/program_run.h"

#include <utility>

namespace {

std::vector<std::string> Command(const std::string& folder,
                                 const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {"git", "-C", folder};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

std::vector<std::string> Variables(const std::vector<std::string>& environment) {
    // No prompt for credentials, no index refreshed behind the user's back.
    std::vector<std::string> variables = {"GIT_OPTIONAL_LOCKS=0", "GIT_TERMINAL_PROMPT=0"};
    variables.insert(variables.end(), environment.begin(), environment.end());
    return variables;
}

GitAnswer AnswerOf(ProgramRun run) {
    GitAnswer answer;
    if (!run.started) {
        answer.error = "cannot run git: " + run.error;
        return answer;
    }
    answer.exitCode = run.exitCode;
    answer.out = std::move(run.out);
    if (!run.error.empty()) {
        answer.error = "git did not finish: " + run.error;
    } else if (run.exitCode != 0) {
        std::string first = run.err.substr(0, run.err.find('\n'));
        if (!first.empty() && first.back() == '\r')
            first.pop_back();
        answer.error =
            first.empty() ? "git exited with status " + std::to_string(run.exitCode) : first;
    }
    return answer;
}

} // namespace

GitAnswer RunGit(const std::string& folder, const std::vector<std::string>& arguments,
                 const std::string& input, const std::vector<std::string>& environment) {
    return AnswerOf(RunProgram(Command(folder, arguments), Variables(environment), input));
}

StartedGit::StartedGit(const std::string& folder, const std::vector<std::string>& arguments)
    : m_program(Command(folder, arguments), Variables({})) {}

GitAnswer StartedGit::Finish(const std::string& input) {
    return AnswerOf(m_program.Finish(input));
}
