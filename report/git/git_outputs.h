#ifndef TOLVANE_REPORT_GIT_GIT_OUTPUTS_H
#define TOLVANE_REPORT_GIT_GIT_OUTPUTS_H

// Reading what git's plumbing commands write with -z: byte for byte, whatever a path
// holds (spaces, quotes, newlines, bytes that are no UTF-8). Each reader refuses a text it
// does not fully understand rather than guess.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of `git ls-tree -r -z`: "<mode> SP <type> SP <object> TAB <path> NUL".
struct TreeEntry {
    std::string mode; // "100644", "100755" (a file), "120000" (a link), "160000" (a submodule)
    std::string object;
    std::string path; // below the tree's top, '/' between names, as git stores it
};

// The entries, or nothing when the text is not such a listing.
std::optional<std::vector<TreeEntry>> ReadTreeListing(std::string_view text);

// One change of `git diff-tree -r -z --raw --no-renames A B`:
// ":<mode A> SP <mode B> SP <object A> SP <object B> SP <status> NUL <path> NUL", where the
// status is A (added in B), D (deleted in B), M (modified) or T (its type changed).
struct TreeChange {
    char status = 'M';
    TreeEntry after; // as B holds it; only the path for a deletion
};

// The changes, or nothing when the text is not such a diff.
std::optional<std::vector<TreeChange>> ReadTreeChanges(std::string_view text);

// The NUL-ended names of `git diff-index --name-only -z` and the like.
std::optional<std::vector<std::string>> ReadNameList(std::string_view text);

// One object of `git cat-file --batch`: "<object> SP <type> SP <size> LF <contents> LF", or
// "<object> SP missing LF".
struct BatchObject {
    std::string object;
    bool missing = false;
    std::string contents;
};

std::optional<std::vector<BatchObject>> ReadBatchObjects(std::string_view text);

// A Git LFS pointer file: what a repository holds in place of a large file's contents.
struct LfsPointer {
    std::string oid; // 64 lowercase hexadecimal digits of its SHA-256
    unsigned long long size = 0;
};

// The pointer these contents are, or nothing when they are no valid pointer. Its lines are
// "version https://git-lfs.github.com/spec/v1", then "oid sha256:<hex>" and "size <n>"
// among keys in order, each line ended by LF.
std::optional<LfsPointer> ReadLfsPointer(std::string_view contents);

// Where the LFS object lies in a repository's local store, below its git folder:
// lfs/objects/OID[0:2]/OID[2:4]/OID.
std::string LfsObjectPath(const std::string& gitFolder, const LfsPointer& pointer);

#endif
