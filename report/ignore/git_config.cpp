#include "report/ignore/git_config.h"

#include <cstdlib>

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

class ConfigReader {
public:
    explicit ConfigReader(std::string_view text) : m_text(text) {}

    std::optional<std::string> LastValue(std::string_view section, std::string_view key) {
        std::optional<std::string> last;
        bool inSection = false;
        while (m_at < m_text.size()) {
            const char c = m_text[m_at];
            if (IsSpace(c) || c == '\n') {
                ++m_at;
            } else if (c == '#' || c == ';') {
                SkipLine();
            } else if (c == '[') {
                inSection = ReadHeader() == section;
            } else if (IsKeyCharacter(c)) {
                std::string name;
                while (m_at < m_text.size() && IsKeyCharacter(m_text[m_at]))
                    name += Lower(m_text[m_at++]);
                while (m_at < m_text.size() && IsSpace(m_text[m_at]))
                    ++m_at;
                std::string value;
                if (m_at < m_text.size() && m_text[m_at] == '=') {
                    ++m_at;
                    value = ReadValue();
                } else {
                    SkipLine();
                }
                if (inSection && name == key)
                    last = std::move(value);
            } else {
                SkipLine();
            }
        }
        return last;
    }

private:
    void SkipLine() {
        const std::size_t end = m_text.find('\n', m_at);
        m_at = end == std::string_view::npos ? m_text.size() : end + 1;
    }

    // The section's name in lowercase; with a subsection ([a "b"] or [a.b]), a name with a
    // space, which no key asked for has.
    std::string ReadHeader() {
        const std::size_t close = m_text.find(']', m_at);
        const std::size_t end = m_text.find('\n', m_at);
        if (close == std::string_view::npos || close > end) {
            SkipLine();
            return " ";
        }
        std::string name;
        for (std::size_t i = m_at + 1; i < close; ++i) {
            const char c = m_text[i];
            name += IsSpace(c) || c == '"' || c == '.' ? ' ' : Lower(c);
        }
        m_at = close + 1; // a key may follow on the same line
        return name;
    }

    // From after the '=' to the line's end, as git's parse_value takes it.
    std::string ReadValue() {
        std::string value;
        bool quoted = false;
        bool comment = false;
        std::size_t spaces = 0;
        while (m_at < m_text.size()) {
            char c = m_text[m_at++];
            if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n')
                c = m_text[m_at++];
            if (c == '\n')
                break;
            if (comment)
                continue;
            if (!quoted && (IsSpace(c))) {
                if (!value.empty())
                    ++spaces;
                continue;
            }
            if (!quoted && (c == '#' || c == ';')) {
                comment = true;
                continue;
            }
            value.append(spaces, ' ');
            spaces = 0;
            if (c == '\\' && m_at < m_text.size()) {
                c = m_text[m_at++];
                if (c == '\r' && m_at < m_text.size() && m_text[m_at] == '\n')
                    c = m_text[m_at++];
                if (c == '\n')
                    continue;
                value += c == 't' ? '\t' : c == 'b' ? '\b' : c == 'n' ? '\n' : c;
                continue;
            }
            if (c == '"') {
                quoted = !quoted;
                continue;
            }
            value += c;
        }
        return value;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace

std::optional<std::string> LastConfigValue(std::string_view text, std::string_view section,
                                           std::string_view key) {
    return ConfigReader(text).LastValue(section, key);
}

bool ConfigTrue(const std::optional<std::string>& value) {
    if (!value)
        return false;
    std::string lower;
    for (char c : *value)
        lower += Lower(c);
    if (lower.empty() || lower == "true" || lower == "yes" || lower == "on")
        return true;
    char* end = nullptr;
    const long number = std::strtol(lower.c_str(), &end, 10);
    return end != lower.c_str() && *end == '\0' && number != 0;
}
