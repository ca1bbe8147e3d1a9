#ifndef TOLVANE_TESTS_UI_DRIVER_PROGRAM_H
#define TOLVANE_TESTS_UI_DRIVER_PROGRAM_H

#include <windows.h>

#include <string>

namespace ui {

// A program started by the driver, ended (if still running) when this object goes away.
class Program {
public:
    // Starts the program at a Windows path; throws std::runtime_error when it cannot start.
    explicit Program(const std::string& path);
    // The same, with a command line after the program's quoted path, in wide characters so
    // that any file name can be passed.
    Program(const std::string& path, const std::wstring& arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    DWORD Id() const { return m_info.dwProcessId; }
    HANDLE Handle() const { return m_info.hProcess; }
    const std::string& Path() const { return m_path; }

    // True once the process has ended within the given time.
    bool WaitForExit(DWORD milliseconds) const;
    bool IsRunning() const { return !WaitForExit(0); }
    // Waits until the program's user-interface thread waits for input with none pending.
    void WaitUntilIdle() const;

private:
    std::string m_path;
    PROCESS_INFORMATION m_info{};
};

// The path of the calculator under test: TOLVANE_EXE, as a Windows path.
std::string TolvanePath();

// Turns a Unix path into the Windows path Wine gives it (Z: maps the Unix root); Windows
// paths are returned as they are.
std::string ToWindowsPath(const std::string& path);

} // namespace ui

#endif
