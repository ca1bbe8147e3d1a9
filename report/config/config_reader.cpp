// toml++ is kept to this file: its headers are large, and no other part needs them.

#include "report/config/config.h"

#include "report/size_limit.h"

// toml++ 3.3 asserts things of its input that some malformed documents break ('li = [}'),
// and a release build assumes them unchecked: undefined behaviour. Without the assertions
// its ordinary checks refuse such a document with an error like any other. (Its
// unreachable points are kept away by the checks before parsing, below.)
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSERT
#define TOML_ASSERT(expr) static_assert(true)
#undef TOML_ASSERT_ASSUME
#define TOML_ASSERT_ASSUME(expr) static_assert(true)
#include <toml++/toml.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// A usage error at one line of the file.
struct ConfigError {
    unsigned line;
    std::string what;
};

unsigned LineOf(const toml::node& node) {
    return static_cast<unsigned>(node.source().begin.line);
}

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

void RefuseUnknownKeys(const toml::table& table, std::initializer_list<std::string_view> known,
                       std::string_view where) {
    for (const auto& [key, node] : table) {
        bool isKnown = false;
        for (std::string_view name : known)
            isKnown = isKnown || key.str() == name;
        if (!isKnown) {
            std::string list;
            for (std::string_view name : known)
                list += (list.empty() ? "" : ", ") + std::string(name);
            throw ConfigError{static_cast<unsigned>(key.source().begin.line),
                              "unknown key " + Quoted(key.str()) + std::string(where) +
                                  "; the keys are " + list};
        }
    }
}

std::string Text(const toml::node& node, std::string_view key) {
    const std::optional<std::string> text = node.value_exact<std::string>();
    if (!text)
        throw ConfigError{LineOf(node), std::string(key) + " must be a string"};
    return *text;
}

Kind KindValue(const toml::node& node, std::string_view key) {
    const std::string name = Text(node, key);
    const std::optional<Kind> kind = KindFromName(name);
    if (!kind)
        throw ConfigError{LineOf(node), std::string(key) + ": unknown kind " + Quoted(name) +
                                            "; the kinds are " + kKindChoices};
    return *kind;
}

Pattern PatternValue(const toml::node& node, std::string_view key) {
    const std::string text = Text(node, key);
    PatternCompiling compiling = Pattern::Compile(text);
    if (!compiling.pattern)
        throw ConfigError{LineOf(node),
                          std::string(key) + ": pattern " + Quoted(text) + ": " + compiling.error};
    return std::move(*compiling.pattern);
}

std::vector<const toml::node*> Strings(const toml::node& node, std::string_view key) {
    const toml::array* array = node.as_array();
    if (array == nullptr)
        throw ConfigError{LineOf(node), std::string(key) + " must be a list of strings"};
    std::vector<const toml::node*> items;
    for (const toml::node& item : *array) {
        if (!item.is_string())
            throw ConfigError{LineOf(item), std::string(key) + " must be a list of strings"};
        items.push_back(&item);
    }
    return items;
}

// A SIZE text, or a number of kilobytes.
double SizeValue(const toml::node& node, std::string_view key) {
    if (const std::optional<std::string> text = node.value_exact<std::string>()) {
        const std::optional<double> kilobytes = ParseSizeLimit(*text);
        if (!kilobytes)
            throw ConfigError{LineOf(node), std::string(key) + ": " + Quoted(*text) +
                                                " is not a size: " + kSizeSyntax};
        return *kilobytes;
    }
    const std::optional<double> number = node.value<double>();
    if (!number || !node.is_number() || !(*number >= 0) || !std::isfinite(*number))
        throw ConfigError{LineOf(node), std::string(key) + " must be a size: " + kSizeSyntax};
    return *number;
}

double PercentValue(const toml::node& node, std::string_view key) {
    const std::optional<double> number = node.value<double>();
    if (!node.is_number() || !number || !(*number >= 0) || !std::isfinite(*number))
        throw ConfigError{LineOf(node),
                          std::string(key) + " must be a number of percent, 0 or more"};
    return *number;
}

std::uint64_t PixelsValue(const toml::node& node, std::string_view key) {
    const std::optional<std::int64_t> number = node.value_exact<std::int64_t>();
    if (!number || *number < 0)
        throw ConfigError{LineOf(node), std::string(key) + " must be a whole number of pixels"};
    return static_cast<std::uint64_t>(*number);
}

const toml::array& Entries(const toml::node& node, std::string_view key) {
    const toml::array* array = node.as_array();
    if (array == nullptr || !array->is_array_of_tables())
        throw ConfigError{LineOf(node),
                          std::string(key) + " must be written [[" + std::string(key) + "]]"};
    return *array;
}

void ReadRule(const toml::table& entry, const Config& config, RuleSet& rules) {
    RefuseUnknownKeys(entry, {"path", "kind"}, " in [[rule]]");
    const toml::node* path = entry.get("path");
    const toml::node* kind = entry.get("kind");
    if (path == nullptr || kind == nullptr)
        throw ConfigError{LineOf(entry), "a [[rule]] needs a path and a kind"};
    rules.Add(Rule{PatternValue(*path, "path"),
                   KindValue(*kind, "kind"),
                   config.folder,
                   {config.file, LineOf(entry)}});
}

ConfigBudget ReadBudget(const toml::table& entry, const Config& config) {
    RefuseUnknownKeys(
        entry,
        {"name", "path", "kind", "total", "max-side", "growth", "growth-percent", "severity"},
        " in [[budget]]");
    ConfigBudget budget{{},
                        *Pattern::Compile("**").pattern,
                        false,
                        {},
                        {},
                        {},
                        {},
                        {},
                        Severity::kError,
                        {config.file, LineOf(entry)}};
    if (const toml::node* path = entry.get("path")) {
        budget.path = PatternValue(*path, "path");
        budget.pathStated = true;
    }
    budget.name = budget.path.Text();
    if (const toml::node* name = entry.get("name"))
        budget.name = Text(*name, "name");
    if (const toml::node* kind = entry.get("kind"))
        budget.kind = KindValue(*kind, "kind");
    if (const toml::node* total = entry.get("total"))
        budget.total = SizeValue(*total, "total");
    if (const toml::node* maxSide = entry.get("max-side"))
        budget.maxSide = PixelsValue(*maxSide, "max-side");
    if (const toml::node* growth = entry.get("growth"))
        budget.growth = SizeValue(*growth, "growth");
    if (const toml::node* percent = entry.get("growth-percent"))
        budget.growthPercent = PercentValue(*percent, "growth-percent");
    if (const toml::node* severity = entry.get("severity")) {
        const std::string text = Text(*severity, "severity");
        if (text == "warning")
            budget.severity = Severity::kWarning;
        else if (text != "error")
            throw ConfigError{LineOf(*severity), "severity: unknown severity " + Quoted(text) +
                                                     "; the severities are error or warning"};
    }
    if (!budget.total && !budget.maxSide && !budget.growth && !budget.growthPercent)
        throw ConfigError{LineOf(entry), "a [[budget]] needs a limit: total, max-side, growth or "
                                         "growth-percent"};
    return budget;
}

void ReadTable(const toml::table& table, Config& config) {
    RefuseUnknownKeys(table, {"root", "paths", "kind", "exclude", "baseline", "rule", "budget"},
                      "");
    if (const toml::node* root = table.get("root")) {
        const std::optional<bool> value = root->value_exact<bool>();
        if (!value)
            throw ConfigError{LineOf(*root), "root must be true or false"};
        config.root = *value;
    }
    if (const toml::node* paths = table.get("paths")) {
        config.paths.clear();
        for (const toml::node* path : Strings(*paths, "paths")) {
            config.paths.push_back(Text(*path, "paths"));
            if (config.paths.back().empty())
                throw ConfigError{LineOf(*path), "paths: an empty path"};
        }
    }
    if (const toml::node* kind = table.get("kind"))
        config.kind = KindValue(*kind, "kind");
    if (const toml::node* exclude = table.get("exclude")) {
        for (const toml::node* pattern : Strings(*exclude, "exclude"))
            config.exclude.push_back({PatternValue(*pattern, "exclude"), LineOf(*pattern)});
    }
    if (const toml::node* baseline = table.get("baseline")) {
        config.baseline = Text(*baseline, "baseline");
        if (config.baseline.empty())
            throw ConfigError{LineOf(*baseline), "baseline: no file named"};
    }
    if (const toml::node* rules = table.get("rule")) {
        for (const toml::node& entry : Entries(*rules, "rule"))
            ReadRule(*entry.as_table(), config, config.rules);
    }
    if (const toml::node* budgets = table.get("budget")) {
        for (const toml::node& entry : Entries(*budgets, "budget"))
            config.budgets.push_back(ReadBudget(*entry.as_table(), config));
    }
}

bool StartsKey(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '"' || c == '\'' || c == ']';
}

// The line of a table header whose name starts with a character no key starts with, which
// toml++ 3.3 does not refuse but trips on (an assertion, or undefined behaviour without
// one); 0 when there is none. Such a line is no TOML anywhere but in a multi-line string.
unsigned BadTableHeaderLine(std::string_view text) {
    unsigned line = 1;
    for (std::size_t at = 0; at < text.size(); ++line) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::size_t i = text.find_first_not_of(" \t", at);
        if (i < end && text[i] == '[') {
            i += i + 1 < end && text[i + 1] == '[' ? std::size_t{2} : std::size_t{1};
            i = std::min(text.find_first_not_of(" \t", i), end);
            if (i < text.size() && !StartsKey(text[i]))
                return line;
        }
        at = end + 1;
    }
    return 0;
}

// The line of the first byte beyond ASCII outside a string or a comment, where TOML allows
// none and toml++ 3.3 reaches code it holds unreachable for some; 0 when there is none.
unsigned NonAsciiOutsideStringsLine(std::string_view text) {
    enum class In { kCode, kBasic, kLiteral, kMultiLineBasic, kMultiLineLiteral, kComment };
    In in = In::kCode;
    unsigned line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::string_view rest = text.substr(i);
        if (c == '\n') {
            ++line;
            if (in != In::kMultiLineBasic && in != In::kMultiLineLiteral)
                in = In::kCode;
            continue;
        }
        switch (in) {
        case In::kCode:
            if (static_cast<unsigned char>(c) >= 0x80)
                return line;
            if (rest.substr(0, 3) == "\"\"\"" || rest.substr(0, 3) == "'''") {
                in = c == '"' ? In::kMultiLineBasic : In::kMultiLineLiteral;
                i += 2;
            } else if (c == '"') {
                in = In::kBasic;
            } else if (c == '\'') {
                in = In::kLiteral;
            } else if (c == '#') {
                in = In::kComment;
            }
            break;
        case In::kBasic:
        case In::kMultiLineBasic:
            if (c == '\\' && i + 1 < text.size() && text[i + 1] != '\n') {
                ++i;
            } else if (in == In::kBasic && c == '"') {
                in = In::kCode;
            } else if (rest.substr(0, 3) == "\"\"\"") {
                in = In::kCode;
                i += 2;
            }
            break;
        case In::kLiteral:
            if (c == '\'')
                in = In::kCode;
            break;
        case In::kMultiLineLiteral:
            if (rest.substr(0, 3) == "'''") {
                in = In::kCode;
                i += 2;
            }
            break;
        case In::kComment:
            break;
        }
    }
    return 0;
}

} // namespace

ConfigReading ReadConfig(std::string_view text, const std::string& fileName,
                         const std::string& folder) {
    Config config;
    config.file = fileName;
    config.folder = folder;
    config.paths = {"."};
    // No TOML document holds a NUL byte, and toml++ 3.3 trips on one in a table's header.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        const auto line =
            1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(nul), '\n');
        return {std::nullopt, fileName + ":" + std::to_string(line) +
                                  ": a NUL byte, which no TOML "
                                  "file holds"};
    }
    if (const unsigned line = NonAsciiOutsideStringsLine(text); line != 0)
        return {std::nullopt, fileName + ":" + std::to_string(line) +
                                  ": a letter beyond ASCII outside a string or a comment"};
    if (const unsigned line = BadTableHeaderLine(text); line != 0)
        return {std::nullopt,
                fileName + ":" + std::to_string(line) + ": expected a table's name after '['"};
    try {
        const toml::table table = toml::parse(text, std::string_view(fileName));
        ReadTable(table, config);
    } catch (const toml::parse_error& error) {
        std::string what(error.description());
        std::replace(what.begin(), what.end(), '\n', ' ');
        return {std::nullopt,
                fileName + ":" + std::to_string(error.source().begin.line) + ": " + what};
    } catch (const ConfigError& error) {
        return {std::nullopt, fileName + ":" + std::to_string(error.line) + ": " + error.what};
    }
    return {std::move(config), {}};
}
