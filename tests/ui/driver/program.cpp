/*
 * Starts a program, keeps its process and thread handles, and ends it with the owning object.
 * Waiting and the running check both rest on the process handle, which stays signalled once the
 * process has ended, so they can be repeated in any order. The path helpers let the same
 * environment settings work with Unix-style and Windows paths.
 */
#include "tests/ui/driver/program.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace ui {
namespace {

// The first call only asks for the length, the second converts. The size is passed explicitly, so
// no terminating NUL is counted.
std::wstring Widened(const std::string& text) {
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

} // namespace

Program::Program(const std::string& path) : m_path(path) {
    std::vector<char> commandLine;
    // The quotes keep a path with spaces together as the program's first argument.
    std::string quoted = "\"" + path + "\"";
    commandLine.assign(quoted.begin(), quoted.end());
    commandLine.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &m_info)) {
        throw std::runtime_error("cannot start " + path + ", error " +
                                 std::to_string(GetLastError()));
    }
}

Program::Program(const std::string& path, const std::wstring& arguments) : m_path(path) {
    // Not const, because CreateProcessW may write to the command line buffer.
    std::wstring commandLine = L"\"" + Widened(path) + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(Widened(path).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &m_info)) {
        throw std::runtime_error("cannot start " + path + ", error " +
                                 std::to_string(GetLastError()));
    }
}

Program::~Program() {
    if (IsRunning()) {
        TerminateProcess(m_info.hProcess, 1);
        // TerminateProcess only starts the ending, so the process gets up to 5 seconds to be gone.
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

// A time of 0 checks without waiting, which is how IsRunning uses it.
bool Program::WaitForExit(DWORD milliseconds) const {
    return WaitForSingleObject(m_info.hProcess, milliseconds) == WAIT_OBJECT_0;
}

void Program::WaitUntilIdle() const {
    WaitForInputIdle(m_info.hProcess, 5000);
}

std::string TolvanePath() {
    const char* path = std::getenv("TOLVANE_EXE");
    if (path == nullptr || *path == '\0') {
        throw std::runtime_error("TOLVANE_EXE does not name the calculator");
    }
    return ToWindowsPath(path);
}

// "/opt/a.exe" becomes "Z:\opt\a.exe". Only a leading slash marks a Unix path, so an empty or
// relative one comes back unchanged.
std::string ToWindowsPath(const std::string& path) {
    if (path.empty() || path[0] != '/') {
        return path;
    }
    std::string windows = "Z:" + path;
    for (char& c : windows) {
        if (c == '/') {
            c = '\\';
        }
    }
    return windows;
}

} // namespace ui
