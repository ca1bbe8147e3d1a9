#include "report/output/azure_writer.h"

#include "report/output/command_escape.h"
#include "report/output/findings.h"

namespace {

// Azure's own escape of '%' (not "%25"), and of the separators of a command's properties.
constexpr CommandEscapes<5> kAzureEscapes = {{'%', "%AZP25", false},
                                             {'\r', "%0D", false},
                                             {'\n', "%0A", false},
                                             {';', "%3B", true},
                                             {']', "%5D", true}};

std::string Command(const Finding& finding) {
    std::string command = "##vso[task.logissue type=";
    command += finding.severity == Severity::kError ? "error;" : "warning;";
    const FindingPlace place = PlaceOf(finding);
    if (!place.path.empty())
        command += "sourcepath=" + AzureProperty(place.path) + ";";
    if (place.line != 0)
        command += "linenumber=" + std::to_string(place.line) + ";";
    return command + "code=" + AzureProperty(RuleId(finding.rule)) + ";]" +
           AzureData(FindingMessage(finding)) + "\n";
}

} // namespace

std::string AzureData(std::string_view text) {
    return CommandEscaped(text, kAzureEscapes, false);
}

std::string AzureProperty(std::string_view text) {
    return CommandEscaped(text, kAzureEscapes, true);
}

void WriteAzure(const ReportData& data, TextOutput& out) {
    for (const Finding& finding : WorstFirst(AnnotatedFindings(data)))
        out.Append(Command(finding));
}
