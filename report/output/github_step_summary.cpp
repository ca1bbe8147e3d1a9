#include "report/output/github_step_summary.h"

#include "report/output/markdown_writer.h"
#include "report/output/output_file.h"

std::optional<std::string> AddStepSummary(const ReportData& data, std::string& path) {
    const std::optional<std::string> summary = EnvironmentValue("GITHUB_STEP_SUMMARY");
    if (!summary || summary->empty())
        return std::nullopt;
    path = *summary;
    std::string markdown;
    TextOutput out([&](std::string_view chunk) {
        markdown += chunk;
        return true;
    });
    WriteMarkdownSummary(data, out);
    out.Finish();
    return AppendToFile(path, markdown);
}
