#include "report/rows/rules.h"

#include "report/paths/paths.h"

#include <optional>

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

// The line without its comment: from a '#' that starts it or follows a blank.
std::string_view WithoutComment(std::string_view line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1])))
            return line.substr(0, i);
    }
    return line;
}

// What is wrong with one line, or nothing when it is a rule, a comment or blank.
std::string ReadLine(std::string_view line, Rule& rule, bool& isRule) {
    isRule = false;
    const std::string_view content = Trimmed(WithoutComment(line));
    if (content.empty())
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
    PatternCompiling compiling = Pattern::Compile(pattern);
    if (!compiling.pattern)
        return "pattern '" + std::string(pattern) + "': " + compiling.error;
    rule.pattern = std::move(*compiling.pattern);
    rule.kind = *kind;
    isRule = true;
    return {};
}

} // namespace

const Rule* RuleSet::RuleFor(std::string_view identity) const {
    // Rules of one file share a folder: the relative path is made once per folder.
    const std::string* folder = nullptr;
    std::optional<std::string> relative;
    for (const Rule& rule : m_rules) {
        if (folder == nullptr || *folder != rule.folder) {
            folder = &rule.folder;
            relative = RelativePath(identity, rule.folder);
        }
        if (relative && !relative->empty() && rule.pattern.Matches(*relative))
            return &rule;
    }
    return nullptr;
}

RulesReading ReadRules(std::string_view text, std::string_view fileName, std::string_view folder) {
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
        Rule rule{*Pattern::Compile("*").pattern,
                  Kind::kTexture,
                  std::string(folder),
                  {std::string(fileName), static_cast<unsigned>(lineNumber)}};
        bool isRule = false;
        std::string error = ReadLine(line, rule, isRule);
        if (isRule)
            reading.rules.Add(std::move(rule));
        if (!error.empty()) {
            reading.error = std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + error;
            return reading;
        }
    }
    return reading;
}
