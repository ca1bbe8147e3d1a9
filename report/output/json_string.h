#ifndef TOLVANE_REPORT_OUTPUT_JSON_STRING_H
#define TOLVANE_REPORT_OUTPUT_JSON_STRING_H

// Texts as JSON strings, for the JSON report and for the data the HTML page holds.

#include <string>
#include <string_view>

// Quoted, with quotes, backslashes and control characters escaped ("\n", "\u0001"), the '#'
// that starts an Azure Pipelines command ("##vso[") as "\u0023", and any byte that is not
// UTF-8 shown as U+FFFD.
std::string JsonString(std::string_view text);

// The same, safe inside a <script> element: '<', '>' and '&' and every control character
// as "\u003c", and U+2028/U+2029, which end a line in older JavaScript, as "\u2028".
std::string ScriptSafeJsonString(std::string_view text);

// A JSON text another library wrote, with the '#' that starts an Azure Pipelines command as
// "\u0023": outside its strings JSON holds no '#', and inside one "\u0023" is the same.
std::string WithoutAzureCommands(std::string json);

#endif
