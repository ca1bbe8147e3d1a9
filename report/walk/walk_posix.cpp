// The walk on POSIX systems: opendir and readdir, the entry's type from readdir where the
// file system gives it and from lstat where not.

#include "report/walk/walk.h"

#include "imagesize/system_error.h"

#include "report/walk/taken_extension.h"
#include "report/walk/walk_platform.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>

namespace {

enum class EntryType { kFile, kFolder, kLink, kOther };

EntryType TypeOfMode(mode_t mode) {
    if (S_ISREG(mode))
        return EntryType::kFile;
    if (S_ISDIR(mode))
        return EntryType::kFolder;
    if (S_ISLNK(mode))
        return EntryType::kLink;
    return EntryType::kOther;
}

EntryType TypeOfEntry(const dirent& entry, const std::string& path) {
    switch (entry.d_type) {
    case DT_REG:
        return EntryType::kFile;
    case DT_DIR:
        return EntryType::kFolder;
    case DT_LNK:
        return EntryType::kLink;
    case DT_UNKNOWN: {
        struct stat status;
        // An entry that vanished since it was listed is read as a file: opening it then
        // tells what became of it.
        if (lstat(path.c_str(), &status) != 0)
            return EntryType::kFile;
        return TypeOfMode(status.st_mode);
    }
    default:
        return EntryType::kOther;
    }
}

class FolderWalker {
public:
    FolderWalker(const WalkRoot& root, const FolderSkipping& skipFolder, WalkResult& result,
                 FileRunGatherer& runs)
        : m_path(root.typed), m_belowAt(JoinBelow(root.typed, "").size()),
          m_rootLength(root.typed.size()), m_skipFolder(skipFolder), m_result(result),
          m_runs(runs) {}

    void Run() { WalkFolder(); }

private:
    // m_path names the folder; it names it again on return.
    void WalkFolder() {
        DIR* folder = opendir(m_path.c_str());
        if (folder == nullptr) {
            AddUnreadable("cannot list folder: " + SystemErrorText(errno));
            return;
        }
        // The files taken, and the subfolders with a separator after their names, one after
        // another in one string.
        std::string names;
        std::vector<std::size_t> nameStarts;
        const std::size_t folderLength = m_path.size();
        for (;;) {
            errno = 0;
            const dirent* entry = readdir(folder);
            if (entry == nullptr) {
                if (errno != 0) {
                    m_path.resize(folderLength);
                    AddUnreadable("cannot list folder: " + SystemErrorText(errno));
                }
                break;
            }
            const char* name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            m_path.resize(folderLength);
            AppendName(name);
            const Taken taken = Take(*entry, name);
            if (taken != Taken::kNo) {
                nameStarts.push_back(names.size());
                names += name;
                if (taken == Taken::kFolder)
                    names += '/';
            }
        }
        closedir(folder);
        // In the byte order of the paths they lead to, the order of the report's rows: a
        // subfolder's files come where its name and a separator sort. Subfolders are walked
        // once the folder is closed, so that depth costs no descriptors.
        nameStarts.push_back(names.size());
        std::vector<std::string_view> sorted;
        sorted.reserve(nameStarts.size() - 1);
        for (std::size_t i = 0; i + 1 < nameStarts.size(); ++i) {
            sorted.push_back(
                std::string_view(names).substr(nameStarts[i], nameStarts[i + 1] - nameStarts[i]));
        }
        std::sort(sorted.begin(), sorted.end());
        m_folder = nullptr;
        for (const std::string_view name : sorted) {
            m_path.resize(folderLength);
            if (name.back() == '/') {
                AppendName(name.substr(0, name.size() - 1));
                if (m_skipFolder && m_skipFolder(m_path))
                    continue;
                std::shared_ptr<const NativePath> folderOfFiles = std::move(m_folder);
                WalkFolder();
                m_folder = std::move(folderOfFiles);
            } else {
                AppendName(name);
                AddFile(m_path.size() - name.size());
            }
        }
        m_path.resize(folderLength);
    }

    enum class Taken { kNo, kFile, kFolder };

    // What becomes of an entry; m_path names it. A file not taken is counted as skipped.
    Taken Take(const dirent& entry, const char* name) {
        switch (TypeOfEntry(entry, m_path)) {
        case EntryType::kFolder:
            return Taken::kFolder;
        case EntryType::kFile:
            if (HasTakenExtension(std::string_view(name)))
                return Taken::kFile;
            break;
        case EntryType::kLink:
            // A link is read as the file it names; a link to a folder is not followed, and
            // a link that names nothing is taken so that opening it reports the fault.
            if (HasTakenExtension(std::string_view(name)) && !NamesFolderOrSpecial())
                return Taken::kFile;
            break;
        case EntryType::kOther:
            break;
        }
        ++m_result.skipped;
        return Taken::kNo;
    }

    bool NamesFolderOrSpecial() const {
        struct stat status;
        if (stat(m_path.c_str(), &status) != 0)
            return false;
        return !S_ISREG(status.st_mode);
    }

    void AppendName(std::string_view name) {
        // Only below the PATH as typed is a separator needed where it has none.
        if (m_path.size() != m_belowAt)
            m_path += kPathSeparator;
        m_path += name;
    }

    // m_path names the file; the folder it lies in is named with its first file.
    void AddFile(std::size_t nameAt) {
        if (m_folder == nullptr)
            m_folder = std::make_shared<const NativePath>(m_path.substr(0, FolderEnd(nameAt)));
        FoundFile& file = m_runs.Add(m_folder);
        file.path = m_path;
        file.belowAt = static_cast<std::uint32_t>(m_belowAt);
        file.nameAt = static_cast<std::uint32_t>(nameAt);
    }

    // Where the folder's name ends in m_path, which names one of its files: before the
    // separator, unless the separator is the PATH's own last character.
    std::size_t FolderEnd(std::size_t nameAt) const {
        return nameAt == m_belowAt && m_belowAt == m_rootLength ? nameAt : nameAt - 1;
    }

    void AddUnreadable(std::string error) {
        m_result.unreadable.push_back({m_path, std::move(error), m_belowAt});
    }

    std::string m_path;
    std::size_t m_belowAt;
    std::size_t m_rootLength;
    const FolderSkipping& m_skipFolder;
    std::shared_ptr<const NativePath> m_folder; // the folder being listed, once it has a file
    WalkResult& m_result;
    FileRunGatherer& m_runs;
};

} // namespace

RootsChecking CheckRoots(const std::vector<std::string>& typedPaths) {
    RootsChecking checking;
    for (const std::string& typed : typedPaths) {
        WalkRoot root;
        root.typed = typed;
        root.native = typed;
        struct stat status;
        if (stat(typed.c_str(), &status) != 0) {
            const int error = errno;
            if (error == ENOENT || error == ENOTDIR || typed.empty()) {
                checking.usageError = "no such file or folder: " + typed;
                return checking;
            }
            root.error = "cannot read: " + SystemErrorText(error);
        } else if (S_ISDIR(status.st_mode)) {
            root.isFolder = true;
        } else if (!S_ISREG(status.st_mode)) {
            // Opening a pipe or a device could wait for ever or read what is no file.
            root.error = "not a file or folder";
        }
        checking.roots.push_back(std::move(root));
    }
    return checking;
}

void WalkFolder(const WalkRoot& root, const FolderSkipping& skipFolder, WalkResult& result,
                FileRunGatherer& runs) {
    FolderWalker(root, skipFolder, result, runs).Run();
}

std::string CanonicalName(const WalkRoot& root) {
    // The file's own name stays as it is: links to files are names of their own.
    std::string folder = root.typed;
    std::string name;
    if (!root.isFolder) {
        const std::size_t slash = folder.rfind('/');
        name = slash == std::string::npos ? folder : folder.substr(slash + 1);
        folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
    }
    char* resolved = realpath(folder.c_str(), nullptr);
    if (resolved == nullptr)
        return root.typed;
    std::string canonical = resolved;
    std::free(resolved);
    return name.empty() ? canonical : JoinBelow(canonical, name);
}
