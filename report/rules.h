#ifndef TOLVANE_REPORT_RULES_H
#define TOLVANE_REPORT_RULES_H

// The rules file: which kind each file is, by its path. Lines of the form
// `PATTERN = KIND`, with blank lines and lines whose first character that is not a blank is
// `#`. The pattern is everything before the last `=`, the kind everything after it, both
// without the blanks around them. The first rule whose pattern matches a file decides.

#include "report/glob.h"
#include "report/kind.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Rule {
    Glob pattern;
    Kind kind;
};

class RuleSet {
public:
    void Add(Rule rule) { m_rules.push_back(std::move(rule)); }

    // The kind of the first rule matching the path (with `/` separators), if any does.
    std::optional<Kind> KindOf(std::string_view path) const;

    bool Empty() const { return m_rules.empty(); }

private:
    std::vector<Rule> m_rules;
};

struct RulesReading {
    RuleSet rules;
    std::string error; // "FILE:LINE: what is wrong" for the first malformed line; empty if none
};

// Reads the text of a rules file; fileName only names it in the error.
RulesReading ReadRules(std::string_view text, std::string_view fileName);

#endif
