#include "report/base/ordered_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(OrderedLookup, FindsPathsAskedInOrderOutOfOrderAgainAndFarAhead) {
    std::vector<std::string> paths;
    for (int i = 0; i < 100; ++i)
        paths.push_back("art/" + std::to_string(1000 + i) + ".png");
    const auto self = [](const std::string& path) -> const std::string& { return path; };
    OrderedLookup<std::vector<std::string>, decltype(self)> lookup(paths, self);
    const struct {
        std::string path;
        std::size_t found;
    } cases[] = {
        {"art/1000.png", 0},  {"art/1001.png", 1},  {"art/1000.png", 0},    // again, and back
        {"art/1003.png", 3},  {"art/1080.png", 80}, {"art/1081.png", 81},   // far ahead
        {"art/1040.png", 40}, {"art/0.png", 100},   {"art/1040x.png", 100}, // back; none
        {"art/1041.png", 41}, {"zzz", 100},         {"art/1099.png", 99},   {"", 100},
    };
    for (const auto& [path, found] : cases)
        EXPECT_EQ(lookup.Find(path), found) << path;
    const std::vector<std::string> none;
    OrderedLookup<std::vector<std::string>, decltype(self)> empty(none, self);
    EXPECT_EQ(empty.Find("a"), 0u);
}
