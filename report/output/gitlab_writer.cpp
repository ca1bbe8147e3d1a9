#include "report/output/gitlab_writer.h"

#include "report/output/findings.h"
#include "report/output/json_string.h"
#include "report/output/fingerprint.h"
#include "report/text/utf8.h"

#include <nlohmann/json.hpp>

void WriteGitlab(const ReportData& data, TextOutput& out) {
    using Json = nlohmann::ordered_json;
    const std::vector<Finding> findings = AnnotatedFindings(data);
    const std::vector<std::string> fingerprints = UniqueFingerprints(findings);
    Json entries = Json::array();
    for (std::size_t i = 0; i < findings.size(); ++i) {
        const Finding& finding = findings[i];
        const FindingPlace place = FilePlaceOf(data, finding);
        entries.push_back({{"description", ValidUtf8(FindingMessage(finding))},
                           {"check_name", RuleId(finding.rule)},
                           {"fingerprint", fingerprints[i]},
                           {"severity", finding.severity == Severity::kError ? "major" : "minor"},
                           {"location",
                            {{"path", ValidUtf8(place.path)},
                             {"lines", {{"begin", place.line == 0 ? 1u : place.line}}}}}});
    }
    out.Append(WithoutAzureCommands(entries.dump(2)));
    out.Append('\n');
}
