// The walk on Windows: FindFirstFileExW and FindNextFileW over the wide API, with every
// name in the extended form (\\?\) so that neither long paths nor unusual names fail.

#include "report/walk/walk.h"

#include "imagesize/system_error.h"

#include "report/walk/taken_extension.h"
#include "report/walk/walk_platform.h"
#include "report/text/wide_text.h"

#include <windows.h>

namespace {

// CheckRoots turns these errors into a usage error and stops there; an error not listed here, such
// as denied access, stays with its root as text.
bool IsMissing(DWORD error) {
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
           error == ERROR_INVALID_NAME || error == ERROR_BAD_NETPATH ||
           error == ERROR_BAD_PATHNAME || error == ERROR_INVALID_DRIVE;
}

// substr clamps its count, so a text shorter than `start` compares unequal and nothing throws.
bool StartsWith(std::wstring_view text, std::wstring_view start) {
    return text.substr(0, start.size()) == start;
}

// The full name in the extended form; empty when Windows finds no full name for it.
std::wstring ExtendedPath(const std::wstring& path) {
    if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\"))
        return path;
    // The first call answers the size with the terminating null, the second the length without it:
    // 5 and then 4 for C:\a. A length of `size` or more means the full name grew between the calls
    // and is not in the buffer.
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return {};
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return {};
    full.resize(length);
    // The extended form turns off Windows' own tidying of names, so GetFullPathNameW has to
    // resolve dots and forward slashes first. \\server\share\x becomes \\?\UNC\server\share\x, and
    // C:\a becomes \\?\C:\a.
    if (StartsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// Folder links and junctions, which a walk does not follow.
bool IsFolderLink(const WIN32_FIND_DATAW& data) {
    // dwReserved0 holds the reparse tag only when the attribute is set. Folders with other tags do
    // not count as links and are walked.
    return (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (data.dwReserved0 == IO_REPARSE_TAG_SYMLINK ||
            data.dwReserved0 == IO_REPARSE_TAG_MOUNT_POINT);
}

// Walks one root, keeping two names in step: m_native, the extended one Windows is called with,
// and m_path, the UTF-8 one that starts with the root as typed and goes into the results. A step
// down appends to both; the way back cuts both to their earlier lengths.
class FolderWalker {
public:
    FolderWalker(const WalkRoot& root, const FolderSkipping& skipFolder, WalkResult& result,
                 FileRunGatherer& runs)
        : m_native(root.native), m_path(root.typed), m_belowAt(JoinBelow(root.typed, "").size()),
          m_skipFolder(skipFolder), m_result(result), m_runs(runs) {}

    void Run() { WalkFolder(); }

private:
    // m_native and m_path name the folder; they name it again on return.
    void WalkFolder() {
        const std::size_t nativeLength = m_native.size();
        const std::size_t pathLength = m_path.size();
        if (m_native.empty() || m_native.back() != L'\\')
            m_native += L'\\';
        m_native += L'*';
        WIN32_FIND_DATAW data;
        const HANDLE find =
            FindFirstFileExW(m_native.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch,
                             nullptr, FIND_FIRST_EX_LARGE_FETCH);
        m_native.resize(nativeLength);
        if (find == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // The root of an empty drive has no "." entry to match, so finding no file means an
            // empty folder here, not a failure.
            if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES)
                AddUnreadable("cannot list folder: " + SystemErrorText(error));
            return;
        }
        std::vector<std::wstring> subfolders;
        // The first file of each listing makes a new folder name. Nothing is put back after a
        // subfolder's walk, because a folder's own files are all added before its subfolders are
        // entered.
        m_folder = nullptr;
        do {
            // The view points into `data`, which FindNextFileW overwrites; subfolder names are
            // therefore kept as copies.
            const std::wstring_view name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (IsFolderLink(data))
                    ++m_result.skipped;
                else
                    subfolders.emplace_back(name);
            } else if (HasTakenExtension(name)) {
                AddFile(name);
                // AddFile leaves the file's name on both names, and the next entry must start from
                // the folder again.
                m_native.resize(nativeLength);
                m_path.resize(pathLength);
            } else {
                ++m_result.skipped;
            }
        } while (FindNextFileW(find, &data));
        // Read before FindClose, which may set an error of its own. After a listing that broke
        // off, the files found so far stay in the result and the subfolders found are still
        // walked.
        const DWORD error = GetLastError();
        FindClose(find);
        if (error != ERROR_NO_MORE_FILES)
            AddUnreadable("cannot list folder: " + SystemErrorText(error));
        // Subfolders are walked once the folder is closed, so that depth costs no handles.
        for (const std::wstring& subfolder : subfolders) {
            AppendName(subfolder);
            // A folder left out here is not added to m_result.skipped, unlike a folder link.
            if (!m_skipFolder || !m_skipFolder(m_path))
                WalkFolder();
            m_native.resize(nativeLength);
            m_path.resize(pathLength);
        }
    }

    void AppendName(std::wstring_view name) {
        if (m_native.empty() || m_native.back() != L'\\')
            m_native += L'\\';
        m_native += name;
        // Only below the PATH as typed is a separator needed where it has none.
        if (m_path.size() != m_belowAt)
            m_path += kPathSeparator;
        m_path += WideToUtf8(name);
    }

    // m_native names the folder; the folder is named with its first file.
    void AddFile(std::wstring_view name) {
        // FileRunGatherer compares folders by pointer, so the files of one folder have to share
        // this object; a new one per file would end the run at each file. It is made before
        // AppendName, while m_native still names the folder.
        if (m_folder == nullptr)
            m_folder = std::make_shared<const NativePath>(m_native);
        const std::size_t folderLength = m_path.size();
        AppendName(name);
        FoundFile& file = m_runs.Add(m_folder);
        file.path = m_path;
        file.belowAt = static_cast<std::uint32_t>(m_belowAt);
        // For photos and a.png, folderLength is 6 and the name starts at 7, after the added
        // separator. With photos/ as typed, folderLength is 7, equals m_belowAt, and is itself the
        // start.
        file.nameAt =
            static_cast<std::uint32_t>(folderLength == m_belowAt ? folderLength : folderLength + 1);
        file.native = m_native;
    }

    void AddUnreadable(std::string error) {
        m_result.unreadable.push_back({m_path, std::move(error), m_belowAt});
    }

    std::wstring m_native;
    std::string m_path;
    std::size_t m_belowAt;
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
        root.native = typed.empty() ? std::wstring() : ExtendedPath(Utf8ToWide(typed));
        const DWORD attributes =
            root.native.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(root.native.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            // For an empty native name GetFileAttributesW was not called, so GetLastError would
            // tell of something else. An empty PATH is thus reported as missing.
            const DWORD error = root.native.empty() ? ERROR_INVALID_NAME : GetLastError();
            if (IsMissing(error)) {
                checking.usageError = "no such file or folder: " + typed;
                return checking;
            }
            root.error = "cannot read: " + SystemErrorText(error);
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            root.isFolder = true;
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
    // Access 0 is enough to ask for the name, and a folder opens only with
    // FILE_FLAG_BACKUP_SEMANTICS. Opening follows links, so a link to a file gets its target's
    // name.
    const HANDLE handle =
        CreateFileW(root.native.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return WideToUtf8(root.native);
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    // A buffer that is too small makes the call answer the size it needs, and one second try is
    // made with that. If this fails too, the extended name from CheckRoots serves instead.
    if (length >= name.size()) {
        name.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    CloseHandle(handle);
    if (length == 0 || length >= name.size())
        return WideToUtf8(root.native);
    name.resize(length);
    return WideToUtf8(name);
}
