#ifndef TOLVANE_APP_COMMAND_LINE_H
#define TOLVANE_APP_COMMAND_LINE_H

#include <string>
#include <vector>

// The files named on the program's command line ("Open with", a file dropped on the
// program's icon, Tolvane.exe PATH), in wide characters so that every name arrives whole.
// Empty arguments are left out.
std::vector<std::wstring> CommandLineFiles();

#endif
