// Matching runs the pattern as a set of states over the path, one character at a time, so
// that no pattern can take more than (pattern length x path length) steps for each folder
// of the path.

#include "report/patterns/pattern.h"

#include "report/text/utf8.h"

#include <cstring>
#include <initializer_list>

namespace {

// Joins the payload bits of one UTF-8 sequence, its size choosing the layout: the bytes C3 A9 give
// 0x03 << 6 | 0x29, which is 0xE9. The sequence must not be empty, since the default case reads
// its first byte.
char32_t CodePoint(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    switch (sequence.size()) {
    case 2:
        return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    case 3:
        return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    case 4:
        return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 |
               (byte(3) & 0x3Fu);
    default:
        return byte(0);
    }
}

char32_t LowerAscii(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

char32_t UpperAscii(char32_t c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

// Compares bytes, folding only ASCII letters when case is ignored. Folding never changes a length,
// so texts of different sizes can be rejected at once.
bool SameText(std::string_view a, std::string_view b, bool ignoringCase) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char32_t x = static_cast<unsigned char>(a[i]);
        const char32_t y = static_cast<unsigned char>(b[i]);
        if (x != y && (!ignoringCase || LowerAscii(x) != LowerAscii(y)))
            return false;
    }
    return true;
}

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

// The character classes of sets ('[[:digit:]]'), as git has them, over ASCII only; false
// for a name that is no class.
bool AddClass(std::string_view name, Ranges& ranges) {
    // Appends to what the set already holds, so that classes, ranges and single characters can be
    // mixed in one set.
    const auto add = [&](std::initializer_list<std::pair<char32_t, char32_t>> classRanges) {
        ranges.insert(ranges.end(), classRanges);
        return true;
    };
    if (name == "alnum")
        return add({{'0', '9'}, {'A', 'Z'}, {'a', 'z'}});
    if (name == "alpha")
        return add({{'A', 'Z'}, {'a', 'z'}});
    if (name == "blank")
        return add({{' ', ' '}, {'\t', '\t'}});
    if (name == "cntrl")
        return add({{0x00, 0x1F}, {0x7F, 0x7F}});
    if (name == "digit")
        return add({{'0', '9'}});
    if (name == "graph")
        return add({{0x21, 0x7E}});
    if (name == "lower")
        return add({{'a', 'z'}});
    if (name == "print")
        return add({{0x20, 0x7E}});
    if (name == "punct")
        return add({{0x21, 0x2F}, {0x3A, 0x40}, {0x5B, 0x60}, {0x7B, 0x7E}});
    if (name == "space")
        return add({{0x09, 0x0D}, {' ', ' '}});
    if (name == "upper")
        return add({{'A', 'Z'}});
    if (name == "xdigit")
        return add({{'0', '9'}, {'A', 'F'}, {'a', 'f'}});
    return false;
}

} // namespace

// Gives either a pattern or an error text. The empty text is turned away first because
// CompileTokens reads its first and last character, and FindRequiredText comes last because it
// reads the finished tokens.
PatternCompiling Pattern::Compile(std::string_view text) {
    Pattern pattern;
    pattern.m_text = std::string(text);
    if (text.empty())
        return {std::nullopt, "an empty pattern"};
    if (text.front() == '!')
        return {std::nullopt, "'!' patterns (exceptions) are not supported; write '\\!' for a "
                              "name that starts with '!'"};
    std::string error = pattern.CompileTokens(text);
    if (!error.empty())
        return {std::nullopt, error};
    pattern.FindRequiredText();
    return {std::move(pattern), {}};
}

std::string Pattern::CompileTokens(std::string_view text) {
    // A trailing '/' (not escaped) keeps the pattern to folders.
    if (text.back() == '/' && (text.size() < 2 || text[text.size() - 2] != '\\')) {
        m_foldersOnly = true;
        text.remove_suffix(1);
        if (text.empty())
            return "'/' alone names no file or folder";
    }
    // Looked for after the trailing '/' is gone and before a leading one is removed: "build/" can
    // match at any depth, while "/build" and "src/build" are tied to the start of the path.
    // Escaped characters are skipped.
    bool anchored = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '/')
            anchored = true;
    }
    if (text.front() == '/')
        text.remove_prefix(1);
    if (!anchored) {
        // As if it started with '**/': a name at any depth.
        m_tokens.push_back({Step::kFoldersStart, 0, 0});
        // kFoldersStart must be followed by exactly this pair, the `**` and its '/', because
        // AddEmptyMatches jumps three states ahead from it.
        m_tokens.push_back({Step::kAcrossFolders, 0, 0});
        m_tokens.push_back({Step::kLiteral, static_cast<std::uint32_t>(m_literals.size()), 1});
        m_literals += '/';
    }
    // Each literal token holds one character, not a whole word, because RunStates compares a
    // single character of the path with each token. The bytes lie in m_literals and the token
    // keeps their offset and length.
    const auto addLiteral = [&](std::string_view bytes) {
        m_tokens.push_back({Step::kLiteral, static_cast<std::uint32_t>(m_literals.size()),
                            static_cast<std::uint32_t>(bytes.size())});
        m_literals += bytes;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '*') {
            std::size_t end = i;
            while (end < text.size() && text[end] == '*')
                ++end;
            const bool wholeName = end - i >= 2 && (i == 0 || text[i - 1] == '/') &&
                                   (end == text.size() || text[end] == '/');
            if (wholeName && end < text.size())
                m_tokens.push_back({Step::kFoldersStart, 0, 0});
            m_tokens.push_back({wholeName ? Step::kAcrossFolders : Step::kInFolder, 0, 0});
            i = end;
        } else if (c == '?') {
            m_tokens.push_back({Step::kOneCharacter, 0, 0});
            ++i;
        } else if (c == '\\') {
            if (i + 1 == text.size())
                return "'\\' at the end escapes nothing";
            // The escape covers a whole UTF-8 sequence, so that a character of several bytes is
            // not split into separate tokens.
            const std::size_t length = Utf8SequenceLength(text, i + 1);
            addLiteral(text.substr(i + 1, length));
            i += 1 + length;
        } else if (c == '[') {
            CharacterSet set;
            std::size_t at = i + 1;
            if (at < text.size() && (text[at] == '!' || text[at] == '^')) {
                set.negated = true;
                ++at;
            }
            bool closed = false;
            // A ']' in first place, also after '!' or '^', is a member of the set and does not
            // close it: "[]a]" holds ']' and 'a'.
            for (bool first = true; at < text.size(); first = false) {
                if (text[at] == ']' && !first) {
                    closed = true;
                    ++at;
                    break;
                }
                // '[:name:]' when a ':]' comes before the next ']'; else '[' is itself.
                if (text.compare(at, 2, "[:") == 0) {
                    const std::size_t close = text.find(']', at + 2);
                    // The ':' before the ']' must not be the opening one, hence at + 3: in "[:]"
                    // both would be the same character. For "[[:digit:]]" at is 1 and close is 9,
                    // so the name is the five characters from 3.
                    if (close != std::string_view::npos && text[close - 1] == ':' &&
                        close >= at + 3) {
                        const std::string_view name = text.substr(at + 2, close - 1 - (at + 2));
                        if (!AddClass(name, set.ranges))
                            return "unknown character class '[:" + std::string(name) +
                                   ":]'; the classes are alnum, alpha, blank, cntrl, digit, "
                                   "graph, lower, print, punct, space, upper and xdigit";
                        at = close + 1;
                        continue;
                    }
                }
                if (text[at] == '\\' && at + 1 < text.size())
                    ++at;
                std::size_t length = Utf8SequenceLength(text, at);
                const char32_t low = CodePoint(text.substr(at, length));
                at += length;
                char32_t high = low;
                // A '-' right before the closing ']' is an ordinary member, so "[a-]" holds 'a'
                // and '-', while "[a-f]" becomes one range. A single character is stored as a
                // range from itself to itself, and a range that runs backwards holds nothing.
                if (at + 1 < text.size() && text[at] == '-' && text[at + 1] != ']') {
                    ++at;
                    if (text[at] == '\\' && at + 1 < text.size())
                        ++at;
                    length = Utf8SequenceLength(text, at);
                    high = CodePoint(text.substr(at, length));
                    at += length;
                }
                set.ranges.emplace_back(low, high);
            }
            if (!closed)
                return "'[' without its ']'";
            // For a set the token's offset is its index in m_sets, so it is taken before the set
            // is added.
            m_tokens.push_back({Step::kCharacterSet, static_cast<std::uint32_t>(m_sets.size()), 0});
            m_sets.push_back(std::move(set));
            i = at;
        } else {
            const std::size_t length = Utf8SequenceLength(text, i);
            addLiteral(text.substr(i, length));
            i += length;
        }
    }
    return {};
}

// Finds the longest run of neighbouring literals, which any match has to contain, so that Matches
// and MatchesItself can turn most other paths away with a plain text search. "*.min.js" gives
// ".min.js". The loop goes one past the last token to close a run that reaches the end. With no
// such run the text stays empty and is found in every path.
void Pattern::FindRequiredText() {
    std::string run;
    for (std::size_t i = 0; i <= m_tokens.size(); ++i) {
        // The '/' after a `**` that `**/` may skip is in no match that skips it.
        const bool skippable = i >= 2 && m_tokens[i - 2].step == Step::kFoldersStart;
        if (i < m_tokens.size() && m_tokens[i].step == Step::kLiteral && !skippable) {
            run += std::string_view(m_literals).substr(m_tokens[i].offset, m_tokens[i].length);
            continue;
        }
        if (run.size() > m_required.size())
            m_required = run;
        run.clear();
    }
}

// Negation is applied after all ranges and both cases were tried, so that "[!a]" also refuses 'A'
// when case is ignored. Trying the lower and the upper form lets "[a-f]" take 'C' and "[A-F]" take
// 'c'.
bool Pattern::SetMatches(const CharacterSet& set, char32_t c, bool ignoringCase) const {
    bool inSet = false;
    for (const std::pair<char32_t, char32_t>& range : set.ranges) {
        const auto inRange = [&](char32_t x) { return x >= range.first && x <= range.second; };
        if (inRange(c) || (ignoringCase && (inRange(LowerAscii(c)) || inRange(UpperAscii(c))))) {
            inSet = true;
            break;
        }
    }
    return inSet != set.negated;
}

void Pattern::AddEmptyMatches(std::uint8_t* states) const {
    // Every empty match jumps forward, so one pass in order reaches them all.
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        if (!states[i])
            continue;
        const Step step = m_tokens[i].step;
        if (step == Step::kInFolder || step == Step::kAcrossFolders || step == Step::kFoldersStart)
            states[i + 1] = 1;
        // Past the `**` and its `/`: no folder at all.
        if (step == Step::kFoldersStart)
            states[i + 3] = 1;
    }
}

// Both buffers need room for one state more than there are tokens; what they held before does not
// matter.
bool Pattern::WholeMatches(std::string_view path, bool ignoringCase, std::uint8_t* current,
                           std::uint8_t* next) const {
    const std::uint8_t* states = RunStates(path, ignoringCase, current, next);
    return states != nullptr && states[m_tokens.size()] != 0;
}

// The states after the whole path, in `current` or `next`; nothing when none is left.
const std::uint8_t* Pattern::RunStates(std::string_view path, bool ignoringCase,
                                       std::uint8_t* current, std::uint8_t* next) const {
    // State i means that the tokens before i have matched what was read so far, so the extra last
    // state stands for the whole pattern.
    const std::size_t stateCount = m_tokens.size() + 1;
    std::memset(current, 0, stateCount);
    current[0] = 1;
    AddEmptyMatches(current);
    for (std::size_t at = 0; at < path.size();) {
        const std::string_view c = path.substr(at, Utf8SequenceLength(path, at));
        at += c.size();
        const bool isSeparator = c == "/";
        std::memset(next, 0, stateCount);
        bool any = false;
        // The last state is not visited, so a pattern that was complete before this character
        // drops out: a match has to end where the path ends.
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            if (!current[i])
                continue;
            const Token& token = m_tokens[i];
            bool advances = false;
            bool stays = false;
            switch (token.step) {
            case Step::kLiteral:
                advances =
                    SameText(c, std::string_view(m_literals).substr(token.offset, token.length),
                             ignoringCase);
                break;
            case Step::kOneCharacter:
                // Neither '?' nor a set, even a negated one, takes a '/'. That keeps both within
                // one name.
                advances = !isSeparator;
                break;
            case Step::kCharacterSet:
                advances =
                    !isSeparator && SetMatches(m_sets[token.offset], CodePoint(c), ignoringCase);
                break;
            case Step::kInFolder:
                // A star keeps its own state while it reads; moving on to the next token is left
                // to AddEmptyMatches.
                stays = !isSeparator;
                break;
            case Step::kAcrossFolders:
                stays = true;
                break;
            case Step::kFoldersStart:
                // Reads no character itself: its two ways on, into the `**` or past it, were
                // already marked as empty matches.
                break;
            }
            if (advances)
                next[i + 1] = 1;
            if (stays)
                next[i] = 1;
            any = any || advances || stays;
        }
        // With no state left, no longer path can match either, which MatchesBelow relies on to
        // rule out a whole folder.
        if (!any)
            return nullptr;
        AddEmptyMatches(next);
        // Swaps only the local pointers, so the caller has to use the returned pointer and cannot
        // tell beforehand which buffer it is.
        std::swap(current, next);
    }
    return current;
}

// Whether the pattern matches the path as a folder, or a folder it lies in.
bool Pattern::AnyFolderMatches(std::string_view path, bool ignoringCase, std::uint8_t* current,
                               std::uint8_t* next) const {
    // Tries the outermost folder first: "a/b/c" is tested as "a", then "a/b", and last as the
    // whole path.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        if (WholeMatches(path.substr(0, slash), ignoringCase, current, next))
            return true;
    }
    return WholeMatches(path, ignoringCase, current, next);
}

namespace {

// Room for a pattern's states: on the stack for most patterns.
class StateRoom {
public:
    // The two pointers refer to arrays inside the object unless it needs the heap, so it has to
    // stay where it was constructed. The arrays start without values because RunStates clears the
    // states it uses.
    explicit StateRoom(std::size_t stateCount) {
        if (stateCount > kOnStack) {
            m_currentOnHeap.resize(stateCount);
            m_nextOnHeap.resize(stateCount);
            current = m_currentOnHeap.data();
            next = m_nextOnHeap.data();
        }
    }

private:
    static constexpr std::size_t kOnStack = 256;
    std::uint8_t m_currentOnStack[kOnStack];
    std::uint8_t m_nextOnStack[kOnStack];
    std::vector<std::uint8_t> m_currentOnHeap;
    std::vector<std::uint8_t> m_nextOnHeap;

public:
    std::uint8_t* current = m_currentOnStack;
    std::uint8_t* next = m_nextOnStack;
};

} // namespace

// Tells whether a walk can take everything below a folder, skip it, or has to test each path. A
// folder that matches, or lies in one that does, gives kAll, since Matches accepts a file through
// its folders.
Pattern::Below Pattern::MatchesBelow(std::string_view folder, bool ignoringCase) const {
    StateRoom room(m_tokens.size() + 1);
    if (AnyFolderMatches(folder, ignoringCase, room.current, room.next))
        return Below::kAll;
    // The added '/' leaves the states that hold at the start of a name directly below the folder.
    const std::string withSeparator = std::string(folder) + '/';
    const std::uint8_t* states = RunStates(withSeparator, ignoringCase, room.current, room.next);
    if (states == nullptr)
        return Below::kNone;
    // A state from which only runs of any characters are left matches every path below.
    for (std::size_t i = m_tokens.size(); !m_foldersOnly && i-- > 0;) {
        const Step step = m_tokens[i].step;
        if (step != Step::kInFolder && step != Step::kAcrossFolders)
            break;
        if (states[i])
            return Below::kAll;
    }
    return Below::kSome;
}

// Takes the path of a file and accepts it when the pattern matches it or a folder above it:
// "build/" matches "out/build/x.png" through "out/build".
bool Pattern::Matches(std::string_view path, bool ignoringCase) const {
    constexpr std::size_t kOnStack = 256;
    const std::size_t stateCount = m_tokens.size() + 1;
    std::uint8_t currentOnStack[kOnStack];
    std::uint8_t nextOnStack[kOnStack];
    std::vector<std::uint8_t> currentOnHeap;
    std::vector<std::uint8_t> nextOnHeap;
    std::uint8_t* current = currentOnStack;
    std::uint8_t* next = nextOnStack;
    if (stateCount > kOnStack) {
        currentOnHeap.resize(stateCount);
        nextOnHeap.resize(stateCount);
        current = currentOnHeap.data();
        next = nextOnHeap.data();
    }
    // Each folder tried below is a part of this path, so text missing here is missing from them
    // too. The search is exact, so it cannot be used when case is ignored.
    if (!ignoringCase && path.find(m_required) == std::string_view::npos)
        return false;
    // Each folder the file lies in, then the file itself.
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/', slash + 1)) {
        if (WholeMatches(path.substr(0, slash), ignoringCase, current, next))
            return true;
    }
    return !m_foldersOnly && WholeMatches(path, ignoringCase, current, next);
}

// Unlike Matches, leaves the folders above out: "build" matches "out/build" here but not
// "out/build/x.png". The caller says whether the path is a folder, which a pattern with a trailing
// '/' requires.
bool Pattern::MatchesItself(std::string_view path, bool isFolder, bool ignoringCase) const {
    if (m_foldersOnly && !isFolder)
        return false;
    if (!ignoringCase && path.find(m_required) == std::string_view::npos)
        return false;
    StateRoom room(m_tokens.size() + 1);
    return WholeMatches(path, ignoringCase, room.current, room.next);
}
