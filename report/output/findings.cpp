#include "report/output/findings.h"

#include "report/output/ci_paths.h"
#include "report/paths/paths.h"
#include "report/text/number_format.h"

#include <algorithm>
#include <unordered_map>

const FindingRule kFindingRules[6] = {
    {Finding::Rule::kBudgetTotal, "budget/total", "Image memory budget exceeded",
     "The estimated memory of the images a budget counts is over its limit."},
    {Finding::Rule::kBudgetGrowth, "budget/growth", "Image memory budget exceeded",
     "The estimated memory grew more since the baseline than the budget allows."},
    {Finding::Rule::kMaxSide, "max-side", "Image over",
     "An image's width or height is over the budget's max-side."},
    {Finding::Rule::kUnreadable, "unreadable", "Unreadable image",
     "An image or a folder could not be read, so its memory is not counted."},
    {Finding::Rule::kNpot, "check/npot", "Image not a power of two",
     "An image of a kind other than sprite has a width or height that is not a power of two."},
    {Finding::Rule::kDuplicate, "check/duplicate", "Duplicate image",
     "Files whose bytes are identical, each copy counted again in memory."},
};

const FindingRule& RuleOf(Finding::Rule rule) {
    for (const FindingRule& entry : kFindingRules) {
        if (entry.rule == rule)
            return entry;
    }
    return kFindingRules[0];
}

const char* RuleId(Finding::Rule rule) {
    return RuleOf(rule).id;
}

Finding::Rule RuleOfBudget(const BudgetCheck& check) {
    switch (check.measure) {
    case BudgetCheck::Measure::kGrowth:
        return Finding::Rule::kBudgetGrowth;
    case BudgetCheck::Measure::kMaxSide:
        return Finding::Rule::kMaxSide;
    case BudgetCheck::Measure::kTotal:
    case BudgetCheck::Measure::kFolder:
        break;
    }
    return Finding::Rule::kBudgetTotal;
}

namespace {

// The report paths of a finding's files: none for a budget's total or growth.
std::vector<std::string_view> FilesOf(const Finding& finding) {
    if (finding.group != nullptr)
        return {finding.group->paths.begin(), finding.group->paths.end()};
    if (finding.reportPath.empty())
        return {};
    return {finding.reportPath};
}

bool Allows(const ReportData& data, const Allow& allow, const Finding& finding,
            const std::vector<std::string_view>& files) {
    if (allow.finding != RuleId(finding.rule) &&
        (finding.check == nullptr ||
         ShownBudgetName(allow.finding, finding.check->profile) != finding.check->name))
        return false;
    if (!allow.path)
        return true;
    for (const std::string_view file : files) {
        const std::optional<std::string> relative =
            RelativePath(Identity(file, data.currentFolder), allow.folder);
        if (relative && !relative->empty() && allow.path->Matches(*relative))
            return true;
    }
    return false;
}

} // namespace

std::vector<Finding> FindingsOf(const ReportData& data) {
    std::unordered_map<std::string_view, double> estimates;
    for (const FileRow& row : data.rows) {
        if (row.WasRead())
            estimates.emplace(row.path, row.kilobytes);
    }
    std::vector<Finding> findings;
    for (const BudgetCheck& check : data.budgets) {
        if (!check.over)
            continue;
        Finding finding;
        finding.rule = RuleOfBudget(check);
        finding.severity = check.severity;
        finding.check = &check;
        finding.sourceFile = CiPath(data, check.source.file);
        if (finding.rule != Finding::Rule::kMaxSide) {
            finding.weight = check.value - check.limit;
            findings.push_back(finding);
            continue;
        }
        for (const FileOverSide& file : check.filesOverSide) {
            finding.path = CiPath(data, file.path);
            finding.side = file.side;
            const auto estimate = estimates.find(file.path);
            finding.weight = estimate == estimates.end() ? 0 : estimate->second;
            finding.reportPath = file.path;
            findings.push_back(finding);
        }
    }
    if (data.checks.npot) {
        std::vector<const FileRow*> npot;
        for (const FileRow& row : data.rows) {
            if (row.WasRead() && row.kind != Kind::kSprite && !HasPowerOfTwoSides(row.info))
                npot.push_back(&row);
        }
        std::sort(npot.begin(), npot.end(),
                  [](const FileRow* a, const FileRow* b) { return a->path < b->path; });
        for (const FileRow* row : npot) {
            Finding finding;
            finding.rule = Finding::Rule::kNpot;
            finding.severity = data.checks.npot->severity;
            finding.sourceFile = CiPath(data, data.checks.npot->source.file);
            finding.path = CiPath(data, row->path);
            finding.row = row;
            finding.weight = row->kilobytes;
            finding.reportPath = row->path;
            findings.push_back(finding);
        }
    }
    if (data.checks.duplicates && data.duplicates) {
        for (const DuplicateGroup& group : *data.duplicates) {
            Finding finding;
            finding.rule = Finding::Rule::kDuplicate;
            finding.severity = data.checks.duplicates->severity;
            finding.sourceFile = CiPath(data, data.checks.duplicates->source.file);
            finding.path = CiPath(data, group.paths.front());
            for (std::size_t i = 1; i < group.paths.size(); ++i)
                finding.copies.push_back(CiPath(data, group.paths[i]));
            finding.group = &group;
            finding.weight = group.kilobytesWasted;
            findings.push_back(finding);
        }
    }
    std::vector<const FileRow*> unreadable;
    for (const FileRow& row : data.rows) {
        if (!row.WasRead())
            unreadable.push_back(&row);
    }
    std::sort(unreadable.begin(), unreadable.end(),
              [](const FileRow* a, const FileRow* b) { return a->path < b->path; });
    for (const FileRow* row : unreadable) {
        Finding finding;
        finding.rule = Finding::Rule::kUnreadable;
        finding.severity = Severity::kWarning;
        finding.path = CiPath(data, row->path);
        finding.reason = row->error;
        finding.reportPath = row->path;
        findings.push_back(finding);
    }
    for (std::size_t i = 0; i < findings.size() && !data.allows.empty(); ++i) {
        const std::vector<std::string_view> paths = FilesOf(findings[i]);
        for (const Allow& allow : data.allows) {
            if (Allows(data, allow, findings[i], paths)) {
                findings[i].allowedBy = &allow;
                break;
            }
        }
    }
    return findings;
}

std::vector<Finding> AnnotatedFindings(const ReportData& data) {
    std::vector<Finding> findings = FindingsOf(data);
    findings.erase(std::remove_if(findings.begin(), findings.end(),
                                  [](const Finding& finding) { return finding.allowedBy; }),
                   findings.end());
    return findings;
}

bool WhollyAllowed(const std::vector<Finding>& findings, const BudgetCheck& check) {
    bool any = false;
    for (const Finding& finding : findings) {
        if (finding.check != &check)
            continue;
        if (finding.allowedBy == nullptr)
            return false;
        any = true;
    }
    return any;
}

bool FailsTheRun(const std::vector<Finding>& findings) {
    for (const Finding& finding : findings) {
        if (finding.severity == Severity::kError && finding.rule != Finding::Rule::kUnreadable &&
            finding.allowedBy == nullptr)
            return true;
    }
    return false;
}

std::vector<Finding> WorstFirst(std::vector<Finding> findings) {
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
        if (a.severity != b.severity)
            return a.severity == Severity::kError;
        return a.weight > b.weight;
    });
    return findings;
}

std::string FindingMessage(const Finding& finding) {
    switch (finding.rule) {
    case Finding::Rule::kUnreadable:
        return finding.path + ": " + finding.reason;
    case Finding::Rule::kMaxSide:
        return finding.path + ": " + std::to_string(finding.side) + " px > " +
               std::to_string(finding.check->limitPixels) + " px (" + BudgetLabel(*finding.check) +
               ")";
    case Finding::Rule::kNpot:
        return finding.path + ": " + std::to_string(finding.row->info.width) + " x " +
               std::to_string(finding.row->info.height) + " px, not a power of two ([checks] npot)";
    case Finding::Rule::kDuplicate: {
        std::string message = finding.path + ": " + std::to_string(finding.copies.size() + 1) +
                              " identical files, " + ReadableSize(finding.weight) +
                              " wasted; the others: ";
        for (std::size_t i = 0; i < finding.copies.size(); ++i)
            message += (i == 0 ? "" : ", ") + finding.copies[i];
        return message;
    }
    case Finding::Rule::kBudgetTotal:
    case Finding::Rule::kBudgetGrowth:
        break;
    }
    const BudgetCheck& check = *finding.check;
    return BudgetLabel(check) + ": " + ValueText(check) + " > " + LimitText(check) + ", " +
           ReadableSize(check.value - check.limit) + " over";
}

FindingPlace PlaceOf(const Finding& finding) {
    if (!finding.path.empty())
        return {finding.path, 0};
    if (finding.check != nullptr && !finding.check->source.file.empty())
        return {finding.sourceFile, finding.check->source.line};
    return {};
}

FindingPlace FilePlaceOf(const ReportData& data, const Finding& finding) {
    FindingPlace place = PlaceOf(finding);
    if (!place.path.empty() || finding.check == nullptr)
        return place;
    if (!finding.check->largestPath.empty())
        place.path = CiPath(data, finding.check->largestPath);
    else if (!data.rows.empty())
        place.path = CiPath(data, data.rows.front().path);
    return place;
}
