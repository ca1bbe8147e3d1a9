#include "report/output/removal_on_interrupt.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

constexpr int kSlots = 4;
constexpr std::size_t kLongestName = 4096;

char g_names[kSlots][kLongestName];
std::atomic<bool> g_kept[kSlots]; // read by the handler on any thread
bool g_claimed[kSlots];           // under g_claiming
std::mutex g_claiming;
bool g_installed = false; // under g_claiming

extern "C" void RemoveAndStop(int signal) {
    const int savedError = errno;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (g_kept[slot].load())
            unlink(g_names[slot]);
    }
    // SA_RESETHAND has put back the default action: raised again, the signal ends the
    // program as it would have without this handler.
    raise(signal);
    errno = savedError;
}

void InstallHandler() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction current;
        // A signal the program was started ignoring (nohup) stays ignored.
        if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            continue;
        struct sigaction action = {};
        action.sa_handler = RemoveAndStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigaction(signal, &action, nullptr);
    }
}

} // namespace

int RemoveOnInterrupt(const std::string& path) {
    if (path.size() >= kLongestName)
        return -1;
    const std::lock_guard<std::mutex> lock(g_claiming);
    if (!g_installed) {
        InstallHandler();
        g_installed = true;
    }
    for (int slot = 0; slot < kSlots; ++slot) {
        if (g_claimed[slot])
            continue;
        g_claimed[slot] = true;
        std::memcpy(g_names[slot], path.c_str(), path.size() + 1);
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
