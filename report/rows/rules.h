#ifndef TOLVANE_REPORT_RULES_H
#define TOLVANE_REPORT_RULES_H

// Which kind each file is, by its path: the rules of a rules file (lines of the form
// `PATTERN = KIND`, with blank lines, lines whose first character that is not a blank is
// `#`, and comments from a `#` after a blank) and of the budget file. The pattern is
// everything before the last `=`, the kind everything after it, both without the blanks
// around them. Each pattern is matched against the file's path relative to the folder of
// the file that states it; the first rule that matches decides.

#include "report/rows/kind.h"
#include "report/patterns/pattern.h"
#include "report/rows/source_line.h"

#include <string>
#include <string_view>
#include <vector>

struct Rule {
    Pattern pattern;
    Kind kind;
    std::string folder; // the identity of the folder of the file that states it
    SourceLine source;
};

class RuleSet {
public:
    void Add(Rule rule) { m_rules.push_back(std::move(rule)); }

    // The first rule matching the file of that identity, if any does.
    const Rule* RuleFor(std::string_view identity) const;

    bool Empty() const { return m_rules.empty(); }
    const std::vector<Rule>& Rules() const { return m_rules; }

private:
    std::vector<Rule> m_rules;
};

struct RulesReading {
    RuleSet rules;
    std::string error; // "FILE:LINE: what is wrong" for the first malformed line; empty if none
};

// Reads the text of a rules file: fileName names it in errors and sources, folder is the
// identity of the folder it lies in.
RulesReading ReadRules(std::string_view text, std::string_view fileName, std::string_view folder);

#endif
