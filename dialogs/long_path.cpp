/*
 * Lengthens the reach of file calls by rewriting only paths whose absolute form does not fit
 * MAX_PATH. IsFolder goes through the same rewriting, so it judges the path that would be opened.
 */
#include "dialogs/long_path.h"

#include <windows.h>

#include <cwchar>

namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

std::wstring FullPath(const std::wstring& path) {
    // With no buffer the call returns the size including the NUL; the second call returns the
    // length without it. A result that no longer fits, as after a change of current folder, falls
    // back to the path as given.
    const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) {
        return path;
    }
    std::wstring full(size, L'\0');
    const DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) {
        return path;
    }
    full.resize(length);
    return full;
}

} // namespace

std::wstring PathToOpen(const std::wstring& path) {
    if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\")) {
        return path;
    }
    const std::wstring full = FullPath(path);
    // MAX_PATH counts the terminating NUL.
    if (full.size() < MAX_PATH) {
        return path;
    }
    if (StartsWith(full, L"\\\\")) {
        // "\\server\share\a.png" becomes "\\?\UNC\server\share\a.png": the two leading backslashes
        // give way to the prefix.
        return L"\\\\?\\UNC\\" + full.substr(2);
    }
    return L"\\\\?\\" + full;
}

bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(PathToOpen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
