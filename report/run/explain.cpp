#include "report/run/explain.h"

#include "imagesize/image_file.h"
#include "report/budgets/budgets.h"
#include "report/ignore/work_tree_ignores.h"
#include "report/paths/paths.h"
#include "report/text/shown_name.h"
#include "report/walk/walk.h"

#include <vector>

namespace {

// Names and patterns come from files and the command line: each line is kept one line.
void AddLine(std::string& text, const std::string& line) {
    text += ShownName(line);
    text += '\n';
}

std::string Where(const SourceLine& source) {
    return source.file + ":" + std::to_string(source.line);
}

// A pattern a file does not match, and what it states.
struct Candidate {
    const Pattern* pattern;
    std::string folder; // the identity of the stating file's folder
    std::string what;   // "rule (sprite) at kinds.rules:3"
};

// Why the pattern just missed the file, or "" when it is not near.
std::string NearMiss(const Candidate& candidate, std::string_view identity) {
    const std::optional<std::string> relative = RelativePath(identity, candidate.folder);
    if (!relative || relative->empty())
        return {};
    if (candidate.pattern->Matches(*relative, true))
        return "matches '" + *relative + "' with another letter case";
    const std::size_t slash = relative->find('/');
    if (slash != std::string::npos && candidate.pattern->Matches(relative->substr(slash + 1)))
        return "matches '" + relative->substr(slash + 1) + "', the path one folder down, not '" +
               *relative + "'";
    const std::string folder = ParentFolder(candidate.folder);
    if (folder != candidate.folder) {
        const std::string oneUp = *RelativePath(identity, folder);
        if (candidate.pattern->Matches(oneUp))
            return "matches '" + oneUp + "', the path one folder up, not '" + *relative + "'";
    }
    return {};
}

// The line of git's ignore files that ignores the path, or that takes it back, in the work
// tree it lies in.
void ExplainGitIgnores(const std::string& path, const std::string& identity,
                       const ExplainContext& context, std::string& text) {
    const RootsChecking checked = CheckRoots({path});
    const bool isFolder = checked.usageError.empty() && checked.roots.front().isFolder;
    const std::optional<WorkTree> tree = FindWorkTree(isFolder ? identity : ParentFolder(identity));
    if (!tree)
        return;
    const std::optional<std::string> below = RelativePath(identity, tree->top);
    if (!below || below->empty())
        return;
    const WorkTreeIgnores ignores(*tree, GitEnvironment::OfProcess());
    const auto where = [&](const IgnoreSource& source) {
        return (source.global ? source.file : PathFrom(source.file, context.currentFolder)) + ":" +
               std::to_string(source.line) + ": " + source.pattern;
    };
    if (const std::optional<IgnoreSource> by = ignores.IgnoredBy(*below, isFolder)) {
        AddLine(text, "  ignored by git: " + where(*by) +
                          " (read only when named as a PATH; --no-ignore reads it)");
        return;
    }
    const std::optional<IgnoreSource> last = ignores.LastMatch(*below, isFolder);
    if (last && last->negated)
        AddLine(text, "  not ignored by git: taken back by " + where(*last));
}

// What [checks] npot says of the file, read for its size.
void ExplainNpot(const std::string& path, Kind kind, const CheckSetting& npot, std::string& text) {
    const std::string check = "[checks] npot at " + Where(npot.source);
    if (kind == Kind::kSprite) {
        AddLine(text, "  not checked by " + check + ": sprites are not");
        return;
    }
    const RootsChecking checked = CheckRoots({path});
    if (!checked.usageError.empty() || checked.roots.front().isFolder)
        return;
    const ImageFileResult read = ReadImageFile(checked.roots.front().native);
    if (!read.image.ok)
        return;
    const ImageInfo& info = read.image.info;
    const std::string sides =
        std::to_string(info.width) + " x " + std::to_string(info.height) + " px";
    if (HasPowerOfTwoSides(info))
        AddLine(text, "  passes " + check + ": " + sides + ", powers of two");
    else
        AddLine(text, "  not a power of two: " + sides + ", found by " + check + " (" +
                          SeverityName(npot.severity) + ")");
}

} // namespace

std::string Explain(const std::string& path, const ExplainContext& context) {
    const std::string identity = Identity(path, context.currentFolder);
    std::string text;
    AddLine(text, path);
    if (context.gitIgnores)
        ExplainGitIgnores(path, identity, context, text);
    std::vector<Candidate> missed;

    const Config* config = context.config;
    if (config != nullptr) {
        const std::optional<std::string> relative = RelativePath(identity, config->folder);
        if (!relative || relative->empty()) {
            AddLine(text,
                    "  outside the folder of " + config->file + ": none of its patterns applies");
        } else {
            AddLine(text, "  path from " + config->file + ": " + *relative);
            for (const StatedPattern& exclude : config->exclude) {
                // An excluded file has no kind and no budget counts it: that is all to say.
                if (exclude.pattern.Matches(*relative)) {
                    AddLine(text, "  excluded by " + config->file + ":" +
                                      std::to_string(exclude.line) + " '" + exclude.pattern.Text() +
                                      "': never opened, never counted");
                    return text;
                }
                missed.push_back(
                    {&exclude.pattern, config->folder,
                     "exclude at " + config->file + ":" + std::to_string(exclude.line)});
            }
        }
    }

    Kind kind = context.defaultKind;
    const Rule* chosen = context.rules.RuleFor(identity);
    if (chosen != nullptr) {
        kind = chosen->kind;
        AddLine(text, "  kind: " + std::string(KindName(kind)) + ", by the rule at " +
                          Where(chosen->source) + " '" + chosen->pattern.Text() + "'");
    } else {
        AddLine(text, "  kind: " + std::string(KindName(kind)) + ", " + context.defaultKindFrom +
                          ", as no rule matches");
    }
    for (const Rule& rule : context.rules.Rules()) {
        if (&rule == chosen)
            break;
        missed.push_back(
            {&rule.pattern, rule.folder,
             "rule (" + std::string(KindName(rule.kind)) + ") at " + Where(rule.source)});
    }

    for (const Profile& profile : config != nullptr ? config->profiles : std::vector<Profile>{}) {
        const std::string name = "profile " + profile.name + " at " + Where(profile.source);
        if (ProfileCaps(profile, identity))
            AddLine(text, "  capped by " + name + ": halved until no side is longer than " +
                              std::to_string(profile.maxSide) + " px");
        else
            missed.push_back({&profile.path, profile.folder, name});
    }

    if (config != nullptr && config->checks.npot)
        ExplainNpot(path, kind, *config->checks.npot, text);

    std::vector<std::string> counted;
    for (const BudgetDefinition& budget : context.budgets) {
        const bool commandLine = budget.source.file.empty();
        const std::string name =
            commandLine
                ? (budget.scope == BudgetDefinition::Scope::kFolder ? "folder " : "") +
                      budget.name + " (command line)"
                : budget.name + " at " + Where(budget.source) +
                      (budget.profile.empty() ? ""
                                              : ", on profile " + budget.profile + "'s figures");
        if (BudgetCounts(budget, identity, kind)) {
            counted.push_back(name);
            continue;
        }
        if (budget.scope != BudgetDefinition::Scope::kPattern)
            continue;
        const std::optional<std::string> relative = RelativePath(identity, budget.folder);
        if (relative && !relative->empty() && budget.path.Matches(*relative) && budget.kind)
            AddLine(text, "  not counted by " + name + ": it counts " +
                              std::string(KindName(*budget.kind)) + " files only");
        else
            missed.push_back({&budget.path, budget.folder, "budget " + name});
    }
    for (const std::string& budget : counted)
        AddLine(text, "  counted by " + budget);
    if (counted.empty())
        AddLine(text, "  counted by no budget");
    for (const Candidate& candidate : missed) {
        const std::string why = NearMiss(candidate, identity);
        if (!why.empty())
            AddLine(text, "  just missed " + candidate.what + " '" + candidate.pattern->Text() +
                              "': " + why);
    }
    return text;
}
