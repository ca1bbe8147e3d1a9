#include "tests/ui/driver/program.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace ui {

Program::Program(const std::string& path) : m_path(path) {
    std::vector<char> commandLine;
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

Program::~Program() {
    if (IsRunning()) {
        TerminateProcess(m_info.hProcess, 1);
        WaitForSingleObject(m_info.hProcess, 5000);
    }
    CloseHandle(m_info.hThread);
    CloseHandle(m_info.hProcess);
}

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
