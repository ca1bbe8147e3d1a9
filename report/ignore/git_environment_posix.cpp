#include "report/ignore/git_environment.h"

#include <cstdlib>

namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

} // namespace

GitEnvironment GitEnvironment::OfProcess() {
    return {Variable("HOME"), Variable("XDG_CONFIG_HOME"), Variable("GIT_CONFIG_GLOBAL")};
}
