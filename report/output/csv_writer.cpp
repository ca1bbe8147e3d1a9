#include "report/output/csv_writer.h"

#include "report/number_format.h"

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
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
        out.Append(CsvField(row.path));
        if (!row.WasRead()) {
            out.Append(",,,,,,,,,");
            out.Append(CsvField(row.error));
            out.Append('\n');
            continue;
        }
        std::string notes;
        for (const std::string& note : NotesOf(row.info)) {
            if (!notes.empty())
                notes += ';';
            notes += note;
        }
        out.Append(',');
        out.Append(ImageFormatName(row.info.format));
        out.Append(',');
        out.Append(std::to_string(row.info.width));
        out.Append(',');
        out.Append(std::to_string(row.info.height));
        out.Append(',');
        out.Append(KindName(row.kind));
        out.Append(',');
        out.Append(ShortestDecimal(row.kilobytes));
        out.Append(',');
        out.Append(CsvField(row.shown));
        out.Append(',');
        out.Append(std::to_string(row.fileBytes));
        out.Append(',');
        out.Append(CsvField(notes));
        out.Append(",\n");
    }
}
