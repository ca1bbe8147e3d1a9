#include "report/output/formats.h"

#include "report/output/azure_writer.h"
#include "report/output/csv_writer.h"
#include "report/output/gitlab_writer.h"
#include "report/output/github_writer.h"
#include "report/output/json_writer.h"
#include "report/output/junit_writer.h"
#include "report/output/markdown_writer.h"
#include "report/output/rdjson_writer.h"
#include "report/output/sarif_writer.h"
#include "report/output/table_writer.h"
#include "report/output/page/html_writer.h"

#include <algorithm>
#include <cctype>

namespace {

struct FormatEntry {
    OutputFormat format;
    const char* name;
    const char* extension; // nullptr: none, -o FORMAT:FILE names it
    void (*write)(const ReportData&, TextOutput&);
};

// In the order the help lists them.
const FormatEntry kFormats[] = {
    {OutputFormat::kTable, "table", ".txt", WriteTable},
    {OutputFormat::kCsv, "csv", ".csv", WriteCsv},
    {OutputFormat::kJson, "json", ".json", WriteJson},
    {OutputFormat::kGithub, "github", nullptr, WriteGithub},
    {OutputFormat::kGitlab, "gitlab", nullptr, WriteGitlab},
    {OutputFormat::kAzure, "azure", nullptr, WriteAzure},
    {OutputFormat::kMarkdown, "markdown", ".md", WriteMarkdown},
    {OutputFormat::kJunit, "junit", ".xml", WriteJunit},
    {OutputFormat::kSarif, "sarif", ".sarif", WriteSarif},
    {OutputFormat::kRdjson, "rdjson", nullptr, WriteRdjson},
    {OutputFormat::kHtml, "html", ".html", WriteHtml},
};

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " or " : ", ";
        text += items[i];
    }
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::optional<OutputFormat> FormatFromName(std::string_view name) {
    for (const FormatEntry& entry : kFormats) {
        if (name == entry.name)
            return entry.format;
    }
    return std::nullopt;
}

std::optional<OutputFormat> FormatFromFileName(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find_first_of("/\\", dot) != std::string_view::npos)
        return std::nullopt;
    for (const FormatEntry& entry : kFormats) {
        if (entry.extension != nullptr && EqualIgnoringCase(path.substr(dot), entry.extension))
            return entry.format;
    }
    return std::nullopt;
}

OutputName SplitOutputName(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2)
        return {{}, text};
    const std::string_view name = text.substr(0, colon);
    const bool letters = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return letters ? OutputName{name, text.substr(colon + 1)} : OutputName{{}, text};
}

std::vector<std::string> FormatNameList() {
    std::vector<std::string> names;
    for (const FormatEntry& entry : kFormats)
        names.push_back(entry.name);
    return names;
}

std::string FormatNames() {
    return Listed(FormatNameList());
}

std::string FileExtensions() {
    std::vector<std::string> extensions;
    for (const FormatEntry& entry : kFormats) {
        if (entry.extension != nullptr)
            extensions.push_back(entry.extension);
    }
    return Listed(extensions);
}

void WriteFormat(OutputFormat format, const ReportData& data, TextOutput& out) {
    for (const FormatEntry& entry : kFormats) {
        if (entry.format == format)
            entry.write(data, out);
    }
}
