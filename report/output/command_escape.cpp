#include "report/output/command_escape.h"

#include "report/text/shown_name.h"

std::string CommandEscaped(std::string_view text, const CommandEscape* escapes, std::size_t count,
                           bool property) {
    std::string escaped;
    for (const char c : ShownName(text)) {
        const CommandEscape* found = nullptr;
        for (std::size_t i = 0; i < count && found == nullptr; ++i) {
            if (escapes[i].character == c && (property || !escapes[i].propertiesOnly))
                found = &escapes[i];
        }
        if (found != nullptr)
            escaped += found->escape;
        else
            escaped += c;
    }
    return escaped;
}
