#include "report/output/junit_writer.h"

#include "report/output/ci_paths.h"
#include "report/output/findings.h"
#include "report/text/shown_name.h"

#include <set>

namespace {

struct TestCase {
    std::string className;
    std::string name;
    enum class Outcome { kPassed, kFailed, kSkipped, kError } outcome = Outcome::kPassed;
    std::string type; // the rule
    std::string message;
};

TestCase::Outcome OutcomeOf(Severity severity) {
    return severity == Severity::kError ? TestCase::Outcome::kFailed : TestCase::Outcome::kSkipped;
}

std::string BudgetCaseName(const ReportData& data, const BudgetCheck& check) {
    std::string name = BudgetLabel(check);
    if (!check.source.file.empty())
        name +=
            " (" + CiPath(data, check.source.file) + ":" + std::to_string(check.source.line) + ")";
    return name;
}

std::vector<TestCase> CasesOf(const ReportData& data) {
    std::vector<TestCase> cases;
    const std::vector<Finding> findings = FindingsOf(data);
    for (const BudgetCheck& check : data.budgets) {
        TestCase test;
        test.className = "budget";
        test.name = BudgetCaseName(data, check);
        // A budget whose every finding is allowed passes, as the run does.
        if (check.over && !WhollyAllowed(findings, check)) {
            test.outcome = OutcomeOf(check.severity);
            test.type = RuleId(RuleOfBudget(check));
            test.message = BudgetLabel(check) + ": " + ValueText(check) + " > " + LimitText(check);
        }
        cases.push_back(test);
    }
    for (const Finding& finding : findings) {
        if (finding.rule == Finding::Rule::kBudgetTotal ||
            finding.rule == Finding::Rule::kBudgetGrowth || finding.allowedBy != nullptr)
            continue;
        TestCase test;
        test.type = RuleId(finding.rule);
        test.message = FindingMessage(finding);
        test.name = finding.path;
        if (finding.rule == Finding::Rule::kMaxSide) {
            test.className = "max-side";
            test.name += " (" + BudgetCaseName(data, *finding.check) + ")";
            test.outcome = OutcomeOf(finding.severity);
        } else if (finding.rule == Finding::Rule::kUnreadable) {
            test.className = "unreadable";
            test.outcome = TestCase::Outcome::kError;
        } else {
            test.className = test.type;
            test.outcome = OutcomeOf(finding.severity);
        }
        cases.push_back(test);
    }
    // Two budgets may share a name; a second one is told apart by its number.
    std::set<std::string> names;
    for (TestCase& test : cases) {
        const std::string name = test.name;
        for (int n = 2; !names.insert(test.className + "\n" + test.name).second; ++n)
            test.name = name + " #" + std::to_string(n);
    }
    return cases;
}

} // namespace

std::string XmlText(std::string_view text) {
    std::string escaped;
    const std::string valid = ShownName(text);
    for (std::size_t i = 0; i < valid.size(); ++i) {
        const char c = valid[i];
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            if (byte == 0xEF && i + 2 < valid.size() && valid[i + 1] == '\xBF' &&
                (valid[i + 2] == '\xBE' || valid[i + 2] == '\xBF')) {
                // U+FFFE and U+FFFF are no XML characters.
                escaped += "\xEF\xBF\xBD";
                i += 2;
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

void WriteJunit(const ReportData& data, TextOutput& out) {
    const std::vector<TestCase> cases = CasesOf(data);
    std::size_t failures = 0;
    std::size_t errors = 0;
    std::size_t skipped = 0;
    for (const TestCase& test : cases) {
        failures += (test.outcome == TestCase::Outcome::kFailed) ? 1u : 0u;
        errors += (test.outcome == TestCase::Outcome::kError) ? 1u : 0u;
        skipped += (test.outcome == TestCase::Outcome::kSkipped) ? 1u : 0u;
    }
    const std::string counts = "tests=\"" + std::to_string(cases.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                               "\"";
    out.Append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    out.Append("<testsuites name=\"tolvane-report\" " + counts + ">\n");
    out.Append("  <testsuite name=\"image memory\" " + counts + " skipped=\"" +
               std::to_string(skipped) + "\">\n");
    for (const TestCase& test : cases) {
        out.Append("    <testcase classname=\"" + XmlText(test.className) + "\" name=\"" +
                   XmlText(test.name) + "\"");
        if (test.outcome == TestCase::Outcome::kPassed) {
            out.Append("/>\n");
            continue;
        }
        const char* element = test.outcome == TestCase::Outcome::kFailed    ? "failure"
                              : test.outcome == TestCase::Outcome::kSkipped ? "skipped"
                                                                            : "error";
        out.Append(">\n      <" + std::string(element) + " type=\"" + XmlText(test.type) +
                   "\" message=\"" + XmlText(test.message) + "\"/>\n    </testcase>\n");
    }
    out.Append("  </testsuite>\n</testsuites>\n");
}
