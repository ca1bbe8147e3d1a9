#include "report/output/sarif_writer.h"

#include "report/budgets/budgets.h"
#include "report/output/ci_paths.h"
#include "report/output/findings.h"
#include "report/output/json_string.h"
#include "report/output/fingerprint.h"
#include "report/paths/paths.h"
#include "report/text/utf8.h"

#include <nlohmann/json.hpp>

#include "tolvane_version.h"

namespace {

using Json = nlohmann::ordered_json;

std::size_t RuleIndex(Finding::Rule rule) {
    for (std::size_t i = 0; i < std::size(kFindingRules); ++i) {
        if (kFindingRules[i].rule == rule)
            return i;
    }
    return 0;
}

Json Rules() {
    Json rules = Json::array();
    for (const FindingRule& rule : kFindingRules) {
        // A check's severity is the budget file's; its default is the one [checks] suggests.
        const bool warning = rule.rule == Finding::Rule::kUnreadable ||
                             rule.rule == Finding::Rule::kNpot ||
                             rule.rule == Finding::Rule::kDuplicate;
        rules.push_back({{"id", rule.id},
                         {"shortDescription", {{"text", rule.description}}},
                         {"defaultConfiguration", {{"level", warning ? "warning" : "error"}}}});
    }
    return rules;
}

// path: as CI tools name it.
Json ArtifactLocation(std::string_view path) {
    return {{"artifactLocation", {{"uri", UriOfPath(path)}}}};
}

Json Result(const ReportData& data, const Finding& finding, const std::string& fingerprint) {
    Json result = {{"ruleId", RuleId(finding.rule)},
                   {"ruleIndex", RuleIndex(finding.rule)},
                   {"level", finding.severity == Severity::kError ? "error" : "warning"},
                   {"message", {{"text", ValidUtf8(FindingMessage(finding))}}}};
    Json location;
    if (!finding.path.empty()) {
        location = {{"physicalLocation", ArtifactLocation(finding.path)}};
    } else if (!finding.check->source.file.empty()) {
        Json physical = ArtifactLocation(finding.sourceFile);
        physical["region"] = {{"startLine", finding.check->source.line}};
        location = {{"physicalLocation", physical}};
    } else if (!finding.check->largestPath.empty()) {
        location = {
            {"physicalLocation", ArtifactLocation(CiPath(data, finding.check->largestPath))},
            {"message", {{"text", "the largest image the budget counts"}}}};
    }
    result["locations"] = location.is_null() ? Json::array() : Json::array({location});
    result["partialFingerprints"] = {{"tolvaneFinding/v1", fingerprint}};
    if (finding.allowedBy != nullptr)
        result["suppressions"] = Json::array(
            {{{"kind", "external"}, {"justification", ValidUtf8(finding.allowedBy->reason)}}});
    return result;
}

} // namespace

std::string UriOfPath(std::string_view path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri;
    for (const char c : WithSlashes(path)) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~/").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri;
}

void WriteSarif(const ReportData& data, TextOutput& out) {
    Json results = Json::array();
    const std::vector<Finding> findings = FindingsOf(data);
    const std::vector<std::string> fingerprints = UniqueFingerprints(findings);
    for (std::size_t i = 0; i < findings.size(); ++i)
        results.push_back(Result(data, findings[i], fingerprints[i]));
    const Json log = {
        {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
        {"version", "2.1.0"},
        {"runs",
         Json::array(
             {{{"tool",
                {{"driver",
                  {{"name", "tolvane-report"}, {"version", TOLVANE_VERSION}, {"rules", Rules()}}}}},
               {"results", results}}})}};
    out.Append(WithoutAzureCommands(log.dump(2)));
    out.Append('\n');
}
