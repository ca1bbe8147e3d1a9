// Feeds any bytes to the pattern compiler and matcher: the first line is the pattern, the
// rest the path. No input may crash or read out of bounds; a text refused has a reason; a
// match in the same case is a match ignoring case, and the same where neither holds a
// letter to change; a pattern that matches a folder matches every file below it; and what
// the pattern tells of the files below a folder holds for one of them.

#include "report/patterns/pattern.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

bool HasAsciiLetter(std::string_view text) {
    for (const char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view text = input.substr(0, newline);
    const std::string_view path =
        newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
    const PatternCompiling compiling = Pattern::Compile(text);
    if (!compiling.pattern) {
        Require(!compiling.error.empty());
        return 0;
    }
    const Pattern& pattern = *compiling.pattern;
    const bool matches = pattern.Matches(path);
    const bool matchesIgnoringCase = pattern.Matches(path, true);
    // Ignoring case can only add matches, but for a negated set, which as in git then refuses
    // a letter whose other case it holds ('r' against [!A-Z]).
    const bool negatedSet =
        text.find("[!") != std::string_view::npos || text.find("[^") != std::string_view::npos;
    if (matches && !negatedSet)
        Require(matchesIgnoringCase);
    if (!HasAsciiLetter(text) && !HasAsciiLetter(path))
        Require(matches == matchesIgnoringCase);
    if (matches && !path.empty() && path.back() != '/')
        Require(pattern.Matches(std::string(path) + "/below.png"));
    if (!path.empty()) {
        const Pattern::Below below = pattern.MatchesBelow(path);
        const bool matchesBelow = pattern.Matches(std::string(path) + "/below.png");
        if (below == Pattern::Below::kAll)
            Require(matchesBelow);
        if (below == Pattern::Below::kNone)
            Require(!matchesBelow);
    }
    return 0;
}
