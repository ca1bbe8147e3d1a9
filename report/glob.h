#ifndef TOLVANE_REPORT_GLOB_H
#define TOLVANE_REPORT_GLOB_H

// A pattern over paths with `/` separators and three wildcards: `?` matches one character
// and `*` any run of characters, neither crossing a `/`; `**` matches any run of
// characters, `/` included, and `**/` at the start of the pattern or after a `/` also
// matches no folder at all, so that `**/*.png` matches `a.png` as well as `a/b/c.png`.
// Every other character matches itself, in the same case. Characters are UTF-8 sequences,
// so that `?` matches one letter of any script. The whole path must match.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Glob {
public:
    explicit Glob(std::string_view pattern);

    bool Matches(std::string_view path) const;

    const std::string& Pattern() const { return m_pattern; }

private:
    enum class Step : std::uint8_t {
        kLiteral,
        kOneCharacter,
        kInFolder,
        kAcrossFolders,
        kFoldersStart, // matches nothing itself; before `**/`, which it may skip whole
    };
    struct Token {
        Step step;
        std::size_t offset; // where a literal character's bytes lie in m_pattern
        std::size_t length;
    };

    bool Run(std::string_view path, std::uint8_t* current, std::uint8_t* next) const;
    void AddEmptyMatches(std::uint8_t* states) const;

    std::string m_pattern;
    std::vector<Token> m_tokens;
};

#endif
