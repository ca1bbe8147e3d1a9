#include "report/output/markdown_table.h"

#include "report/text/shown_name.h"
#include "report/text/utf8.h"

namespace {

bool IsMarkup(char c) {
    return std::string_view("\\`*_[]<>|~&$@#:").find(c) != std::string_view::npos;
}

// Bytes of MarkdownText for each character of already shown text, in order.
std::vector<std::size_t> EscapedSizes(std::string_view shown) {
    std::vector<std::size_t> sizes;
    for (std::size_t at = 0; at < shown.size();) {
        const std::size_t length = Utf8SequenceLength(shown, at);
        sizes.push_back(length + (IsMarkup(shown[at]) ? 1 : 0));
        at += length;
    }
    return sizes;
}

// Bounds the lines and the notes around them (marker, headings, totals, table heads, "and
// N more"), each of their texts that may be long cut to kMarkdownPathBytes.
constexpr std::size_t kOutsideLists = 8192;

} // namespace

std::string MarkdownText(std::string_view text) {
    std::string escaped;
    for (const char c : ShownName(text)) {
        if (IsMarkup(c))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::string MarkdownCell(std::string_view text, std::size_t bytes) {
    std::string escaped = MarkdownText(text);
    if (escaped.size() <= bytes)
        return escaped;
    const std::string shown = ShownName(text);
    const std::vector<std::size_t> sizes = EscapedSizes(shown);
    const std::size_t keep = (bytes - 3) / 2;
    std::size_t headChars = 0, headBytes = 0, headEscaped = 0;
    while (headChars < sizes.size() && headEscaped + sizes[headChars] <= keep) {
        headEscaped += sizes[headChars];
        headBytes += Utf8SequenceLength(shown, headBytes);
        ++headChars;
    }
    std::size_t tailChars = 0, tailEscaped = 0;
    while (tailChars < sizes.size() - headChars &&
           tailEscaped + sizes[sizes.size() - 1 - tailChars] <= keep) {
        tailEscaped += sizes[sizes.size() - 1 - tailChars];
        ++tailChars;
    }
    std::size_t tailStart = headBytes;
    for (std::size_t skipped = sizes.size() - headChars - tailChars; skipped > 0; --skipped)
        tailStart += Utf8SequenceLength(shown, tailStart);
    return MarkdownText(std::string_view(shown).substr(0, headBytes)) + "..." +
           MarkdownText(std::string_view(shown).substr(tailStart));
}

std::string MarkdownRow(const std::vector<std::string>& cells) {
    std::string row = "|";
    for (const std::string& cell : cells)
        row += " " + cell + " |";
    return row + "\n";
}

std::string MarkdownHead(const std::vector<std::string>& columns) {
    std::vector<std::string> names;
    std::string rule = "|";
    for (std::string name : columns) {
        const bool right = name.back() == '>';
        if (right)
            name.pop_back();
        names.push_back(name);
        rule += right ? "---:|" : "---|";
    }
    return MarkdownRow(names) + rule + "\n";
}

MarkdownRoom::MarkdownRoom(std::size_t lists)
    : m_left(kMarkdownBytes - kOutsideLists), m_lists(lists) {}

void MarkdownRoom::WriteList(TextOutput& out, const std::string& head, std::size_t count,
                             std::size_t most, const std::function<std::string(std::size_t)>& row,
                             const char* what) {
    const std::size_t part = m_lists > 0 ? m_left / m_lists : 0;
    if (m_lists > 0)
        --m_lists;
    if (count == 0)
        return;
    out.Append(head);
    std::size_t used = 0;
    std::size_t shown = 0;
    for (; shown < count && shown < most; ++shown) {
        const std::string text = row(shown);
        if (used + text.size() > part)
            break;
        out.Append(text);
        used += text.size();
    }
    m_left -= used;
    if (count > shown)
        out.Append("\nand " + std::to_string(count - shown) + " more " + what + "\n");
}
