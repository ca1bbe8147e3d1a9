#ifndef TOLVANE_REPORT_OUTPUT_FORMATS_H
#define TOLVANE_REPORT_OUTPUT_FORMATS_H

// Which writer a format's name (-f, -o FORMAT:FILE) or a file's extension (-o) stands for.

#include "report/output/output_format.h"
#include "report/output/text_output.h"
#include "report/output/report_data.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

std::optional<OutputFormat> FormatFromName(std::string_view name);

// The format a file's extension names, in any letter case; nothing for an extension no
// format has, or none.
std::optional<OutputFormat> FormatFromFileName(std::string_view path);

// What -o names: FORMAT:FILE when two or more ASCII letters come before the first ':' (one
// letter is a Windows drive: C:\r.json is a file); else a FILE. formatName is empty for a
// FILE, and may be no format's name.
struct OutputName {
    std::string_view formatName;
    std::string_view path;
};
OutputName SplitOutputName(std::string_view text);

// "table, csv, json, github, gitlab, azure, markdown, junit, sarif, rdjson or html"
std::string FormatNames();
std::vector<std::string> FormatNameList();

// ".txt, .csv, .json, .md, .xml or .sarif"
std::string FileExtensions();

void WriteFormat(OutputFormat format, const ReportData& data, TextOutput& out);

#endif
