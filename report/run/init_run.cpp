#include "report/run/init_run.h"

#include "report/config/config_discovery.h"
#include "report/console/console.h"
#include "report/output/output_file.h"
#include "report/paths/paths.h"
#include "report/run/build_report.h"
#include "report/run/report_inputs.h"
#include "report/run/report_run.h"
#include "report/run/starter_config.h"
#include "report/text/shown_name.h"

#include <algorithm>

namespace {

void Complain(const std::string& what) {
    WriteStandardError("tolvane-report: --init: " + ShownName(what) + "\n");
}

} // namespace

int RunInit(const std::string& currentFolder) {
    // A file here or above already gives the runs here their budgets: a new one would hide it.
    const ConfigFinding found = FindConfig("", false, currentFolder);
    if (found.config) {
        Complain(found.config->file + " is already the budget file here; nothing written");
        return kExitUsageError;
    }
    if (!found.error.empty()) {
        Complain(found.error + "; nothing written");
        return kExitUsageError;
    }

    // The tree as a run with the file would read it: what git ignores is left out.
    ReportOptions options;
    options.paths = {"."};
    options.noConfig = true;
    options.quiet = true;
    ReportInputs inputs;
    inputs.currentFolder = currentFolder;
    std::vector<std::string> warnings;
    std::string error = ReadInputs(options, inputs);
    const ReportData data =
        error.empty() ? BuildReport(options, inputs, warnings, error) : ReportData{};
    if (!error.empty()) {
        Complain(error);
        return kExitUsageError;
    }

    StarterTree tree;
    std::vector<std::string> imagePaths;
    std::uint64_t unreadable = 0;
    for (const FileRow& row : data.rows) {
        if (!row.WasRead()) {
            ++unreadable;
            continue;
        }
        imagePaths.push_back(
            RelativePath(Identity(row.NamedPath(), currentFolder), currentFolder).value_or(""));
        tree.largestSide = std::max({tree.largestSide, row.info.width, row.info.height});
    }
    if (imagePaths.empty()) {
        Complain("no image in this folder or below to set budgets by; nothing written");
        return kExitUsageError;
    }
    tree.paths = StarterPathsOf(imagePaths);
    tree.images = imagePaths.size();
    tree.kilobytes = data.totals.all.kilobytes;
    if (!tree.paths.unwritable.empty())
        Complain("warning: the folder " + tree.paths.unwritable +
                 " has a name that is not UTF-8, which TOML cannot hold: paths is \".\"");
    if (unreadable > 0)
        Complain("warning: " +
                 (unreadable == 1 ? std::string("1 file") : std::to_string(unreadable) + " files") +
                 " could not be read; a run names " + (unreadable == 1 ? "it" : "them") +
                 " and exits 3 until " + (unreadable == 1 ? "it can" : "they can"));

    if (const std::optional<std::string> failed =
            WriteWholeFile(kConfigFileName, StarterConfigText(tree))) {
        Complain(std::string("cannot write ") + kConfigFileName + ": " + *failed);
        return kExitUnreadable;
    }
    return kExitSuccess;
}
