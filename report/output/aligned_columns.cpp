#include "report/output/aligned_columns.h"

#include "report/text/display_width.h"
#include "report/text/shown_name.h"

#include <algorithm>

AlignedColumns::AlignedColumns(std::vector<Align> aligns, std::string indent)
    : m_aligns(std::move(aligns)), m_indent(std::move(indent)), m_widths(m_aligns.size(), 0) {}

void AlignedColumns::Measure(const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size() && i < m_widths.size(); ++i)
        m_widths[i] = std::max(
            m_widths[i], DisplayWidth(IsShownAsIs(cells[i]) ? cells[i] : ShownName(cells[i])));
}

void AlignedColumns::WriteRow(const std::vector<std::string>& cells, TextOutput& out) const {
    std::string line = m_indent;
    for (std::size_t i = 0; i < m_aligns.size(); ++i) {
        const std::string empty;
        const std::string& given = i < cells.size() ? cells[i] : empty;
        const std::string escaped = IsShownAsIs(given) ? std::string() : ShownName(given);
        const std::string& cell = escaped.empty() ? given : escaped;
        const std::size_t length = DisplayWidth(cell);
        const std::size_t padding = m_widths[i] > length ? m_widths[i] - length : 0;
        if (i > 0)
            line += "  ";
        if (m_aligns[i] == Align::kRight)
            line.append(padding, ' ');
        line += cell;
        if (m_aligns[i] == Align::kLeft)
            line.append(padding, ' ');
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    line += '\n';
    out.Append(line);
}

void AlignedColumns::WriteAll(const std::vector<std::vector<std::string>>& rows, TextOutput& out) {
    for (const std::vector<std::string>& row : rows)
        Measure(row);
    for (const std::vector<std::string>& row : rows)
        WriteRow(row, out);
}
