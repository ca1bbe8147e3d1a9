#include "report/git/program_run.h"

#include "report/text/wide_text.h"

#include <algorithm>
#include <cwchar>
#include <thread>
#include <utility>

#include <windows.h>

namespace {

// The message of a system error, in UTF-8, without its line break.
std::string SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message =
        length > 0 ? WideToUtf8(std::wstring_view(text, length)) : "error " + std::to_string(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                                message.back() == ' ' || message.back() == '.'))
        message.pop_back();
    return message;
}

// One argument quoted as the C runtime reads a command line back into arguments.
void AppendQuoted(const std::wstring& argument, std::wstring& line) {
    if (!line.empty())
        line += L' ';
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    for (std::size_t i = 0;; ++i) {
        std::size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"')
            line.append(backslashes * 2 + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        line += argument[i];
    }
    line += L'"';
}

class Handle {
public:
    Handle() = default;
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE* Place() { return &m_handle; }
    HANDLE Get() const { return m_handle; }
    void Close() {
        if (m_handle != nullptr && m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
        m_handle = nullptr;
    }

private:
    HANDLE m_handle = nullptr;
};

// A pipe whose child end alone is inherited.
bool MakePipe(Handle& read, Handle& write, bool childReads) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (!CreatePipe(read.Place(), write.Place(), &inherited, 0))
        return false;
    return SetHandleInformation(childReads ? write.Get() : read.Get(), HANDLE_FLAG_INHERIT, 0) != 0;
}

void ReadAll(HANDLE from, std::string& into) {
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(from, buffer, sizeof buffer, &read, nullptr) && read > 0)
        into.append(buffer, read);
}

// The program's file: the first folder of PATH that holds it as NAME.exe. Unlike the
// system's own search, the current folder is not looked in, so that a program of that name
// in the folder being reported on never runs.
std::wstring FindOnPath(const std::wstring& name) {
    const DWORD size = GetEnvironmentVariableW(L"PATH", nullptr, 0);
    std::wstring path(size, L'\0');
    path.resize(GetEnvironmentVariableW(L"PATH", path.data(), size));
    const std::wstring file = name.find(L'.') == std::wstring::npos ? name + L".exe" : name;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find(L';', start);
        if (end == std::wstring::npos)
            end = path.size();
        std::wstring folder = path.substr(start, end - start);
        start = end + 1;
        if (folder.size() >= 2 && folder.front() == L'"' && folder.back() == L'"')
            folder = folder.substr(1, folder.size() - 2);
        if (folder.empty())
            continue;
        const std::wstring candidate =
            folder + (folder.back() == L'\\' || folder.back() == L'/' ? L"" : L"\\") + file;
        const DWORD attributes = GetFileAttributesW(candidate.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return candidate;
    }
    return {};
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& input) {
    ProgramRun run;
    Handle inRead, inWrite, outRead, outWrite, errRead, errWrite;
    if (!MakePipe(inRead, inWrite, true) || !MakePipe(outRead, outWrite, false) ||
        !MakePipe(errRead, errWrite, false)) {
        run.error = SystemMessage(GetLastError());
        return run;
    }
    const std::wstring program = FindOnPath(Utf8ToWide(arguments.front()));
    if (program.empty()) {
        run.error = "not found on PATH";
        return run;
    }
    std::wstring line;
    for (const std::string& argument : arguments)
        AppendQuoted(Utf8ToWide(argument), line);
    // This process's environment, with the settings added.
    std::wstring block;
    if (wchar_t* own = GetEnvironmentStringsW()) {
        for (const wchar_t* variable = own; *variable != L'\0';
             variable += std::wcslen(variable) + 1) {
            // A variable given replaces the process's own of that name, which Windows
            // compares without case. A name may start with '=' (a drive's folder).
            const std::wstring_view text = variable;
            const std::wstring_view name = text.substr(0, text.find(L'=', 1) + 1);
            const bool replaced =
                !name.empty() &&
                std::any_of(environment.begin(), environment.end(), [&](const std::string& given) {
                    const std::wstring wide = Utf8ToWide(given);
                    return wide.size() >= name.size() &&
                           CompareStringOrdinal(wide.data(), static_cast<int>(name.size()),
                                                name.data(), static_cast<int>(name.size()),
                                                TRUE) == CSTR_EQUAL;
                });
            if (!replaced)
                block.append(variable).push_back(L'\0');
        }
        FreeEnvironmentStringsW(own);
    }
    for (const std::string& variable : environment)
        block.append(Utf8ToWide(variable)).push_back(L'\0');
    block.push_back(L'\0');

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inRead.Get();
    startup.hStdOutput = outWrite.Get();
    startup.hStdError = errWrite.Get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW, block.data(), nullptr,
                        &startup, &process)) {
        run.error = SystemMessage(GetLastError());
        return run;
    }
    run.started = true;
    CloseHandle(process.hThread);
    inRead.Close();
    outWrite.Close();
    errWrite.Close();
    std::thread writer([&] {
        std::size_t written = 0;
        while (written < input.size()) {
            DWORD now = 0;
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(input.size() - written, 1u << 20));
            if (!WriteFile(inWrite.Get(), input.data() + written, chunk, &now, nullptr))
                break;
            written += now;
        }
        inWrite.Close();
    });
    std::thread errors([&] { ReadAll(errRead.Get(), run.err); });
    ReadAll(outRead.Get(), run.out);
    writer.join();
    errors.join();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    run.exitCode = static_cast<int>(code);
    return run;
}

struct StartedProgram::Running {
    std::vector<std::string> arguments;
    std::vector<std::string> environment;
    bool finished = false;
};

StartedProgram::StartedProgram(std::vector<std::string> arguments,
                               std::vector<std::string> environment)
    : m_running(new Running{std::move(arguments), std::move(environment)}) {}

StartedProgram::~StartedProgram() = default;

ProgramRun StartedProgram::Finish(const std::string& input) {
    m_running->finished = true;
    return RunProgram(m_running->arguments, m_running->environment, input);
}
