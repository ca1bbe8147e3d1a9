#include "report/walk.h"

#include "report/walk_platform.h"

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

WalkResult Walk(const std::vector<WalkRoot>& roots, std::atomic<std::uint64_t>& found) {
    WalkResult result;
    // Without folder links followed, one root reaches each file once; only several roots
    // can reach a file twice.
    const bool mayRepeat = roots.size() > 1;
    std::unordered_set<std::string> seenFiles;
    std::unordered_set<std::string> seenUnreadable;
    for (const WalkRoot& root : roots) {
        const std::size_t firstFile = result.files.size();
        const std::size_t firstUnreadable = result.unreadable.size();
        if (!root.error.empty()) {
            result.unreadable.push_back({root.typed, root.error, 0});
        } else if (root.isFolder) {
            WalkFolder(root, result, found);
        } else {
            FoundFile file;
            file.path = root.typed;
#ifdef _WIN32
            file.native = root.native;
#endif
            result.files.push_back(std::move(file));
            ++found;
        }
        if (!mayRepeat)
            continue;
        const std::string canonical = CanonicalName(root);
        const auto keyOf = [&](const auto& entry) {
            return entry.belowAt == 0 ? canonical
                                      : JoinBelow(canonical, entry.path.substr(entry.belowAt));
        };
        DropRepeated(result.files, firstFile, seenFiles, keyOf);
        DropRepeated(result.unreadable, firstUnreadable, seenUnreadable, keyOf);
    }
    return result;
}
