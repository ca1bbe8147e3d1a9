#include "report/console/console.h"

#include "imagesize/system_error.h"

#include "report/text/wide_text.h"
#include "report/console/write_all.h"

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

#include <algorithm>

namespace {

bool WriteStandardStream(DWORD which, std::string_view text) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr)
        return false;
    DWORD mode;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = Utf8ToWide(text);
        std::size_t done = 0;
        while (done < wide.size()) {
            DWORD written = 0;
            const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
            if (!WriteConsoleW(handle, wide.data() + done, ask, &written, nullptr) || written == 0)
                return false;
            done += written;
        }
        return true;
    }
    return WriteAll(handle, text);
}

} // namespace

void PrepareStandardStreams() {
    // The C runtime's streams are not used for the report, but nothing it writes may turn
    // "\n" into "\r\n" either.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

bool WriteStandardOutput(std::string_view text) {
    return WriteStandardStream(STD_OUTPUT_HANDLE, text);
}

bool WriteStandardError(std::string_view text) {
    return WriteStandardStream(STD_ERROR_HANDLE, text);
}

bool StandardErrorIsTerminal() {
    DWORD mode;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

WholeFile ReadWholeFile(const std::string& path) {
    WholeFile file;
    const HANDLE handle = CreateFileW(Utf8ToWide(path).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        file.error = SystemErrorText(error);
        // As ENOENT does, a missing folder on the way means no such file.
        file.missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return file;
    }
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &got, nullptr)) {
            file.error = SystemErrorText(GetLastError());
            CloseHandle(handle);
            return file;
        }
        if (got == 0)
            break;
        file.text.append(buffer, got);
    }
    CloseHandle(handle);
    file.ok = true;
    return file;
}
