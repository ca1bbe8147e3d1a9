#include "report/rules.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// What is wrong with one line, or nothing when it is a rule, a comment or blank.
std::string ReadLine(std::string_view line, RuleSet& rules) {
    const std::string_view content = Trimmed(line);
    if (content.empty() || content.front() == '#')
        return {};
    const std::size_t equals = content.rfind('=');
    if (equals == std::string_view::npos)
        return "expected PATTERN = KIND";
    const std::string_view pattern = Trimmed(content.substr(0, equals));
    const std::string_view kindName = Trimmed(content.substr(equals + 1));
    if (pattern.empty())
        return "no pattern before '='";
    if (kindName.empty())
        return "no kind after '='";
    const std::optional<Kind> kind = KindFromName(kindName);
    if (!kind)
        return "unknown kind '" + std::string(kindName) + "'; the kinds are " + kKindChoices;
    rules.Add(Rule{Glob(pattern), *kind});
    return {};
}

} // namespace

std::optional<Kind> RuleSet::KindOf(std::string_view path) const {
    for (const Rule& rule : m_rules) {
        if (rule.pattern.Matches(path))
            return rule.kind;
    }
    return std::nullopt;
}

RulesReading ReadRules(std::string_view text, std::string_view fileName) {
    RulesReading reading;
    // A byte order mark, as some Windows editors write, is no part of the first pattern.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        std::string error = ReadLine(line, reading.rules);
        if (!error.empty()) {
            reading.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + error;
            return reading;
        }
    }
    return reading;
}
