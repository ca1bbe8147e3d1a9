#ifndef TOLVANE_REPORT_OUTPUT_ALIGNED_COLUMNS_H
#define TOLVANE_REPORT_OUTPUT_ALIGNED_COLUMNS_H

// Text in columns for a person, each cell as ShownName shows it: each column as wide as its widest
// cell, counted in the columns a terminal gives its characters (DisplayWidth), two spaces between
// columns, numbers aligned on the right. The rows are measured first and written afterwards, so
// that a long table need not be held in memory.

#include "report/output/text_output.h"

#include <string>
#include <vector>

class AlignedColumns {
public:
    enum class Align { kLeft, kRight };

    // indent: written before every line.
    explicit AlignedColumns(std::vector<Align> aligns, std::string indent = "");

    // Widens the columns to hold the row's cells.
    void Measure(const std::vector<std::string>& cells);

    // Writes one row, measured before, without spaces at its end.
    void WriteRow(const std::vector<std::string>& cells, TextOutput& out) const;

    // Measures and writes rows held together.
    void WriteAll(const std::vector<std::vector<std::string>>& rows, TextOutput& out);

private:
    std::vector<Align> m_aligns;
    std::string m_indent;
    std::vector<std::size_t> m_widths;
};

#endif
