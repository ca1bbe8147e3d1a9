#ifndef TOLVANE_REPORT_RUN_STARTER_CONFIG_H
#define TOLVANE_REPORT_RUN_STARTER_CONFIG_H

// The budget file --init writes for the tree it is run in: the folders that hold images,
// and budgets just above what they hold today, so that the next run passes and later
// growth is caught. Pure: the tree is read by the caller.

#include <cstdint>
#include <string>
#include <vector>

struct StarterPaths {
    std::vector<std::string> paths; // each a TOML string, sorted; "." for the whole tree
    std::string unwritable;         // a folder no TOML string can name, read through "."
};

// The paths from those of the images read, relative to the tree's top with '/': the
// top-level folders that hold them, or "." when an image lies at the top itself or a
// folder's name is not UTF-8.
StarterPaths StarterPathsOf(const std::vector<std::string>& imagePaths);

// The total budget in MiB: today's total and a tenth more, rounded up to a whole MiB.
std::uint64_t StarterTotalMiB(double kilobytes);

// The max-side budget: the largest side, rounded up to a power of two.
std::uint64_t StarterMaxSide(std::uint64_t largestSide);

struct StarterTree {
    StarterPaths paths;
    std::uint64_t images = 0;
    double kilobytes = 0;
    std::uint64_t largestSide = 0;
};

// The text of the budget file.
std::string StarterConfigText(const StarterTree& tree);

#endif
