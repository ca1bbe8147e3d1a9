#ifndef TOLVANE_REPORT_GIT_GIT_INDEX_H
#define TOLVANE_REPORT_GIT_GIT_INDEX_H

// Reading git's index (the staging area) as `git status` reads it: for each path, the
// object staged and the file's stat data when it was last staged or refreshed. A file whose
// stat data are still those is, for git, unchanged since. Versions 2, 3 and 4 are read; an
// index that is only a part of one (a split index) or that holds whole folders (a sparse
// index) is refused, as is anything that is not such an index.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What git records of a file's status, as it records it (seconds truncated to 32 bits, the
// size too).
struct IndexStat {
    std::uint32_t ctimeSeconds = 0;
    std::uint32_t ctimeNanoseconds = 0;
    std::uint32_t mtimeSeconds = 0;
    std::uint32_t mtimeNanoseconds = 0;
    std::uint32_t inode = 0;
    std::uint32_t uid = 0;
    std::uint32_t gid = 0;
    std::uint32_t size = 0;
};

// One entry, its path and object kept apart (see GitIndex): an index of many files is read
// into two blocks of memory rather than one or two for each file.
struct IndexEntry {
    std::uint32_t pathAt = 0; // where its path starts in GitIndex::paths
    std::uint32_t pathSize = 0;
    std::array<unsigned char, 32> object{}; // its first objectBytes bytes
    std::uint32_t mode = 0; // as a tree holds it: 0100644, 0100755, 0120000, 0160000
    IndexStat stat;
    // Staged as stage 0, with no flag that makes git skip its stat data (assume-unchanged,
    // skip-worktree, intent-to-add).
    bool plain = false;
    // Staged as stage 0 and not only as an intent to add: a tree written from the index
    // would hold it.
    bool inTree = false;
};

struct GitIndex {
    std::vector<IndexEntry> entries; // in the index's order (byte order of the paths, then stage)
    std::string paths;               // the entries' paths, one after another
    std::size_t objectBytes = 20;
    // The tree the whole index makes, as the index's cache of trees records it; empty when
    // that record is out of date (the index changed since a tree was last written or read
    // from it) or missing.
    std::string tree;

    // Below the work tree's top, with '/'.
    std::string_view PathOf(const IndexEntry& entry) const {
        return std::string_view(paths).substr(entry.pathAt, entry.pathSize);
    }
    // Lowercase hexadecimal, written into room (whose memory a caller may use again).
    std::string_view ObjectOf(const IndexEntry& entry, std::string& room) const;
    // Whether the entry's object is the one written in lowercase hexadecimal.
    bool HasObject(const IndexEntry& entry, std::string_view hex) const;
};

// objectBytes: 20 for SHA-1, 32 for SHA-256.
std::optional<GitIndex> ReadGitIndex(std::string_view bytes, std::size_t objectBytes);

#endif
