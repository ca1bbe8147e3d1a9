// The SIZE and PIXELS texts of the command line.

#include "report/budgets/size_limit.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SizeLimit, ReadsNumbersAndBinaryUnitsInAnyCase) {
    const struct {
        const char* text;
        double kilobytes;
    } cases[] = {
        {"0", 0},
        {"512", 512},
        {"2048.5", 2048.5},
        {"007", 7},
        {"1KB", 1},
        {"1kib", 1},
        {"1.5MB", 1536},
        {"1.5mib", 1536},
        {"2Gb", 2 * 1048576.0},
        {"2GiB", 2 * 1048576.0},
        {"0.1", 0.1}, // the double nearest 0.1, as the core reads it
        {"0.1MB", 0.1 * 1024},
        {"123456789.123456789", 123456789.123456789},
        {"48 MiB", 48 * 1024.0}, // one space before the unit
        {"1 kb", 1},
    };
    for (const auto& c : cases) {
        const std::optional<double> kilobytes = ParseSizeLimit(c.text);
        ASSERT_TRUE(kilobytes.has_value()) << c.text;
        EXPECT_EQ(*kilobytes, c.kilobytes) << c.text;
    }
}

TEST(SizeLimit, RefusesEverythingElse) {
    for (const char* text :
         {"",     " 1", "1 ",  "1  KB", "1\tKB", ".5",   "5.", "-1",  "+1",  "1e3",  "1,5",
          "1KBs", "1B", "1TB", "KB",    "1.5.5", "0x10", "1K", "inf", "nan", "1e400"}) {
        EXPECT_FALSE(ParseSizeLimit(text).has_value()) << "'" << text << "'";
    }
    // A number beyond the range of a double is refused, not taken as infinity.
    EXPECT_FALSE(ParseSizeLimit(std::string(400, '9')).has_value());
}

TEST(SizeLimit, PixelCountsAreDigitsWithinRange) {
    EXPECT_EQ(ParsePixelCount("0"), 0u);
    EXPECT_EQ(ParsePixelCount("4096"), 4096u);
    EXPECT_EQ(ParsePixelCount("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
    for (const char* text : {"", "-1", "1.0", "1px", " 1", "18446744073709551616"})
        EXPECT_FALSE(ParsePixelCount(text).has_value()) << "'" << text << "'";
}

} // namespace
