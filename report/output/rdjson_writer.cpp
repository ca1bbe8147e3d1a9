#include "report/output/rdjson_writer.h"

#include "report/output/findings.h"
#include "report/output/json_string.h"
#include "report/text/utf8.h"

#include <nlohmann/json.hpp>

void WriteRdjson(const ReportData& data, TextOutput& out) {
    using Json = nlohmann::ordered_json;
    Json diagnostics = Json::array();
    for (const Finding& finding : AnnotatedFindings(data)) {
        const FindingPlace place = FilePlaceOf(data, finding);
        Json location = {{"path", ValidUtf8(place.path)}};
        if (place.line != 0)
            location["range"] = {{"start", {{"line", place.line}}}};
        diagnostics.push_back(
            {{"message", ValidUtf8(FindingMessage(finding))},
             {"location", location},
             {"severity", finding.severity == Severity::kError ? "ERROR" : "WARNING"},
             {"code", {{"value", RuleId(finding.rule)}}}});
    }
    const Json result = {{"source", {{"name", "tolvane-report"}}}, {"diagnostics", diagnostics}};
    out.Append(WithoutAzureCommands(result.dump(2)));
    out.Append('\n');
}
