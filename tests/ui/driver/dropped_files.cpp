#include "tests/ui/driver/dropped_files.h"

#include <shlobj.h>

#include <cstring>

namespace ui {
namespace {

// DROPFILES, then each name with its NUL, then one more NUL.
std::vector<char> DropBlock(const std::vector<std::wstring>& paths) {
    std::wstring names;
    for (const std::wstring& path : paths) {
        names += path;
        names += L'\0';
    }
    names += L'\0';
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::vector<char> block(sizeof header + names.size() * sizeof(wchar_t));
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, names.data(), names.size() * sizeof(wchar_t));
    return block;
}

} // namespace

bool DropFiles(HWND window, const std::vector<std::wstring>& paths) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
    if (process == nullptr) {
        return false;
    }
    const std::vector<char> block = DropBlock(paths);
    // The receiver frees the block with DragFinish; memory it cannot free stays with it
    // until it ends, which a test's calculator soon does.
    void* remote =
        VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    const bool written = remote != nullptr && WriteProcessMemory(process, remote, block.data(),
                                                                 block.size(), nullptr) != FALSE;
    CloseHandle(process);
    return written && PostMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0);
}

} // namespace ui
