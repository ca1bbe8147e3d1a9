#ifndef TOLVANE_REPORT_TEXT_SHOWN_NAME_H
#define TOLVANE_REPORT_TEXT_SHOWN_NAME_H

// A text that may hold a file's name, as shown to a person or written where a CI runner
// reads commands: no character of it may end a line or reach a terminal raw.

#include <string>
#include <string_view>

// The text with each control character escaped: "\n", "\r" and "\t" as those two
// characters; the other C0 controls and DEL as "\x1B"; C1 controls and U+2028/U+2029,
// at which some readers break lines, as "\u0085"; a byte that starts no valid UTF-8
// sequence as "\xE9"; the '#' that starts "##vso[" as "\x23". Other text is kept as it
// is, backslashes included.
std::string ShownName(std::string_view text);

// Whether an Azure Pipelines logging command ("##vso[", in any case) starts at text[at]:
// Azure's agent takes one from anywhere in a line of a step's output, so every writer
// shows the first '#' of such a text escaped, each in its own way.
bool StartsAzureCommand(std::string_view text, std::size_t at);

// True when ShownName would return the text unchanged.
bool IsShownAsIs(std::string_view text);

#endif
