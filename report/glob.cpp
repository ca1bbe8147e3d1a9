// Matching runs the pattern as a set of states over the path, one character at a time, so
// that no pattern can take more than (pattern length x path length) steps.

#include "report/glob.h"

#include "report/utf8.h"

#include <cstring>

Glob::Glob(std::string_view pattern) : m_pattern(pattern) {
    const std::string_view text = m_pattern;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            const bool startsFolder = i == 0 || text[i - 1] == '/';
            const bool endsFolder = i + 2 < text.size() && text[i + 2] == '/';
            if (startsFolder && endsFolder)
                m_tokens.push_back({Step::kFoldersStart, 0, 0});
            m_tokens.push_back({Step::kAcrossFolders, 0, 0});
            i += 2;
        } else if (c == '*') {
            m_tokens.push_back({Step::kInFolder, 0, 0});
            ++i;
        } else if (c == '?') {
            m_tokens.push_back({Step::kOneCharacter, 0, 0});
            ++i;
        } else {
            const std::size_t length = Utf8SequenceLength(text, i);
            m_tokens.push_back({Step::kLiteral, i, length});
            i += length;
        }
    }
}

void Glob::AddEmptyMatches(std::uint8_t* states) const {
    // Every empty match jumps forward, so one pass in order reaches them all.
    for (std::size_t i = 0; i < m_tokens.size(); ++i) {
        if (!states[i])
            continue;
        const Token& token = m_tokens[i];
        if (token.step == Step::kInFolder || token.step == Step::kAcrossFolders ||
            token.step == Step::kFoldersStart)
            states[i + 1] = 1;
        // Past the `**` and its `/`: no folder at all.
        if (token.step == Step::kFoldersStart)
            states[i + 3] = 1;
    }
}

bool Glob::Run(std::string_view path, std::uint8_t* current, std::uint8_t* next) const {
    const std::size_t stateCount = m_tokens.size() + 1;
    std::memset(current, 0, stateCount);
    current[0] = 1;
    AddEmptyMatches(current);
    for (std::size_t at = 0; at < path.size();) {
        const std::string_view c = path.substr(at, Utf8SequenceLength(path, at));
        at += c.size();
        std::memset(next, 0, stateCount);
        bool any = false;
        for (std::size_t i = 0; i < m_tokens.size(); ++i) {
            if (!current[i])
                continue;
            const Token& token = m_tokens[i];
            bool advances = false;
            bool stays = false;
            switch (token.step) {
            case Step::kLiteral:
                advances = c == std::string_view(m_pattern).substr(token.offset, token.length);
                break;
            case Step::kOneCharacter:
                advances = c != "/";
                break;
            case Step::kInFolder:
                stays = c != "/";
                break;
            case Step::kAcrossFolders:
                stays = true;
                break;
            case Step::kFoldersStart:
                break;
            }
            if (advances)
                next[i + 1] = 1;
            if (stays)
                next[i] = 1;
            any = any || advances || stays;
        }
        if (!any)
            return false;
        AddEmptyMatches(next);
        std::swap(current, next);
    }
    return current[m_tokens.size()] != 0;
}

bool Glob::Matches(std::string_view path) const {
    constexpr std::size_t kOnStack = 256;
    const std::size_t stateCount = m_tokens.size() + 1;
    if (stateCount <= kOnStack) {
        std::uint8_t current[kOnStack];
        std::uint8_t next[kOnStack];
        return Run(path, current, next);
    }
    std::vector<std::uint8_t> current(stateCount);
    std::vector<std::uint8_t> next(stateCount);
    return Run(path, current.data(), next.data());
}
