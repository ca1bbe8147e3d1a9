#ifndef TOLVANE_REPORT_OUTPUT_COMMAND_ESCAPE_H
#define TOLVANE_REPORT_OUTPUT_COMMAND_ESCAPE_H

// Text inside a CI system's logging command (GitHub's "::error file=...::message", Azure's
// "##vso[task.logissue ...]message"): each character the system reads as the command's
// syntax is replaced by the escape it decodes. The text is shown as ShownName shows it
// first, so that no control character or forged command reaches the log.

#include <cstddef>
#include <string>
#include <string_view>

struct CommandEscape {
    char character;
    const char* escape;
    bool propertiesOnly; // a message may hold the character as it is
};

template <std::size_t Count> using CommandEscapes = CommandEscape[Count];

std::string CommandEscaped(std::string_view text, const CommandEscape* escapes, std::size_t count,
                           bool property);

template <std::size_t Count>
std::string CommandEscaped(std::string_view text, const CommandEscapes<Count>& escapes,
                           bool property) {
    return CommandEscaped(text, escapes, Count, property);
}

#endif
