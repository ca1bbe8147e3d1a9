#include "report/output/azure_writer.h"

#include "report/output/findings.h"
#include "report/text/shown_name.h"

namespace {

std::string Escaped(std::string_view text, bool property) {
    std::string escaped;
    for (const char c : ShownName(text)) {
        switch (c) {
        case '%':
            escaped += "%AZP25";
            break;
        case '\r':
            escaped += "%0D";
            break;
        case '\n':
            escaped += "%0A";
            break;
        case ';':
            escaped += property ? "%3B" : ";";
            break;
        case ']':
            escaped += property ? "%5D" : "]";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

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
    return Escaped(text, false);
}

std::string AzureProperty(std::string_view text) {
    return Escaped(text, true);
}

void WriteAzure(const ReportData& data, TextOutput& out) {
    for (const Finding& finding : WorstFirst(AnnotatedFindings(data)))
        out.Append(Command(finding));
}
