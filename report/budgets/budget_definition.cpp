/*
 * Decides whether a file falls under a budget, by scope, then folder, then pattern and kind.
 */
#include "report/budgets/budget_definition.h"

#include "report/paths/paths.h"

// The result is dereferenced untested, so the default pattern has to be one that compiles.
BudgetDefinition::BudgetDefinition() : path(*Pattern::Compile("**").pattern) {}

bool BudgetCounts(const BudgetDefinition& budget, std::string_view identity,
                  std::optional<Kind> kind) {
    if (budget.scope == BudgetDefinition::Scope::kEverything)
        return true;
    const std::optional<std::string> below = RelativePath(identity, budget.folder);
    // Outside the folder, or the folder itself.
    if (!below || below->empty())
        return false;
    if (budget.scope == BudgetDefinition::Scope::kFolder)
        return true;
    return (!budget.kind || kind == budget.kind) && budget.path.Matches(*below);
}

std::string StatedAtText(const SourceLine& source) {
    if (source.file.empty())
        return "command line";
    return source.file + ":" + std::to_string(source.line);
}
