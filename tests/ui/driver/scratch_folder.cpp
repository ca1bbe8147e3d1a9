#include "tests/ui/driver/scratch_folder.h"

#include <stdexcept>

namespace ui {
namespace {

// The \\?\ form opens and makes paths longer than MAX_PATH.
std::wstring Extended(const std::wstring& path) {
    return L"\\\\?\\" + path;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(Extended(folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") {
                continue;
            }
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileW(Extended(path).c_str());
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(Extended(folder).c_str());
}

} // namespace

ScratchFolder::ScratchFolder() {
    wchar_t temp[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    std::wstring base(temp, length);
    if (!base.empty() && base.back() == L'\\') {
        base.pop_back();
    }
    // A name no earlier run can have left behind: try until one is new.
    for (unsigned attempt = 0; attempt < 1000; ++attempt) {
        const std::wstring path = base + L"\\tolvane-ui-" + std::to_wstring(GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(GetTickCount64()) + L"-" +
                                  std::to_wstring(attempt);
        if (CreateDirectoryW(path.c_str(), nullptr)) {
            m_path = path;
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch folder");
}

ScratchFolder::~ScratchFolder() {
    RemoveTree(m_path);
}

std::wstring ScratchFolder::Write(const std::wstring& name, const std::string& bytes) const {
    const std::wstring path = m_path + L"\\" + name;
    HANDLE file = CreateFileW(Extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot write a scratch file");
    }
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (written != bytes.size()) {
        throw std::runtime_error("cannot write a scratch file");
    }
    return path;
}

std::wstring ScratchFolder::MakeFolder(const std::wstring& name) const {
    const std::wstring path = m_path + L"\\" + name;
    if (!CreateDirectoryW(Extended(path).c_str(), nullptr)) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    return path;
}

} // namespace ui
