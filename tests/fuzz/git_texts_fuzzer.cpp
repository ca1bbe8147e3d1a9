// Feeds any bytes to the readers of what git writes and of the files of git the report
// reads: ls-tree, name lists and cat-file batches as git's plumbing writes them with -z,
// git's index, Git LFS pointers, ignore files and config files. No input may crash or read
// out of bounds; what a reader accepts is whole (a listing's entries hold every byte of
// it), an object's name has its format's length, an LFS pointer's object is 64 lowercase
// hexadecimal digits, and an ignore file's rules come in line order.

#include "report/git/git_index.h"
#include "report/git/git_outputs.h"
#include "report/ignore/git_config.h"
#include "report/ignore/ignore_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    if (const auto entries = ReadTreeListing(input)) {
        std::size_t bytes = 0;
        for (const TreeEntry& entry : *entries) {
            Require(entry.mode.size() == 6 && !entry.path.empty() && !entry.object.empty());
            Require(entry.path.find('\0') == std::string::npos);
            bytes += entry.path.size() + entry.object.size() + entry.mode.size();
        }
        Require(bytes <= input.size());
    }
    if (const auto changes = ReadTreeChanges(input)) {
        for (const TreeChange& change : *changes) {
            Require(!change.after.path.empty() &&
                    change.after.path.find('\0') == std::string::npos);
            Require((change.status == 'D') == change.after.object.empty());
            Require(change.status == 'D' || change.after.mode.size() == 6);
        }
    }
    if (const auto names = ReadNameList(input)) {
        std::size_t bytes = 0;
        for (const std::string& name : *names)
            bytes += name.size() + 1;
        Require(bytes == input.size());
    }
    if (const auto objects = ReadBatchObjects(input)) {
        std::size_t bytes = 0;
        for (const BatchObject& object : *objects)
            bytes += object.contents.size();
        Require(bytes <= input.size());
    }
    if (const auto pointer = ReadLfsPointer(input)) {
        Require(pointer->oid.size() == 64);
        for (const char c : pointer->oid)
            Require((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        const std::string path = LfsObjectPath("/g", *pointer);
        Require(path == "/g/lfs/objects/" + pointer->oid.substr(0, 2) + "/" +
                            pointer->oid.substr(2, 2) + "/" + pointer->oid);
    }

    for (const std::size_t objectBytes : {std::size_t{20}, std::size_t{32}}) {
        if (const auto index = ReadGitIndex(input, objectBytes)) {
            std::string room;
            for (const IndexEntry& entry : index->entries) {
                Require(!index->PathOf(entry).empty());
                Require(index->HasObject(entry, index->ObjectOf(entry, room)));
            }
            Require(index->tree.empty() || index->tree.size() == objectBytes * 2);
        }
    }

    const IgnoreFile ignores = ParseIgnoreFile(input);
    std::uint32_t line = 0;
    for (const IgnoreRule& rule : ignores.rules) {
        Require(rule.line > line);
        line = rule.line;
        rule.pattern.Matches("a/b.png");
    }
    ignores.LastMatch("art/Library/x.png", false, true);
    ConfigTrue(LastConfigValue(input, "core", "excludesfile"));
    return 0;
}
