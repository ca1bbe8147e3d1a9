#ifndef TOLVANE_REPORT_CONFIG_CONFIG_H
#define TOLVANE_REPORT_CONFIG_CONFIG_H

// The budget file, tolvane.toml: what a team commits beside its art so that every run,
// on every machine, reads the same paths with the same kinds against the same budgets.

#include "report/config/checks.h"
#include "report/rows/kind.h"
#include "report/patterns/pattern.h"
#include "report/rows/profile.h"
#include "report/rows/rules.h"
#include "report/budgets/budget_definition.h"
#include "report/rows/source_line.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The name discovery looks for.
constexpr const char* kConfigFileName = "tolvane.toml";

struct StatedPattern {
    Pattern pattern;
    unsigned line = 0;
};

struct Config {
    std::string file;   // as the report names it
    std::string folder; // the identity of its folder: patterns and paths are relative to it
    bool root = false;
    std::vector<std::string> paths; // as written, relative to the folder; default "."
    std::optional<Kind> kind;
    std::vector<StatedPattern> exclude;
    std::string baseline; // as written, relative to the folder; empty: none
    RuleSet rules;
    std::vector<BudgetDefinition> budgets; // its [[budget]] entries, in order
    Checks checks;                         // its [checks]
    // Its [[allow]] entries, in order; their findings are told from other names once the
    // budgets are known (ReadInputs).
    std::vector<Allow> allows;
    std::vector<Profile> profiles; // its [[profile]] entries, in order
};

struct ConfigReading {
    std::optional<Config> config;
    std::string error; // "FILE:LINE: what is wrong"; empty when it was read
};

// The warnings for the budget file's patterns (exclude, [[rule]], [[budget]] and
// [[profile]] paths) that
// match none of the paths (relative to its folder, with '/'), each naming a path it would
// match with another letter case, if any: "tolvane.toml:12: 'assets/UI/**' matches no
// file". For a run that reads all the budget file covers. A folder an exclude pattern kept
// the walk out of (in excludedFolders, as paths are) matches each pattern that matches it
// or may match a path below it: what lies there is not known.
std::vector<std::string> UnmatchedPatterns(const Config& config,
                                           const std::vector<std::string>& paths,
                                           const std::vector<std::string>& excludedFolders = {});

// Reads the text of a budget file: fileName names it in errors and sources, folder is the
// identity of the folder it lies in.
ConfigReading ReadConfig(std::string_view text, const std::string& fileName,
                         const std::string& folder);

#endif
