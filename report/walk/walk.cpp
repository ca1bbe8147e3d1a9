#include "report/walk/walk.h"

#include "report/walk/walk_platform.h"

#include <unordered_set>

namespace {

// Keeps the entries from `first` on whose key was not seen before, in their order.
template <typename Entry, typename KeyOf>
void DropRepeated(std::vector<Entry>& entries, std::size_t first,
                  std::unordered_set<std::string>& seen, KeyOf keyOf) {
    std::size_t kept = first;
    for (std::size_t i = first; i < entries.size(); ++i) {
        if (!seen.insert(keyOf(entries[i])).second)
            continue;
        if (kept != i)
            entries[kept] = std::move(entries[i]);
        ++kept;
    }
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
}

} // namespace

WalkResult Walk(const std::vector<WalkRoot>& roots, const FileRunSink& sink,
                const FolderSkipping& skipFolder) {
    WalkResult result;
    // Without folder links followed, one root reaches each file once; only several roots
    // can reach a file twice, and then each is known by its root's canonical name and its
    // path below the root.
    const bool mayRepeat = roots.size() > 1;
    std::unordered_set<std::string> seenFiles;
    std::unordered_set<std::string> seenUnreadable;
    for (const WalkRoot& root : roots) {
        const std::string canonical = mayRepeat ? CanonicalName(root) : std::string();
        const auto keyOf = [&](const auto& entry) {
            return entry.belowAt == 0 ? canonical
                                      : JoinBelow(canonical, entry.path.substr(entry.belowAt));
        };
        // Hands on only the files not found before.
        const FileRunSink unseen = [&](FileRun&& found) {
            DropRepeated(found.files, 0, seenFiles, keyOf);
            if (!found.files.empty())
                sink(std::move(found));
        };
        const std::size_t firstUnreadable = result.unreadable.size();
        FileRunGatherer runs(mayRepeat ? unseen : sink);
        if (!root.error.empty()) {
            result.unreadable.push_back({root.typed, root.error, 0});
        } else if (root.isFolder) {
            WalkFolder(root, skipFolder, result, runs);
        } else {
            FoundFile& file = runs.Add(nullptr);
            file.path = root.typed;
#ifdef _WIN32
            file.native = root.native;
#endif
        }
        runs.HandOn();
        if (mayRepeat)
            DropRepeated(result.unreadable, firstUnreadable, seenUnreadable, keyOf);
    }
    return result;
}
