#include "report/ignore/ignore_file.h"

namespace {

// Git drops the spaces at a line's end, but not one a '\' escapes.
std::string_view WithoutTrailingSpaces(std::string_view line) {
    std::size_t firstTrailingSpace = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == ' ') {
            if (firstTrailingSpace == std::string_view::npos)
                firstTrailingSpace = i;
            continue;
        }
        if (line[i] == '\\' && ++i == line.size())
            return line;
        firstTrailingSpace = std::string_view::npos;
    }
    return line.substr(0, firstTrailingSpace);
}

} // namespace

IgnoreFile ParseIgnoreFile(std::string_view text) {
    IgnoreFile file;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::uint32_t number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        if (line.back() == '\r')
            line.remove_suffix(1);
        line = WithoutTrailingSpaces(line);
        if (line.empty())
            continue;
        const bool negated = line.front() == '!';
        PatternCompiling compiling = Pattern::Compile(line.substr(negated ? 1 : 0));
        if (!compiling.pattern)
            continue;
        file.rules.push_back({std::move(*compiling.pattern), negated, number, std::string(line)});
    }
    return file;
}

const IgnoreRule* IgnoreFile::LastMatch(std::string_view path, bool isFolder,
                                        bool ignoringCase) const {
    for (std::size_t i = rules.size(); i-- > 0;) {
        if (rules[i].pattern.MatchesItself(path, isFolder, ignoringCase))
            return &rules[i];
    }
    return nullptr;
}
