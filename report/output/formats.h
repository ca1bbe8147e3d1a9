#ifndef TOLVANE_REPORT_OUTPUT_FORMATS_H
#define TOLVANE_REPORT_OUTPUT_FORMATS_H

// Which writer a format's name (-f) or a file's extension (-o) stands for.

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

// "table, csv, json, github, markdown, junit, sarif or html"
std::string FormatNames();
std::vector<std::string> FormatNameList();

// ".txt, .csv, .json, .md, .xml or .sarif"
std::string FileExtensions();

void WriteFormat(OutputFormat format, const ReportData& data, TextOutput& out);

#endif
