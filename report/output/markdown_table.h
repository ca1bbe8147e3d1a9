#ifndef TOLVANE_REPORT_OUTPUT_MARKDOWN_TABLE_H
#define TOLVANE_REPORT_OUTPUT_MARKDOWN_TABLE_H

// The tables of the markdown report, and the room they share: a pull-request comment
// takes at most 65,536 characters, so each list of the report stops where its share of
// that would run out, however many files there are and however long their names.

#include "report/output/text_output.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The most lines of a list of files.
constexpr std::size_t kMarkdownListLines = 20;

// The most bytes of a cell that names a path or a budget; a longer one keeps its start and
// its end.
constexpr std::size_t kMarkdownPathBytes = 300;

// The most bytes of the whole report: GitHub's limit of a comment in UTF-16 code units,
// of which no text has more than it has bytes of UTF-8.
constexpr std::size_t kMarkdownBytes = 65536;

// Text for a table cell: what markdown or GitHub would read as markup (emphasis, code, links,
// tables, mentions, references, emoji) escaped with '\', after control characters and bytes
// that are not UTF-8 are shown as ShownName shows them.
std::string MarkdownText(std::string_view text);

// MarkdownText of the text, cut in the middle to at most `bytes` between whole characters
// and never inside an escape, "..." marking the cut.
std::string MarkdownCell(std::string_view text, std::size_t bytes = kMarkdownPathBytes);

// "| a | b |\n".
std::string MarkdownRow(const std::vector<std::string>& cells);

// A table's head: each column left-aligned, or right-aligned when its name ends in '>'.
std::string MarkdownHead(const std::vector<std::string>& columns);

// The bytes the lists may take, shared as they are written: each gets an equal part of what
// is left, so that what one does not use goes to those after it. Everything else the
// report writes is short and bounded, and kept out of it.
class MarkdownRoom {
public:
    explicit MarkdownRoom(std::size_t lists);

    // Writes the head and rows 0, 1, ... while fewer than `most` and within this list's part,
    // then "and N more WHAT" for those left out; nothing for an empty list.
    void WriteList(TextOutput& out, const std::string& head, std::size_t count, std::size_t most,
                   const std::function<std::string(std::size_t)>& row, const char* what);

private:
    std::size_t m_left;
    std::size_t m_lists;
};

#endif
