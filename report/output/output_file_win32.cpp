#include "report/output/output_file.h"

#include "imagesize/system_error.h"

#include "report/text/wide_text.h"
#include "report/console/write_all.h"
#include "report/output/removal_on_interrupt.h"

#include <windows.h>

namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return L"";
    // "C:\" and "\" are roots, made by no one.
    if (separator == 0 || (separator == 2 && path[1] == L':'))
        return L"";
    return path.substr(0, separator);
}

// The system's error, or ERROR_SUCCESS once the folder and those it lies in exist.
DWORD MakeFolders(const std::wstring& folder) {
    if (folder.empty() || (folder.size() == 2 && folder[1] == L':'))
        return ERROR_SUCCESS;
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ERROR_SUCCESS : ERROR_DIRECTORY;
    if (const DWORD error = MakeFolders(FolderOf(folder)))
        return error;
    if (CreateDirectoryW(folder.c_str(), nullptr))
        return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    return error == ERROR_ALREADY_EXISTS ? ERROR_SUCCESS : error;
}

// The file a symbolic link names, so that replacing it keeps the link; the path itself
// when it is no link or names no file.
std::string LinkTarget(const std::string& path) {
    const std::wstring wide = Utf8ToWide(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return path;
    const HANDLE handle =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return path;
    std::wstring target(MAX_PATH, L'\0');
    DWORD length =
        GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    if (length >= target.size()) {
        target.resize(length);
        length =
            GetFinalPathNameByHandleW(handle, target.data(), static_cast<DWORD>(target.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= target.size())
        return path;
    target.resize(length);
    return WideToUtf8(target);
}

} // namespace

ReplacingFile::ReplacingFile(std::string path)
    : m_path(LinkTarget(path)),
      m_temporaryPath(m_path + ".tolvane-" + std::to_string(GetCurrentProcessId()) + ".tmp") {
    // Kept before the file exists, so that no stop comes between. Shared for deleting, so
    // that the handler can remove it while it is open.
    m_interruptSlot = RemoveOnInterrupt(m_temporaryPath);
    const HANDLE handle =
        CreateFileW(Utf8ToWide(m_temporaryPath).c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        m_error = SystemErrorText(GetLastError());
        ForgetOnInterrupt(m_interruptSlot);
        m_interruptSlot = -1;
    } else {
        m_handle = reinterpret_cast<std::intptr_t>(handle);
    }
    m_created = handle != INVALID_HANDLE_VALUE;
}

ReplacingFile::~ReplacingFile() {
    if (m_handle != -1)
        CloseHandle(AsHandle(m_handle));
    if (m_created && !m_committed)
        DeleteFileW(Utf8ToWide(m_temporaryPath).c_str());
    ForgetOnInterrupt(m_interruptSlot);
}

bool ReplacingFile::Write(std::string_view text) {
    if (!m_error.empty())
        return false;
    if (!WriteAll(AsHandle(m_handle), text))
        m_error = SystemErrorText(GetLastError());
    return m_error.empty();
}

bool ReplacingFile::Commit() {
    if (!m_error.empty())
        return false;
    const HANDLE handle = AsHandle(m_handle);
    m_handle = -1;
    // On the disk before it takes the name, so that even a crash leaves a whole file.
    const bool flushed = FlushFileBuffers(handle);
    const DWORD flushError = GetLastError();
    if (!CloseHandle(handle) || !flushed) {
        m_error = SystemErrorText(flushed ? GetLastError() : flushError);
        return false;
    }
    if (!MoveFileExW(Utf8ToWide(m_temporaryPath).c_str(), Utf8ToWide(m_path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        m_error = SystemErrorText(GetLastError());
        return false;
    }
    m_committed = true;
    ForgetOnInterrupt(m_interruptSlot);
    m_interruptSlot = -1;
    return true;
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view text) {
    const HANDLE handle =
        CreateFileW(Utf8ToWide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return SystemErrorText(GetLastError());
    const bool written = WriteAll(handle, text);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!written)
        return SystemErrorText(error);
    return std::nullopt;
}

std::optional<std::string> MakeFoldersOf(const std::string& path) {
    if (const DWORD error = MakeFolders(FolderOf(Utf8ToWide(path))))
        return SystemErrorText(error);
    return std::nullopt;
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const std::wstring wideName = Utf8ToWide(name);
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return std::nullopt;
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(wideName.c_str(), value.data(), size);
    value.resize(length);
    return WideToUtf8(value);
}
