#include "report/output/output_file.h"

#include "report/wide_text.h"

#include <windows.h>

#include <algorithm>

namespace {

std::string ErrorText(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "no such folder";
    case ERROR_ACCESS_DENIED:
        return "permission denied";
    case ERROR_DISK_FULL:
        return "no space left on the disk";
    default:
        return "Windows error " + std::to_string(error);
    }
}

bool WriteAll(HANDLE handle, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 20));
        if (!WriteFile(handle, text.data(), ask, &written, nullptr) || written == 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

ReplacingFile::ReplacingFile(std::string path)
    : m_path(std::move(path)),
      m_temporaryPath(m_path + ".tolvane-" + std::to_string(GetCurrentProcessId()) + ".tmp") {
    const HANDLE handle = CreateFileW(Utf8ToWide(m_temporaryPath).c_str(), GENERIC_WRITE, 0,
                                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        m_error = ErrorText(GetLastError());
    else
        m_handle = reinterpret_cast<std::intptr_t>(handle);
    m_created = handle != INVALID_HANDLE_VALUE;
}

ReplacingFile::~ReplacingFile() {
    if (m_handle != -1)
        CloseHandle(AsHandle(m_handle));
    if (m_created && !m_committed)
        DeleteFileW(Utf8ToWide(m_temporaryPath).c_str());
}

bool ReplacingFile::Write(std::string_view text) {
    if (!m_error.empty())
        return false;
    if (!WriteAll(AsHandle(m_handle), text))
        m_error = ErrorText(GetLastError());
    return m_error.empty();
}

bool ReplacingFile::Commit() {
    if (!m_error.empty())
        return false;
    const HANDLE handle = AsHandle(m_handle);
    m_handle = -1;
    if (!CloseHandle(handle) ||
        !MoveFileExW(Utf8ToWide(m_temporaryPath).c_str(), Utf8ToWide(m_path).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        m_error = ErrorText(GetLastError());
        return false;
    }
    m_committed = true;
    return true;
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view text) {
    const HANDLE handle =
        CreateFileW(Utf8ToWide(path).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return ErrorText(GetLastError());
    const bool written = WriteAll(handle, text);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!written)
        return ErrorText(error);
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
