// The pieces of the writers that scripts depend on: CSV quoting, JSON strings and numbers;
// and the table's columns, which must line up whatever script the names are in.

#include "report/output/aligned_columns.h"
#include "report/output/csv_writer.h"
#include "report/output/json_writer.h"
#include "report/text/number_format.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace {

// Quotes are expected for a comma, a double quote, a carriage return or a line feed, and a quote
// inside is doubled. Semicolons, outer spaces and UTF-8 bytes stay bare, and an empty text gives
// an empty field, not a quoted one.
TEST(CsvField, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"art/a.png", "art/a.png"},
        {"", ""},
        {"a, b.png", "\"a, b.png\""},
        {"say \"hi\".png", "\"say \"\"hi\"\".png\""},
        {"\"", "\"\"\"\""},
        {"line\nbreak", "\"line\nbreak\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"\xC3\x84rger \xC3\xB6l.png", "\xC3\x84rger \xC3\xB6l.png"}, // UTF-8 as it is
        {"semi;colon", "semi;colon"},
        {" spaced ", " spaced "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvField(c.text), c.field) << c.text;

    // Long names are searched several bytes at a time: each character that needs quotes is
    // found at every place, and the bytes next to it in value are not taken for it.
    const std::string name = "textures/ground_0123.png";
    for (const char special : {',', '"', '\r', '\n'}) {
        // The name has 24 characters, so the special one is tried at 25 places, from before the
        // first to after the last. That covers each position within a block of 8 or 16 bytes as
        // well as the tail left over.
        for (std::size_t at = 0; at <= name.size(); ++at) {
            const std::string text = name.substr(0, at) + special + name.substr(at);
            const std::string inner = special == '"' ? "\"\"" : std::string(1, special);
            EXPECT_EQ(CsvField(text), "\"" + name.substr(0, at) + inner + name.substr(at) + "\"")
                << at;
            // The neighbours are + and - for the comma, ! and # for the quote, and control
            // characters for the two line ends. A search that matched slightly too much would
            // quote these.
            for (const char near :
                 {static_cast<char>(special - 1), static_cast<char>(special + 1)}) {
                const std::string plain = name.substr(0, at) + near + name.substr(at);
                if (plain.find_first_of(",\"\r\n") == std::string::npos) {
                    EXPECT_EQ(CsvField(plain), plain) << at;
                }
            }
        }
    }
}

TEST(CsvWriter, UnreadableRowHasOnlyPathAndError) {
    ReportData data;
    FileRow row;
    row.path = "a,b.png";
    row.error = "truncated PNG header";
    data.rows.push_back(row);
    std::string written;
    // Joining the chunks keeps the test independent of how the writer splits its output; returning
    // true reports each chunk as accepted.
    TextOutput out([&](std::string_view chunk) {
        written += chunk;
        return true;
    });
    WriteCsv(data, out);
    ASSERT_TRUE(out.Finish());
    // The columns between path and error stay as empty fields, so the error still lands under its
    // own heading. The comma in the path forces quotes around it.
    EXPECT_EQ(written, std::string(kCsvHeader) + "\n\"a,b.png\",,,,,,,,,truncated PNG header\n");
}

TEST(JsonString, EscapesAndKeepsUtf8Valid) {
    EXPECT_EQ(JsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    // Newline and tab have short escapes in JSON; other control characters take the four-digit
    // form.
    EXPECT_EQ(JsonString("\n\t\x01\x1f"), "\"\\n\\t\\u0001\\u001f\"");
    EXPECT_EQ(JsonString("\xC3\xA4"), "\"\xC3\xA4\"");
    // A name that is not UTF-8 shows U+FFFD for each stray byte.
    EXPECT_EQ(JsonString("a\xFF"
                         "b\xC3"),
              "\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\"");
    // The last text is a surrogate, U+D800, written as three bytes. UTF-8 forbids it although the
    // bytes look well formed, and the parser rejects strings that hold it.
    for (const char* text : {"a\"b", "\x7f", "x\xFFy", "\xED\xA0\x80"})
        EXPECT_TRUE(nlohmann::json::accept(JsonString(text))) << text;
}

// Copying the bytes gives the double with exactly these bits; reading the integer through a double
// pointer would be undefined behaviour.
double FromBits(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(ShortestDecimal, IsValidJsonThatReadsBackTheSameDouble) {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  187,
                                  0.0028533935546875,
                                  376.1942596435547,
                                  1e16,
                                  1e-7,
                                  0.1,
                                  123456789012345680.0,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(),
                                  -std::numeric_limits<double>::max()};
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20240607);
    // Random bits spread the values over all exponents, where a uniform range would favour large
    // ones. Infinities and NaN, about one pattern in 2048, are passed over because JSON has no
    // number for them.
    while (values.size() < 20000) {
        const double value = FromBits(random());
        if (std::isfinite(value))
            values.push_back(value);
    }
    for (const double value : values) {
        const std::string text = ShortestDecimal(value);
        // With exceptions off, bad text gives a discarded value, which is not a number, so the
        // next check reports the text itself.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        ASSERT_TRUE(parsed.is_number()) << text;
        EXPECT_EQ(parsed.get<double>(), value) << text;
        // 0.0 equals -0.0, so the comparison above cannot see a lost sign.
        EXPECT_EQ(std::signbit(parsed.get<double>()), std::signbit(value)) << text;
    }
    EXPECT_EQ(ShortestDecimal(187), "187");
    EXPECT_EQ(ShortestDecimal(2048.5), "2048.5");
}

// The argument is in KiB: 0.5 is 512 bytes, and 1228.8 / 1024 is 1.2 MiB. 1023.99 would round to
// 1024.0 KiB at one decimal, so it must move up to 1.0 MiB.
TEST(ReadableSize, PicksTheUnitAPersonReads) {
    EXPECT_EQ(ReadableSize(0), "0 B");
    EXPECT_EQ(ReadableSize(0.5), "512 B");
    EXPECT_EQ(ReadableSize(187), "187.0 KiB");
    EXPECT_EQ(ReadableSize(1228.8), "1.2 MiB");
    EXPECT_EQ(ReadableSize(1023.99), "1.0 MiB");
    EXPECT_EQ(ReadableSize(3 * 1048576.0), "3.0 GiB");
}

TEST(AlignedColumns, LinesUpNamesInAnyScript) {
    using Align = AlignedColumns::Align;
    AlignedColumns columns({Align::kLeft, Align::kRight, Align::kLeft});
    std::string written;
    TextOutput out([&](std::string_view chunk) {
        written += chunk;
        return true;
    });
    columns.WriteAll({{"PATH", "KB", "KIND"},
                      {"\xE5\x9C\xB0\xE5\x9B\xBE.png", "187.", "texture"}, // 地图
                      {"\xED\x95\x9C\xEA\xB8\x80.png", "32.", "sprite"},   // 한글
                      {"\xF0\x9F\x94\xA5.png", "8.", "sprite"},            // 🔥
                      {"cafe\xCC\x81.png", "128.", "old-model"},           // é combining
                      {"\xD0\xB3\xD0\xB5\xD1\x80\xD0\xBE\xD0\xB9.png", "2992.", ""}}, // герой
                     out);
    ASSERT_TRUE(out.Finish());
    // Widths are counted in screen cells, not bytes: each Chinese or Korean character and the
    // emoji take two, a combining accent none. The widest name is the Cyrillic one with 9 cells,
    // so the Chinese one, 2 * 2 + 4 = 8, gets one space of padding before the gap of two. An empty
    // last cell leaves no spaces at the line's end.
    EXPECT_EQ(written, "PATH          KB  KIND\n"
                       "\xE5\x9C\xB0\xE5\x9B\xBE.png    187.  texture\n"
                       "\xED\x95\x9C\xEA\xB8\x80.png     32.  sprite\n"
                       "\xF0\x9F\x94\xA5.png        8.  sprite\n"
                       "cafe\xCC\x81.png    128.  old-model\n"
                       "\xD0\xB3\xD0\xB5\xD1\x80\xD0\xBE\xD0\xB9.png  2992.\n");
}

} // namespace
