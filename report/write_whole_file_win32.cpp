/*
 * Writes the text to a temporary file named after the target and this process, flushes it, and
 * moves it over the target. Missing parent folders are made first, from the outermost inwards. A
 * failure once the temporary exists deletes it, and ErrorText puts the error code into words.
 */
#include "report/write_whole_file.h"

#include "report/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace {

std::string ErrorText(DWORD error) {
    switch (error) {
    case ERROR_ACCESS_DENIED:
        return "permission denied";
    case ERROR_PATH_NOT_FOUND:
        return "no such folder";
    default:
        return "Windows error " + std::to_string(error);
    }
}

std::wstring Folder(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return L"";
    // "C:\" and "\" are roots, made by no one.
    if (separator == 0 || (separator == 2 && path[1] == L':'))
        return L"";
    return path.substr(0, separator);
}

bool MakeFolders(const std::wstring& folder) {
    // An empty name or a bare drive ends the recursion, as does the first folder that exists.
    if (folder.empty() || (folder.size() == 2 && folder[1] == L':'))
        return true;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!MakeFolders(Folder(folder)))
        return false;
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

} // namespace

std::string WriteWholeFile(const std::string& path, std::string_view text) {
    const std::wstring wide = Utf8ToWide(path);
    if (!MakeFolders(Folder(wide)))
        return "cannot make its folder: " + ErrorText(GetLastError());
    const std::wstring temporary = wide + L".tmp-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ErrorText(GetLastError());
    // An empty text skips the loop and still gives a file, of no bytes.
    bool written = true;
    while (written && !text.empty()) {
        DWORD done = 0;
        // WriteFile counts in a DWORD, which a size_t may exceed, so the text goes in pieces:
        // 2,500,000 bytes as 1,048,576 twice and then 402,848.
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        written = WriteFile(handle, text.data(), ask, &done, nullptr) && done > 0;
        text.remove_prefix(done);
    }
    // After a failed write the flush is not called, so the error read next is still the write's.
    // It is read before CloseHandle and DeleteFileW can replace it.
    written = written && FlushFileBuffers(handle);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!written) {
        DeleteFileW(temporary.c_str());
        return ErrorText(error);
    }
    if (!MoveFileExW(temporary.c_str(), wide.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = GetLastError();
        DeleteFileW(temporary.c_str());
        return ErrorText(moveError);
    }
    return {};
}
