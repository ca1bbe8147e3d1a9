// Files written whole or not at all, as the baseline is: the folders are made, and a
// failure names its reason and leaves nothing beside the file.

#include "report/output/output_file.h"

#include "cli/scratch_tree.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::size_t EntriesIn(const std::filesystem::path& folder) {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++entries;
    return entries;
}

TEST(WriteWholeFile, MakesTheFoldersAndReplacesTheFile) {
    const ScratchTree tree;
    const std::string path = tree.Root() + "/keep/budgets/art.json";
    EXPECT_EQ(WriteWholeFile(path, "first"), std::nullopt);
    EXPECT_EQ(WriteWholeFile(path, "second"), std::nullopt);
    EXPECT_EQ(tree.Read("keep/budgets/art.json"), "second");
    EXPECT_EQ(EntriesIn(tree.PathOf("keep/budgets")), 1u);
}

TEST(WriteWholeFile, FailureSaysWhyAndLeavesNothing) {
    const ScratchTree tree;
    tree.Write("budgets", "");
    EXPECT_EQ(WriteWholeFile(tree.Root() + "/budgets/ui/art.json", "text"),
              "cannot make its folder: not a folder");
    EXPECT_EQ(tree.Read("budgets"), "");

    tree.MakeFolder("keep/art.json");
    EXPECT_NE(WriteWholeFile(tree.Root() + "/keep/art.json", "text"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_empty(tree.PathOf("keep/art.json")));
    EXPECT_EQ(EntriesIn(tree.PathOf("keep")), 1u);
}

} // namespace
