#include "report/run/report_inputs.h"

#include "report/budgets/budgets.h"
#include "report/config/config_discovery.h"
#include "report/console/console.h"
#include "report/output/findings.h"
#include "report/paths/paths.h"
#include "report/run/command_line.h"
#include "report/text/shown_name.h"

namespace {

// A missing baseline is a first run, but the growth limits it leaves unchecked must be said,
// or a baseline named with a typo would pass every growth limit for ever.
std::vector<std::string> UncheckedGrowthWarnings(const ReportInputs& inputs) {
    std::vector<std::string> warnings;
    const auto warn = [&](const BudgetDefinition& budget, const char* measure) {
        const std::string label =
            budget.source.file.empty() ? budget.name : budget.name + " " + measure;
        warnings.push_back("baseline " + inputs.baselineFile + " does not exist: " + label + " (" +
                           StatedAtText(budget.source) + ") is not checked");
    };
    for (const BudgetDefinition& budget : inputs.budgets) {
        if (budget.growth)
            warn(budget, "growth");
        if (budget.growthPercent)
            warn(budget, "growth-percent");
    }
    return warnings;
}

// An [[allow]] names a finding rule or a budget: a name that is neither would allow nothing
// for ever.
std::string UnknownAllowedFinding(const Config& config,
                                  const std::vector<BudgetDefinition>& budgets) {
    for (const Allow& allow : config.allows) {
        bool known = false;
        for (const FindingRule& rule : kFindingRules)
            known = known || allow.finding == rule.id;
        for (const BudgetDefinition& budget : budgets)
            known = known || allow.finding == budget.name;
        // What --budget and --max-growth are named, on the runs that give them.
        known = known || allow.finding == "total" || allow.finding == "growth";
        if (known)
            continue;
        std::string rules;
        for (const FindingRule& rule : kFindingRules)
            rules += std::string(rules.empty() ? "" : ", ") + rule.id;
        return StatedAtText(allow.source) + ": finding: unknown finding '" + allow.finding +
               "'; a finding is " + rules + " or a budget's name";
    }
    return {};
}

// How a report holds the files: "as they are", "as profile mobile holds them".
std::string HeldAs(const std::string& profile) {
    return profile.empty() ? "as they are" : "as profile " + ShownName(profile) + " holds them";
}

} // namespace

std::string BaselinePath(const std::string& reportPath, const ReportInputs& inputs) {
    return NormalisedRelative(
        PathFrom(Identity(reportPath, inputs.currentFolder), inputs.baselineFolder));
}

std::string ReadInputs(const ReportOptions& options, ReportInputs& inputs) {
    ConfigFinding finding = FindConfig(options.configFile, options.noConfig, inputs.currentFolder);
    if (!finding.error.empty())
        return finding.error;
    inputs.config = std::move(finding.config);
    const Config* config = inputs.config ? &*inputs.config : nullptr;
    // The budget file's own paths are relative to its folder: they are typed from here.
    const auto fromHere = [&](const std::string& path) {
        return PathFrom(Identity(path, config->folder), inputs.currentFolder);
    };

    inputs.paths = options.paths;
    if (inputs.paths.empty() && options.explain.empty()) {
        if (config == nullptr)
            return "PATH is required";
        for (const std::string& path : config->paths)
            inputs.paths.push_back(fromHere(path));
    }
    inputs.defaultKind = options.defaultKind;
    if (!options.kindGiven && config != nullptr && config->kind)
        inputs.defaultKind = *config->kind;

    if (!options.rulesFile.empty()) {
        const WholeFile file = ReadWholeFile(options.rulesFile);
        if (!file.ok)
            return "--rules: cannot read " + options.rulesFile + ": " + file.error;
        RulesReading reading =
            ReadRules(file.text, options.rulesFile,
                      ParentFolder(Identity(options.rulesFile, inputs.currentFolder)));
        if (!reading.error.empty())
            return reading.error;
        inputs.rules = std::move(reading.rules);
    }
    if (config != nullptr) {
        for (const Rule& rule : config->rules.Rules())
            inputs.rules.Add(rule);
    }
    if (!options.profile.empty()) {
        inputs.profile =
            config != nullptr ? ProfileNamed(config->profiles, options.profile) : nullptr;
        const std::string named = "[[profile]] named '" + ShownName(options.profile) + "'";
        if (config == nullptr)
            return "--profile: no budget file is used, so no " + named;
        if (inputs.profile == nullptr)
            return "--profile: no " + named + " in " + config->file;
    }
    inputs.budgets = CommandLineBudgets(options, inputs.currentFolder);
    if (config != nullptr)
        inputs.budgets.insert(inputs.budgets.end(), config->budgets.begin(), config->budgets.end());
    if (config != nullptr) {
        if (std::string error = UnknownAllowedFinding(*config, inputs.budgets); !error.empty())
            return error;
    }

    // The budget file's baseline is compared with once it exists; --baseline must exist.
    bool baselineMustExist = !options.baselineFile.empty();
    inputs.baselineFile = options.baselineFile;
    // A commit named on the command line is compared with instead of the budget file's
    // baseline, which is then not read.
    if (inputs.baselineFile.empty() && config != nullptr && !config->baseline.empty() &&
        options.baseRef.empty())
        inputs.baselineFile = fromHere(config->baseline);
    if (options.maxGrowth && inputs.baselineFile.empty() && options.baseRef.empty())
        return "--max-growth needs --baseline or --base, what it is measured from";
    if (options.minChange && inputs.baselineFile.empty() && options.baseRef.empty())
        return "--min-change needs --baseline or --base: it leaves out the changes they show";
    if (options.updateBaseline && inputs.baselineFile.empty())
        return "--update-baseline needs --baseline or a budget file's baseline, the file it "
               "writes";
    inputs.baselineFolder = config != nullptr ? config->folder
                            : inputs.baselineFile.empty()
                                ? inputs.currentFolder
                                : ParentFolder(Identity(inputs.baselineFile, inputs.currentFolder));
    if (!inputs.baselineFile.empty()) {
        const WholeFile file = ReadWholeFile(inputs.baselineFile);
        const std::string option = baselineMustExist ? "--baseline: " : "";
        // A baseline being made anew need not exist, nor be a report yet.
        baselineMustExist = baselineMustExist && !options.updateBaseline;
        if (!file.ok && (baselineMustExist || !file.missing))
            return option + "cannot read " + inputs.baselineFile + ": " + file.error;
        if (file.ok) {
            BaselineReading reading = ReadBaseline(file.text);
            if (!reading.error.empty() && !options.updateBaseline)
                return option + inputs.baselineFile + ": " + reading.error;
            if (reading.error.empty())
                inputs.baseline = std::move(reading.baseline);
        }
        if (inputs.baseline && !inputs.baseline->relativePaths) {
            // An older report: its paths were typed from the current folder.
            for (BaselineFile& entry : inputs.baseline->files)
                entry.path = BaselinePath(entry.path, inputs);
        }
    }
    if (!inputs.baselineFile.empty() && !inputs.baseline && !options.updateBaseline)
        inputs.warnings = UncheckedGrowthWarnings(inputs);
    if (inputs.baseline && !options.updateBaseline && inputs.baseline->profile != options.profile)
        inputs.warnings.push_back("baseline " + inputs.baselineFile + " holds the files " +
                                  HeldAs(inputs.baseline->profile) + ", this run " +
                                  HeldAs(options.profile) + ": compared as they stand");
    if (!options.explain.empty())
        return {};
    if (config != nullptr) {
        inputs.warnUnmatched = options.paths.empty();
        for (const std::string& path : inputs.paths) {
            if (RelativePath(config->folder, Identity(path, inputs.currentFolder)))
                inputs.warnUnmatched = true;
        }
    }
    RootsChecking checking = CheckRoots(inputs.paths);
    if (!checking.usageError.empty())
        return checking.usageError;
    inputs.roots = std::move(checking.roots);
    // A folder budget that no path of the report can lie in would pass in silence for ever.
    for (const FolderBudget& budget : options.folderBudgets) {
        if (!FolderIsInReport(budget.folder, inputs.paths, inputs.currentFolder))
            return "--folder-budget: " + budget.folder +
                   " neither is a PATH nor lies in one or holds one, so no file of the report "
                   "can lie in it";
        const RootsChecking folder = CheckRoots({budget.folder});
        if (!folder.usageError.empty() || !folder.roots.front().isFolder)
            return "--folder-budget: no such folder: " + budget.folder;
    }
    return {};
}

bool IsExcludedFolder(const ReportInputs& inputs, const std::string& identity,
                      std::vector<std::string>& excludedFolders) {
    if (!inputs.config || inputs.config->exclude.empty())
        return false;
    std::optional<std::string> relative = RelativePath(identity, inputs.config->folder);
    if (!relative || relative->empty())
        return false;
    for (const StatedPattern& exclude : inputs.config->exclude) {
        if (exclude.pattern.MatchesBelow(*relative) == Pattern::Below::kAll) {
            excludedFolders.push_back(std::move(*relative));
            return true;
        }
    }
    return false;
}

// Whether an exclude pattern of the budget file matches the file or folder of that identity.
bool IsExcluded(const ReportInputs& inputs, const std::string& identity) {
    if (!inputs.config || inputs.config->exclude.empty())
        return false;
    const std::optional<std::string> relative = RelativePath(identity, inputs.config->folder);
    if (!relative || relative->empty())
        return false;
    for (const StatedPattern& exclude : inputs.config->exclude) {
        if (exclude.pattern.Matches(*relative))
            return true;
    }
    return false;
}
