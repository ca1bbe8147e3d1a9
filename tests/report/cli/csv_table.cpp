#include "csv_table.h"

#include <stdexcept>

std::vector<CsvRecord> ParseCsv(const std::string& text) {
    std::vector<CsvRecord> records;
    CsvRecord record;
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '"') {
            ++i;
            for (;;) {
                if (i >= text.size())
                    throw std::runtime_error("CSV: quoted field not closed");
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text[i++];
            }
            if (i < text.size() && text[i] != ',' && text[i] != '\n')
                throw std::runtime_error("CSV: text after a closing quote");
        } else {
            while (i < text.size() && text[i] != ',' && text[i] != '\n') {
                if (text[i] == '"' || text[i] == '\r')
                    throw std::runtime_error("CSV: quote or CR in an unquoted field");
                field += text[i++];
            }
        }
        if (i >= text.size())
            throw std::runtime_error("CSV: last record without a line end");
        record.push_back(std::move(field));
        field.clear();
        if (text[i++] == '\n') {
            records.push_back(std::move(record));
            record.clear();
        }
    }
    return records;
}
