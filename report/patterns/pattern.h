#ifndef TOLVANE_REPORT_PATTERNS_PATTERN_H
#define TOLVANE_REPORT_PATTERNS_PATTERN_H

// A pattern over paths relative to a folder, with '/' separators, in the syntax of
// .gitignore:
// - a pattern with no '/' but a trailing one matches a name at any depth; any other '/'
//   anchors it to the folder; a leading '/' only anchors;
// - a trailing '/' matches folders only (and so the files in them);
// - a pattern that matches a folder matches every file below it;
// - '*' matches any run of characters but '/', '?' one character but '/', '[abc]', '[a-z]'
//   and '[!a]' (or '[^a]') one character of a set, never '/';
// - '**' as a whole name matches any run of folders: '**/x', 'a/**/x', 'a/**'; elsewhere it
//   is a '*';
// - '\' makes the next character match itself.
// Letters match in the same case. Characters are UTF-8 sequences, so that '?' matches one
// letter of any script. A leading '!' (negation in .gitignore) is refused rather than
// misread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PatternCompiling;

class Pattern {
public:
    static PatternCompiling Compile(std::string_view text);

    // True when the pattern matches the file's relative path or a folder it lies in.
    // ignoringCase: letters match in either case, to tell a user what a pattern just missed.
    bool Matches(std::string_view path, bool ignoringCase = false) const;

    // True when the pattern matches the path itself, not a folder it lies in, as a
    // .gitignore line does: a folder-only pattern matches a folder only.
    bool MatchesItself(std::string_view path, bool isFolder, bool ignoringCase = false) const;

    // What the pattern makes of the files below a folder (its relative path): kAll when it
    // matches the folder, a folder it lies in, or every path below it ('a/**'), so that the
    // folder need not be listed; kSome when a path below it may match; kNone when none can.
    enum class Below { kNone, kSome, kAll };
    Below MatchesBelow(std::string_view folder, bool ignoringCase = false) const;

    const std::string& Text() const { return m_text; }

private:
    enum class Step : std::uint8_t {
        kLiteral,
        kOneCharacter,
        kCharacterSet,
        kInFolder,
        kAcrossFolders,
        kFoldersStart, // matches nothing itself; before `**/`, which it may skip whole
    };
    struct Token {
        Step step;
        std::uint32_t offset; // kLiteral: bytes in m_literals; kCharacterSet: index in m_sets
        std::uint32_t length;
    };
    struct CharacterSet {
        std::vector<std::pair<char32_t, char32_t>> ranges;
        bool negated = false;
    };

    Pattern() = default;
    std::string CompileTokens(std::string_view text);
    void FindRequiredText();
    bool SetMatches(const CharacterSet& set, char32_t c, bool ignoringCase) const;
    bool WholeMatches(std::string_view path, bool ignoringCase, std::uint8_t* current,
                      std::uint8_t* next) const;
    const std::uint8_t* RunStates(std::string_view path, bool ignoringCase, std::uint8_t* current,
                                  std::uint8_t* next) const;
    bool AnyFolderMatches(std::string_view path, bool ignoringCase, std::uint8_t* current,
                          std::uint8_t* next) const;
    void AddEmptyMatches(std::uint8_t* states) const;

    std::string m_text;
    std::string m_literals;
    std::vector<CharacterSet> m_sets;
    std::vector<Token> m_tokens;
    bool m_foldersOnly = false;
    // The longest run of characters every match holds in the same case: a path without it
    // is refused before any state runs.
    std::string m_required;
};

struct PatternCompiling {
    std::optional<Pattern> pattern; // nothing when the text is no pattern
    std::string error;              // why not
};

#endif
