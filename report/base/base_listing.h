#ifndef TOLVANE_REPORT_BASE_BASE_LISTING_H
#define TOLVANE_REPORT_BASE_BASE_LISTING_H

// What git says of the commit a run compares with (--base): which commit it is, the files
// it holds below the run's PATHs, and which of them the working tree no longer holds as
// they were. Asked while the walk goes on, so that the run waits for git as little as it
// can; nothing is checked out and neither the working tree nor the index is touched.

#include "imagesize/image_file.h"
#include "report/budgets/baseline.h"
#include "report/git/git_index.h"
#include "report/git/git_outputs.h"
#include "report/git/index_time.h"
#include "report/base/ordered_lookup.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct BaseRequest {
    std::string ref;                // as typed
    bool exact = false;             // REF itself rather than its merge-base with HEAD
    std::string folder;             // the identity of a folder of the work tree, where git is run
    std::vector<std::string> roots; // the identities of the run's PATHs
    // Whether the commit's files may be told from the index, when it is HEAD's tree, rather
    // than listed by git: false only to compare the two.
    bool fromIndex = true;
};

struct BaseListing {
    std::string error;     // what is wrong, for a usage error; empty when the rest is set
    std::string top;       // the identity of the work tree's top folder
    std::string gitFolder; // the repository's own (common) git folder, as git names it
    BaseCommit commit;
    bool shallow = false;
    // The commit's files in the roots, in git's order (see ForEachCommittedFile): as git
    // lists them, or, when the index is HEAD's tree, as its entries and the changes from
    // HEAD's tree to the commit tell them.
    std::vector<TreeEntry> entries;
    bool listedFromIndex = false;
    std::vector<TreeChange> changes;
    std::vector<std::string> pathspecs; // the roots below the top; none for all
    // git's index, when it can be read (versions 2 to 4, neither split nor sparse) and the
    // system gives the stat data it compares: each file whose staged object is the commit's
    // and whose stat data are those staged is unchanged, as `git status` tells.
    std::optional<GitIndex> index;
    IndexTime indexTime;
    // Otherwise the paths below the top whose working tree contents may differ from the
    // commit's, as `git diff-index` tells, in byte order.
    std::vector<std::string> differing;
};

// One file of the commit. Its texts last as long as the call it is given to.
struct CommittedFile {
    std::string_view mode; // "100644", "100755" (a file), "120000" (a link), "160000" (a submodule)
    std::string_view object;
    std::string_view path; // below the work tree's top, '/' between names
};

// Calls visit with each of the commit's files the listing holds, in path order.
void ForEachCommittedFile(const BaseListing& listing,
                          const std::function<void(const CommittedFile&)>& visit);

// Whether the working tree's files, whose stamps and sizes this run read, are the ones the
// commit holds (object), as the listing tells; false when that cannot be told. Of a link,
// whose stamp is its target's, only the object staged is compared. Asked in path order,
// each answer costs about one comparison of paths.
class CommittedCheck {
public:
    explicit CommittedCheck(const BaseListing& listing);
    bool Same(std::string_view path, std::string_view object, bool link, const FileStamp& stamp,
              std::uint64_t size);

private:
    struct PathOfEntry {
        const GitIndex* index;
        std::string_view operator()(const IndexEntry& entry) const { return index->PathOf(entry); }
    };
    const BaseListing& m_listing;
    std::optional<OrderedLookup<std::vector<IndexEntry>, PathOfEntry>> m_staged;
};

BaseListing ListBase(const BaseRequest& request);

#endif
