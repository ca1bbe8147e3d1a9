#include "report/output/csv_writer.h"

#include "report/text/number_format.h"
#include "report/text/shown_name.h"

#include <charconv>
#include <cstdint>
#include <cstring>

namespace {

// True when a byte of the eight is below `limit`, which is at most 0x80.
bool HasByteBelow(std::uint64_t eight, unsigned char limit) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    return ((eight - kOnes * limit) & ~eight & (kOnes << 7)) != 0;
}

bool IsSpecial(char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// Eight bytes at a time: the paths are long and seldom need quotes. The characters that do
// all lie below '-', and so do few others in names.
bool NeedsQuotes(std::string_view text) {
    std::size_t at = 0;
    for (; text.size() - at >= 8; at += 8) {
        std::uint64_t eight;
        std::memcpy(&eight, text.data() + at, sizeof eight);
        if (!HasByteBelow(eight, ',' + 1))
            continue;
        for (std::size_t i = at; i < at + 8; ++i) {
            if (IsSpecial(text[i]))
                return true;
        }
    }
    for (; at < text.size(); ++at) {
        if (IsSpecial(text[at]))
            return true;
    }
    return false;
}

// Most fields need no quotes, and then no copy of them is made. A name's control
// characters are shown escaped, as a person reads the table.
void AppendField(std::string_view text, TextOutput& out) {
    if (!IsShownAsIs(text)) {
        out.Append(CsvField(ShownName(text)));
        return;
    }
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
    std::string notes; // kept from row to row, so that it is allocated once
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
        notes.clear();
        AppendNotes(row, ";", notes);
        AppendField(notes, out);
        out.Append(",\n");
    }
}
