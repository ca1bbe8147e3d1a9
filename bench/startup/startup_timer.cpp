// Measures how long a dialog program takes to appear: from starting its process to the
// moment its window with the given caption is visible. Each run closes the window and
// waits for the process to end before the next one.
//   startup_timer PROGRAM.exe CAPTION RUNS    prints one line per run and the median, in ms
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The timer keeps apart from the UI tests' driver (tests/ui/driver) on purpose. Its search
// reads captions with GetWindowText, which another process's window answers without being
// sent a message, and polls every millisecond; the driver asks the window itself, which
// waits until the program handles the message, and polls less often. Either would add its
// own delay to the time measured.
struct Search {
    DWORD processId;
    const char* caption;
    HWND found;
};

BOOL CALLBACK FindCaption(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char text[256] = {};
    if (owner == search->processId && IsWindowVisible(window) &&
        GetWindowTextA(window, text, sizeof text) > 0 && std::string(text) == search->caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Wine gives the Unix root the drive Z:.
std::string ToWindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
        std::replace(path.begin(), path.end(), '/', '\\');
    }
    return path;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) /
           static_cast<double>(frequency.QuadPart);
}

// Milliseconds until the window appeared, or a negative number if it did not within 30 s.
double TimeOneStart(const std::string& program, const char* caption) {
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return -1;
    }
    Search search{process.dwProcessId, caption, nullptr};
    LARGE_INTEGER now = start;
    while (search.found == nullptr && Seconds(start, now) < 30) {
        EnumWindows(FindCaption, reinterpret_cast<LPARAM>(&search));
        QueryPerformanceCounter(&now);
        if (search.found == nullptr) {
            Sleep(1);
        }
    }
    if (search.found != nullptr) {
        PostMessageA(search.found, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return search.found != nullptr ? Seconds(start, now) * 1000 : -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: startup_timer PROGRAM.exe CAPTION RUNS\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[3]));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const double milliseconds = TimeOneStart(ToWindowsPath(argv[1]), argv[2]);
        if (milliseconds < 0) {
            std::fprintf(stderr, "startup_timer: \"%s\" did not appear\n", argv[2]);
            return 1;
        }
        std::printf("run %d: %.1f ms\n", run + 1, milliseconds);
        times.push_back(milliseconds);
    }
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    const double median =
        times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    std::printf("median: %.1f ms\n", median);
    return 0;
}
