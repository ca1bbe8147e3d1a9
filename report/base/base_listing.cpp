#include "report/base/base_listing.h"

#include "report/console/console.h"
#include "report/git/git_command.h"
#include "report/paths/paths.h"

#include <algorithm>

namespace {

// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// The top of the work tree: the folder, less as many names as git's prefix for it holds.
// Worked out from the folder's identity rather than taken from git, which resolves links:
// the report's paths are identities made from what was typed.
std::string TopOf(std::string folder, const std::string& prefix) {
    const std::size_t names =
        static_cast<std::size_t>(std::count(prefix.begin(), prefix.end(), '/'));
    for (std::size_t i = 0; i < names; ++i)
        folder = ParentFolder(folder);
    return folder;
}

std::string NoMergeBase(const BaseRequest& request, bool shallow) {
    std::string error = "--base: " + request.ref + " and HEAD have no commit in common";
    return error + (shallow ? " in this shallow clone: fetch more of the history (git fetch "
                              "--unshallow, or fetch-depth: 0 in a CI checkout)"
                            : " (unrelated histories); --base-exact compares with " + request.ref +
                                  " itself");
}

struct Resolved {
    std::string commit;
    std::string error;
};

// The commit REF names, as git resolves it.
Resolved ResolveCommit(const std::string& top, const std::string& ref) {
    const GitAnswer answer =
        RunGit(top, {"rev-parse", "--verify", "--quiet", "--end-of-options", ref + "^{commit}"});
    if (answer.exitCode < 0)
        return {{}, "--base needs git: " + answer.error};
    const std::vector<std::string> lines = Lines(answer.out);
    if (!answer.error.empty() || lines.size() != 1)
        return {{},
                "--base: unknown revision " + ref +
                    " (a branch, tag or commit this clone has; fetch it first if it is a "
                    "remote's)"};
    return {lines[0], {}};
}

// Whether a path below the top is below one of the literal pathspecs (all when none).
bool BelowAny(std::string_view path, const std::vector<std::string>& pathspecs) {
    if (pathspecs.empty())
        return true;
    return std::any_of(pathspecs.begin(), pathspecs.end(), [&](const std::string& spec) {
        return path.compare(0, spec.size(), spec) == 0 &&
               (path.size() == spec.size() || path[spec.size()] == '/');
    });
}

// A mode as git writes it, in six octal digits, into room for them.
std::string_view ModeText(std::uint32_t mode, char (&text)[6]) {
    for (std::size_t i = 0; i < 6; ++i)
        text[5 - i] = static_cast<char>('0' + ((mode >> (3 * i)) & 7));
    return std::string_view(text, 6);
}

// Whether the changes are in path order, each path once, as git writes them.
bool InPathOrder(const std::vector<TreeChange>& changes) {
    return std::adjacent_find(changes.begin(), changes.end(),
                              [](const TreeChange& a, const TreeChange& b) {
                                  return !(a.after.path < b.after.path);
                              }) == changes.end();
}

} // namespace

BaseListing ListBase(const BaseRequest& request) {
    BaseListing listing;
    const auto fail = [&](std::string error) {
        listing.error = std::move(error);
        return listing;
    };
    // HEAD's tree, last, for the index's cache of trees; an unborn HEAD has none, which
    // --verify --quiet tells by exit status 1 alone.
    const GitAnswer where =
        RunGit(request.folder, {"rev-parse", "--is-inside-work-tree", "--is-shallow-repository",
                                "--path-format=absolute", "--git-common-dir", "--git-path", "index",
                                "--show-prefix", "--verify", "--quiet", "HEAD^{tree}"});
    if (where.exitCode < 0)
        return fail("--base needs git: " + where.error);
    std::vector<std::string> lines = Lines(where.out);
    std::string headTree;
    if (where.exitCode == 0 && !lines.empty()) {
        headTree = lines.back();
        lines.pop_back();
    }
    if (where.exitCode > 1 || lines.size() < 4 || lines.size() > 5 || lines[0] != "true")
        return fail("--base: " + request.folder + " is not in a git work tree" +
                    (where.exitCode <= 1 ? "" : " (" + where.error + ")"));
    listing.shallow = lines[1] == "true";
    listing.gitFolder = lines[2];
    const std::string indexFile = lines[3];
    listing.top = TopOf(request.folder, lines.size() == 5 ? lines[4] : "");
    std::vector<std::string> pathspecs;
    for (const std::string& root : request.roots) {
        const std::optional<std::string> below = RelativePath(root, listing.top);
        if (!below)
            return fail("--base: " + root + " is not in the work tree of " + listing.top);
        if (below->empty()) {
            pathspecs.clear();
            break;
        }
        pathspecs.push_back(WithSlashes(*below));
    }
    listing.pathspecs = pathspecs;

    // With a merge-base asked for, git resolves REF as it looks for it, which spares a run
    // of git; it is asked what REF is only when that fails, to say why.
    listing.commit.ref = request.ref;
    listing.commit.mergeBase = !request.exact;
    if (!request.exact) {
        const GitAnswer base =
            RunGit(listing.top, {"merge-base", "--end-of-options", request.ref, "HEAD"});
        if (base.exitCode < 0)
            return fail("--base needs git: " + base.error);
        if (base.error.empty() && Lines(base.out).size() == 1) {
            listing.commit.commit = Lines(base.out)[0];
        } else {
            if (std::string error = ResolveCommit(listing.top, request.ref).error; !error.empty())
                return fail(error);
            if (base.exitCode == 1)
                return fail(NoMergeBase(request, listing.shallow));
            return fail("--base: HEAD names no commit, so it has no merge-base with " +
                        request.ref + " (" + base.error + ")");
        }
    } else {
        const Resolved ref = ResolveCommit(listing.top, request.ref);
        if (!ref.error.empty())
            return fail(ref.error);
        listing.commit.commit = ref.commit;
    }

    // The index's time is taken before it is read: an index written in between is only
    // newer than the time says, which makes more files racy, never fewer.
    if (const std::optional<IndexTime> time = ModificationTime(indexFile)) {
        const WholeFile file = ReadWholeFile(indexFile);
        // The object format's size: 20 bytes for SHA-1, 32 for SHA-256.
        const std::size_t objectBytes = listing.commit.commit.size() / 2;
        if (file.ok)
            listing.index = ReadGitIndex(file.text, objectBytes);
        listing.indexTime = *time;
    }

    // An index that is HEAD's tree, as its cache of trees tells, lists the commit's files
    // once the few that differ between the two commits are told: that spares git listing
    // every file, and this run reading the list.
    if (request.fromIndex && listing.index && !headTree.empty() &&
        listing.index->tree == headTree) {
        std::vector<std::string> diff = {
            "--literal-pathspecs", "diff-tree", "-r", "-z", "--raw", "--no-renames", headTree,
            listing.commit.commit, "--"};
        diff.insert(diff.end(), pathspecs.begin(), pathspecs.end());
        // git reads the index for the attributes of what it compares, which a list of
        // changes does not show: it is pointed at none, which spares reading every entry.
        const GitAnswer changed = RunGit(
            listing.top, diff, {}, {"GIT_INDEX_FILE=" + listing.gitFolder + "/no-such/index"});
        const std::optional<std::vector<TreeChange>> changes = ReadTreeChanges(changed.out);
        if (!changed.error.empty() || !changes)
            return fail("--base: git could not compare HEAD with " + listing.commit.commit +
                        (changed.error.empty() ? "" : ": " + changed.error));
        if (InPathOrder(*changes)) {
            listing.changes = std::move(*changes);
            listing.listedFromIndex = true;
        }
    }
    if (!listing.listedFromIndex) {
        std::vector<std::string> tree = {
            "--literal-pathspecs", "ls-tree", "-r", "-z", "--full-tree",
            listing.commit.commit, "--"};
        tree.insert(tree.end(), pathspecs.begin(), pathspecs.end());
        const GitAnswer answer = RunGit(listing.top, tree);
        std::optional<std::vector<TreeEntry>> entries = ReadTreeListing(answer.out);
        if (!answer.error.empty() || !entries)
            return fail("--base: git could not list the files of " + listing.commit.commit +
                        (answer.error.empty() ? "" : ": " + answer.error));
        listing.entries = std::move(*entries);
    }
    if (listing.index)
        return listing;

    std::vector<std::string> diff = {
        "--literal-pathspecs",     "diff-index",          "-z", "--name-only", "--no-renames",
        "--ignore-submodules=all", listing.commit.commit, "--"};
    diff.insert(diff.end(), pathspecs.begin(), pathspecs.end());
    const GitAnswer differing = RunGit(listing.top, diff);
    std::optional<std::vector<std::string>> names = ReadNameList(differing.out);
    if (!differing.error.empty() || !names)
        return fail("--base: git could not compare the working tree with " + listing.commit.commit +
                    (differing.error.empty() ? "" : ": " + differing.error));
    listing.differing = std::move(*names);
    std::sort(listing.differing.begin(), listing.differing.end());
    return listing;
}

namespace {

bool Racy(const IndexStat& stat, const IndexTime& written) {
    const std::int64_t seconds = stat.mtimeSeconds;
    return seconds > written.seconds ||
           (seconds == written.seconds && stat.mtimeNanoseconds >= written.nanoseconds);
}

} // namespace

void ForEachCommittedFile(const BaseListing& listing,
                          const std::function<void(const CommittedFile&)>& visit) {
    if (!listing.listedFromIndex) {
        for (const TreeEntry& entry : listing.entries)
            visit({entry.mode, entry.object, entry.path});
        return;
    }
    // The index's entries, HEAD's files, with the changes to the commit's put in their place.
    const GitIndex& index = *listing.index;
    char mode[6];
    std::string object;
    std::size_t next = 0;
    const auto visitStagedBefore = [&](const std::string* path) {
        for (; next < index.entries.size(); ++next) {
            const IndexEntry& entry = index.entries[next];
            const std::string_view staged = index.PathOf(entry);
            if (path != nullptr && !(staged < *path))
                break;
            if (!BelowAny(staged, listing.pathspecs))
                continue;
            visit({ModeText(entry.mode, mode), index.ObjectOf(entry, object), staged});
        }
    };
    for (const TreeChange& change : listing.changes) {
        visitStagedBefore(&change.after.path);
        // The file HEAD holds is the commit's no more: replaced, or gone.
        if (next < index.entries.size() && index.PathOf(index.entries[next]) == change.after.path)
            ++next;
        if (change.status != 'D')
            visit({change.after.mode, change.after.object, change.after.path});
    }
    visitStagedBefore(nullptr);
}

CommittedCheck::CommittedCheck(const BaseListing& listing) : m_listing(listing) {
    if (listing.index)
        m_staged.emplace(listing.index->entries, PathOfEntry{&*listing.index});
}

bool CommittedCheck::Same(std::string_view path, std::string_view object, bool link,
                          const FileStamp& stamp, std::uint64_t size) {
    if (!m_staged) {
        const std::vector<std::string>& differing = m_listing.differing;
        return !std::binary_search(differing.begin(), differing.end(), path);
    }
    const GitIndex& index = *m_listing.index;
    const std::size_t found = m_staged->Find(path);
    if (found == index.entries.size())
        return false;
    const IndexEntry& entry = index.entries[found];
    if (!entry.plain || !index.HasObject(entry, object))
        return false;
    if (link)
        return true;
    if (!stamp.known)
        return false;
    // As git compares them (seconds and sizes as the index keeps them, in 32 bits), and the
    // nanoseconds where the index has them.
    const IndexStat& staged = entry.stat;
    const auto low32 = [](auto value) { return static_cast<std::uint32_t>(value); };
    const bool nanosecondsAgree =
        (staged.mtimeNanoseconds == 0 || staged.mtimeNanoseconds == stamp.mtimeNanoseconds) &&
        (staged.ctimeNanoseconds == 0 || staged.ctimeNanoseconds == stamp.ctimeNanoseconds);
    return staged.size == low32(size) && staged.mtimeSeconds == low32(stamp.mtimeSeconds) &&
           staged.ctimeSeconds == low32(stamp.ctimeSeconds) && nanosecondsAgree &&
           staged.inode == low32(stamp.inode) && staged.uid == stamp.uid &&
           staged.gid == stamp.gid && !Racy(staged, m_listing.indexTime);
}
