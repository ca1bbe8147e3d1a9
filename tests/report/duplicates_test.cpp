// The search for identical files on rows as the walk makes them: only bytes count, and a
// file that cannot be read whole is named rather than passed over.

#include "report/run/duplicate_files.h"

#include "cli/scratch_tree.h"

#include <gtest/gtest.h>

namespace {

FileRow Row(const std::string& path, std::uint64_t bytes, double kilobytes) {
    FileRow row;
    row.path = path;
    row.fileBytes = bytes;
    row.kilobytes = kilobytes;
    return row;
}

TEST(FindDuplicates, GroupsByBytesAndNamesAFileThatCannotBeRead) {
    ScratchTree tree;
    tree.Write("a/one", "same bytes");
    tree.Write("b/one", "same bytes");
    tree.Write("b/two", "same bytes");
    tree.Write("c/other", "SAME BYTES"); // the same size, other bytes
    tree.Write("c/alone", "no other of this size");
    const std::string root = tree.Root();
    // Identical files of different kinds differ in their estimates: the largest is kept.
    const std::vector<FileRow> rows = {
        Row(root + "/a/one", 10, 4),   Row(root + "/b/one", 10, 4),  Row(root + "/b/two", 10, 16),
        Row(root + "/c/alone", 21, 4), Row(root + "/c/gone", 10, 4), Row(root + "/c/other", 10, 4),
    };
    for (const unsigned threads : {1u, 3u}) {
        std::vector<std::string> warnings;
        const std::vector<DuplicateGroup> groups = FindDuplicates(rows, threads, warnings);
        ASSERT_EQ(groups.size(), 1u);
        const std::vector<std::string> paths = {root + "/a/one", root + "/b/one", root + "/b/two"};
        EXPECT_EQ(groups[0].paths, paths);
        EXPECT_EQ(groups[0].kilobytesEach, 16);
        EXPECT_EQ(groups[0].kilobytesWasted, 8);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].rfind("cannot read " + root + "/c/gone to look for duplicates: ", 0),
                  0u)
            << warnings[0];
    }
}

TEST(FindDuplicates, LargestWasteFirstThenFirstPath) {
    ScratchTree tree;
    for (const char* name : {"x1", "x2", "y1", "y2", "z1", "z2", "z3"})
        tree.Write(name, std::string(name).substr(0, 1));
    const std::string root = tree.Root() + "/";
    const std::vector<FileRow> rows = {
        Row(root + "x1", 1, 5), Row(root + "x2", 1, 5), Row(root + "y1", 1, 5),
        Row(root + "y2", 1, 5), Row(root + "z1", 1, 5), Row(root + "z2", 1, 5),
        Row(root + "z3", 1, 5),
    };
    std::vector<std::string> warnings;
    const std::vector<DuplicateGroup> groups = FindDuplicates(rows, 2, warnings);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].paths.front(), root + "z1");
    EXPECT_EQ(groups[0].kilobytesWasted, 10);
    EXPECT_EQ(groups[1].paths.front(), root + "x1");
    EXPECT_EQ(groups[2].paths.front(), root + "y1");
    EXPECT_TRUE(warnings.empty());
}

// As the walk gives them: each row with the hash of its first 1 KiB. Files that share it and
// their size are read whole; only identical bytes make a group.
TEST(FindDuplicates, FilesWhoseHeadsAgreeAreComparedWhole) {
    ScratchTree tree;
    const std::string head(1024, 'h');
    tree.Write("long1", head + "tail-a");
    tree.Write("long2", head + "tail-b");
    tree.Write("long3", head + "tail-a");
    const std::string root = tree.Root() + "/";
    std::vector<FileRow> rows;
    for (const char* name : {"long1", "long2", "long3"}) {
        rows.push_back(Row(root + name, head.size() + 6, 3));
        rows.back().headHash =
            HashOfStart(reinterpret_cast<const std::uint8_t*>(head.data()), head.size());
    }
    std::vector<std::string> warnings;
    const std::vector<DuplicateGroup> groups = FindDuplicates(rows, 2, warnings);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].paths, (std::vector<std::string>{root + "long1", root + "long3"}));
    EXPECT_TRUE(warnings.empty());
}

} // namespace
