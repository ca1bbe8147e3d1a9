#include "report/output/github_writer.h"

#include "report/output/command_escape.h"
#include "report/output/findings.h"

namespace {

// The escapes GitHub's runner decodes: the separators of a command's properties are
// escaped only there.
constexpr CommandEscapes<5> kGithubEscapes = {{'%', "%25", false},
                                              {'\r', "%0D", false},
                                              {'\n', "%0A", false},
                                              {':', "%3A", true},
                                              {',', "%2C", true}};

std::string Title(const Finding& finding) {
    const std::string title = RuleOf(finding.rule).title;
    switch (finding.rule) {
    case Finding::Rule::kUnreadable:
    case Finding::Rule::kNpot:
    case Finding::Rule::kDuplicate:
        return title;
    case Finding::Rule::kMaxSide:
        return title + " " + BudgetLabel(*finding.check);
    case Finding::Rule::kBudgetTotal:
    case Finding::Rule::kBudgetGrowth:
        break;
    }
    return title + ": " + BudgetLabel(*finding.check);
}

std::string Command(const Finding& finding) {
    std::string command = finding.severity == Severity::kError ? "::error " : "::warning ";
    if (!finding.path.empty()) {
        command += "file=" + GithubProperty(finding.path) + ",";
    } else if (!finding.check->source.file.empty()) {
        command += "file=" + GithubProperty(finding.sourceFile) +
                   ",line=" + std::to_string(finding.check->source.line) + ",";
    }
    return command + "title=" + GithubProperty(Title(finding)) +
           "::" + GithubData(FindingMessage(finding)) + "\n";
}

std::string More(std::size_t count, const char* what) {
    return std::to_string(count) + " more " + what + (count == 1 ? "" : "s");
}

} // namespace

std::string GithubData(std::string_view text) {
    return CommandEscaped(text, kGithubEscapes, false);
}

std::string GithubProperty(std::string_view text) {
    return CommandEscaped(text, kGithubEscapes, true);
}

void WriteGithub(const ReportData& data, TextOutput& out) {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const Finding& finding : WorstFirst(AnnotatedFindings(data))) {
        std::size_t& shown = finding.severity == Severity::kError ? errors : warnings;
        if (++shown <= kGithubAnnotationsShown)
            out.Append(Command(finding));
    }
    const std::size_t moreErrors =
        errors > kGithubAnnotationsShown ? errors - kGithubAnnotationsShown : 0;
    const std::size_t moreWarnings =
        warnings > kGithubAnnotationsShown ? warnings - kGithubAnnotationsShown : 0;
    if (moreErrors == 0 && moreWarnings == 0)
        return;
    out.Append("::notice title=" + GithubProperty("More findings") + "::" +
               GithubData(More(moreErrors, "error") + " and " + More(moreWarnings, "warning") +
                          " than GitHub shows: the report lists them all") +
               "\n");
}
