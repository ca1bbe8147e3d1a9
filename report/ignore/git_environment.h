#ifndef TOLVANE_REPORT_IGNORE_GIT_ENVIRONMENT_H
#define TOLVANE_REPORT_IGNORE_GIT_ENVIRONMENT_H

// The environment variables that say where git finds a user's own config and ignore files.

#include <optional>
#include <string>

struct GitEnvironment {
    std::optional<std::string> home;          // HOME; on Windows USERPROFILE when HOME is unset
    std::optional<std::string> xdgConfigHome; // XDG_CONFIG_HOME
    std::optional<std::string> configGlobal;  // GIT_CONFIG_GLOBAL: instead of the user's files

    // This process's, in UTF-8.
    static GitEnvironment OfProcess();
};

#endif
