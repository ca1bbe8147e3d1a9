#ifndef TOLVANE_REPORT_OPTIONS_H
#define TOLVANE_REPORT_OPTIONS_H

// What one run of the report is asked to do, as read from its command line.

#include "report/rows/kind.h"
#include "report/output/output_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class SortOrder { kPath, kSize };

struct FolderBudget {
    std::string folder; // as typed, in the form of the report's paths
    double kilobytes;
    std::string written; // the SIZE as the verdicts repeat it
};

// A limit of the command line and its text as the verdicts repeat it.
template <typename Value> struct TypedLimit {
    Value value;
    std::string written;
};

// A file named by -o, written besides standard output, which has the format of -f.
struct OutputFile {
    std::string path; // UTF-8, as typed
    OutputFormat format;
};

struct ReportOptions {
    std::vector<std::string> paths; // UTF-8, as typed; empty: the budget file's paths
    Kind defaultKind = Kind::kTexture;
    bool kindGiven = false; // --kind was given: it overrides the budget file's kind
    std::string rulesFile;  // empty: no rules
    OutputFormat format = OutputFormat::kTable;
    std::vector<OutputFile> outputFiles;
    std::optional<TypedLimit<double>> budget; // kilobytes
    std::vector<FolderBudget> folderBudgets;
    std::optional<TypedLimit<std::uint64_t>> maxSide; // pixels
    std::string baselineFile;                         // empty: no baseline
    std::string baseRef;    // --base or --base-exact: the baseline is that commit's files
    bool baseExact = false; // REF itself rather than its merge-base with HEAD
    std::optional<TypedLimit<double>> maxGrowth; // kilobytes
    std::string commentKey;                      // --comment-key; empty: none
    std::optional<TypedLimit<double>> minChange; // kilobytes
    SortOrder sort = SortOrder::kPath;
    unsigned jobs = 0; // 0: one per processor
    bool quiet = false;
    std::string configFile; // --config; empty: the nearest tolvane.toml
    bool noConfig = false;
    bool updateBaseline = false; // write the JSON report to the baseline file
    std::string explain;         // --explain PATH: explain that file instead of a report
    bool noIgnore = false;       // --no-ignore: read what git ignores too
    bool init = false;           // --init: write a starter budget file instead of a report
    std::optional<std::uint64_t> whatIfMaxSide; // --what-if max-side=N
    bool duplicates = false; // --duplicates: group the files whose bytes are identical
    std::string profile;     // --profile NAME: the files as that [[profile]] holds them
};

#endif
