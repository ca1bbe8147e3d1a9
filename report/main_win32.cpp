// tolvane-report on Windows: the arguments come wide from the command line, whatever the
// code page, and are handed on as UTF-8.

#include "report/run/report_run.h"
#include "report/text/wide_text.h"

#include <windows.h>

#include <shellapi.h>

int main() {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i)
        arguments.push_back(WideToUtf8(wide[i]));
    LocalFree(wide);
    return RunReport(arguments);
}
