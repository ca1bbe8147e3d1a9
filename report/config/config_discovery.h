#ifndef TOLVANE_REPORT_CONFIG_CONFIG_DISCOVERY_H
#define TOLVANE_REPORT_CONFIG_CONFIG_DISCOVERY_H

// Which budget file a run uses: the one named by --config, none with --no-config, else the
// nearest tolvane.toml in the current folder or its parents. Only that one file is read,
// never merged with one further up, so every budget file is the root of its settings;
// `root = true` may say so, as in .editorconfig, and the search never goes past it anyway.

#include "report/config/config.h"

#include <optional>
#include <string>

struct ConfigFinding {
    std::optional<Config> config; // nothing when no file is used
    std::string error;            // a usage error: the file cannot be read or is malformed
};

// explicitFile: --config's FILE, or empty; currentFolder: the current folder's identity.
ConfigFinding FindConfig(const std::string& explicitFile, bool noConfig,
                         const std::string& currentFolder);

#endif
