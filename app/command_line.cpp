/*
 * Splits the process's wide command line by the shell's quoting rules and copies the non-empty
 * arguments after the first into strings that outlive the shell's array.
 */
#include "app/command_line.h"

#include <windows.h>

#include <shellapi.h>

std::vector<std::wstring> CommandLineFiles() {
    std::vector<std::wstring> files;
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (arguments == nullptr) {
        return files;
    }
    // The first argument is the program itself.
    for (int i = 1; i < count; ++i) {
        if (arguments[i][0] != L'\0') {
            files.emplace_back(arguments[i]);
        }
    }
    ::LocalFree(arguments);
    return files;
}
