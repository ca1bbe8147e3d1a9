#include "report/config/config.h"

namespace {

struct Stated {
    const Pattern* pattern;
    unsigned line;
};

} // namespace

std::vector<std::string> UnmatchedPatterns(const Config& config,
                                           const std::vector<std::string>& paths,
                                           const std::vector<std::string>& excludedFolders) {
    std::vector<Stated> stated;
    for (const StatedPattern& exclude : config.exclude)
        stated.push_back({&exclude.pattern, exclude.line});
    for (const Rule& rule : config.rules.Rules())
        stated.push_back({&rule.pattern, rule.source.line});
    for (const BudgetDefinition& budget : config.budgets) {
        if (budget.pathStated)
            stated.push_back({&budget.path, budget.source.line});
    }
    for (const Profile& profile : config.profiles) {
        if (profile.pathStated)
            stated.push_back({&profile.path, profile.source.line});
    }
    std::vector<std::string> warnings;
    for (const Stated& entry : stated) {
        bool matched = false;
        const std::string* otherCase = nullptr;
        for (const std::string& path : paths) {
            if (entry.pattern->Matches(path)) {
                matched = true;
                break;
            }
            if (otherCase == nullptr && entry.pattern->Matches(path, true))
                otherCase = &path;
        }
        for (const std::string& folder : excludedFolders) {
            if (matched)
                break;
            matched = entry.pattern->MatchesBelow(folder) != Pattern::Below::kNone;
        }
        if (matched)
            continue;
        std::string warning = config.file + ":" + std::to_string(entry.line) + ": '" +
                              entry.pattern->Text() + "' matches no file";
        if (otherCase != nullptr)
            warning += "; with another letter case it would match " + *otherCase;
        warnings.push_back(std::move(warning));
    }
    return warnings;
}
