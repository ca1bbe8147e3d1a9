#include "report/run/starter_config.h"

#include "report/config/toml_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

std::string OneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

} // namespace

StarterPaths StarterPathsOf(const std::vector<std::string>& imagePaths) {
    std::set<std::string> folders; // sorted by their bytes, as the report sorts paths
    bool atTop = false;
    for (const std::string& path : imagePaths) {
        const std::size_t slash = path.find('/');
        if (slash == std::string::npos)
            atTop = true;
        else
            folders.insert(path.substr(0, slash));
    }
    StarterPaths starter;
    for (const std::string& folder : folders) {
        if (std::optional<std::string> quoted = TomlString(folder)) {
            starter.paths.push_back(std::move(*quoted));
        } else {
            starter.unwritable = folder;
            break;
        }
    }
    if (atTop || !starter.unwritable.empty() || starter.paths.empty())
        starter.paths = {"\".\""};
    return starter;
}

std::uint64_t StarterTotalMiB(double kilobytes) {
    const double mebibytes = std::ceil(kilobytes * 1.1 / 1024.0);
    return std::max<std::uint64_t>(1, static_cast<std::uint64_t>(mebibytes));
}

std::uint64_t StarterMaxSide(std::uint64_t largestSide) {
    std::uint64_t side = 1;
    while (side < largestSide && side < (std::uint64_t{1} << 62))
        side *= 2;
    return std::max(side, largestSide);
}

std::string StarterConfigText(const StarterTree& tree) {
    std::string paths;
    for (const std::string& path : tree.paths.paths)
        paths += (paths.empty() ? "" : ", ") + path;
    const std::string totalMiB = std::to_string(StarterTotalMiB(tree.kilobytes));
    return "# The budgets of tolvane-report, which reads this file in this folder and below;\n"
           "# tolvane-report --help tells every key. Written by tolvane-report --init from the " +
           std::to_string(tree.images) +
           " images\n# found here: " + OneDecimal(tree.kilobytes / 1024.0) +
           " MiB in all, the largest side " + std::to_string(tree.largestSide) +
           " px.\n"
           "\n"
           "# The folders read when no PATH is given, relative to this file.\n"
           "paths = [" +
           paths +
           "]\n"
           "\n"
           "# Files never opened nor counted, such as the sources of the images:\n"
           "# exclude = [\"**/_source/**\"]\n"
           "\n"
           "# The kind of a file no rule matches: texture, sprite, old-model or new-model.\n"
           "kind = \"texture\"\n"
           "\n"
           "# The first rule whose pattern (.gitignore's syntax) matches a file gives its kind:\n"
           "# [[rule]]\n"
           "# path = \"ui/**\"\n"
           "# kind = \"sprite\"\n"
           "\n"
           "# Limits of today's tree with some room: a run exits 1 when one is exceeded.\n"
           "[[budget]]\n"
           "name = \"all images\"\n"
           "total = \"" +
           totalMiB + " MiB\"\n" +
           "max-side = " + std::to_string(StarterMaxSide(tree.largestSide)) +
           "\n"
           "# Growth since the baseline, once there is one:\n"
           "# growth = \"1 MiB\"\n"
           "\n"
           "# A budget of the files of one folder or kind:\n"
           "# [[budget]]\n"
           "# name = \"UI\"\n"
           "# path = \"ui/**\"\n"
           "# kind = \"sprite\"\n"
           "# total = \"8 MiB\"\n"
           "\n"
           "# The JSON report of an earlier run to compare with, written by --update-baseline;\n"
           "# in a git work tree, --base main compares with a commit's files instead:\n"
           "# baseline = \"tolvane-baseline.json\"\n";
}
