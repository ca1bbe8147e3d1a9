// toml++ is kept to this file: its headers are large, and no other part needs them.

#include "report/config/config.h"

#include "report/size_limit.h"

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

} // namespace

ConfigReading ReadConfig(std::string_view text, const std::string& fileName,
                         const std::string& folder) {
    Config config;
    config.file = fileName;
    config.folder = folder;
    config.paths = {"."};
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
