#include "report/output/removal_on_interrupt.h"

#include "report/text/wide_text.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <windows.h>

namespace {

constexpr int kSlots = 4;
constexpr std::size_t kLongestName = 32768; // the longest extended-form name, and its end

wchar_t g_names[kSlots][kLongestName];
std::atomic<bool> g_kept[kSlots]; // read by the handler, which runs on a thread of its own
bool g_claimed[kSlots];           // under g_claiming
std::mutex g_claiming;
bool g_installed = false; // under g_claiming

BOOL WINAPI RemoveAndStop(DWORD) {
    for (int slot = 0; slot < kSlots; ++slot) {
        if (g_kept[slot].load())
            DeleteFileW(g_names[slot]);
    }
    // Not handled: the next handler, the system's, ends the program.
    return FALSE;
}

} // namespace

int RemoveOnInterrupt(const std::string& path) {
    const std::wstring wide = Utf8ToWide(path);
    if (wide.size() >= kLongestName)
        return -1;
    const std::lock_guard<std::mutex> lock(g_claiming);
    if (!g_installed) {
        SetConsoleCtrlHandler(RemoveAndStop, TRUE);
        g_installed = true;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (g_claimed[slot])
            continue;
        g_claimed[slot] = true;
        std::memcpy(g_names[slot], wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
        g_kept[slot].store(true);
        return slot;
    }
    return -1;
}

void ForgetOnInterrupt(int slot) {
    if (slot < 0)
        return;
    g_kept[slot].store(false);
    const std::lock_guard<std::mutex> lock(g_claiming);
    g_claimed[slot] = false;
}
