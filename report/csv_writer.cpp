#include "report/csv_writer.h"

#include "report/number_format.h"

#include <charconv>
#include <cstdint>

namespace {

bool NeedsQuotes(std::string_view text) {
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

// Most fields need no quotes, and then no copy of them is made.
void AppendField(std::string_view text, TextOutput& out) {
    if (NeedsQuotes(text))
        out.Append(CsvField(text));
    else
        out.Append(text);
}

void AppendNumber(std::uint64_t value, TextOutput& out) {
    char digits[20];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.Append(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

} // namespace

std::string CsvField(std::string_view text) {
    if (!NeedsQuotes(text))
        return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    field += '"';
    return field;
}

void WriteCsv(const ReportData& data, TextOutput& out) {
    out.Append(kCsvHeader);
    out.Append('\n');
    for (const FileRow& row : data.rows) {
        AppendField(row.path, out);
        if (!row.WasRead()) {
            out.Append(",,,,,,,,,");
            AppendField(row.error, out);
            out.Append('\n');
            continue;
        }
        out.Append(',');
        out.Append(ImageFormatName(row.info.format));
        out.Append(',');
        AppendNumber(row.info.width, out);
        out.Append(',');
        AppendNumber(row.info.height, out);
        out.Append(',');
        out.Append(KindName(row.kind));
        out.Append(',');
        out.Append(ShortestDecimal(row.kilobytes));
        out.Append(',');
        AppendField(row.shown, out);
        out.Append(',');
        AppendNumber(row.fileBytes, out);
        out.Append(',');
        std::string notes;
        for (const std::string& note : NotesOf(row.info)) {
            if (!notes.empty())
                notes += ';';
            notes += note;
        }
        AppendField(notes, out);
        out.Append(",\n");
    }
}
