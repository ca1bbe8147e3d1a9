#ifndef TOLVANE_IMAGESIZE_SYSTEM_ERROR_H
#define TOLVANE_IMAGESIZE_SYSTEM_ERROR_H

// The one place where an error the system reports becomes text, so that the same fault
// reads the same whoever meets it: the size readers, the walk of folders, the files the
// report reads whole and those it writes. The texts are the program's own, never the
// system's, which would change with the language of the machine.

#include <string>

#ifdef _WIN32
using SystemError = unsigned long; // a DWORD from GetLastError
#else
using SystemError = int; // an errno value
#endif

// A short lower-case text such as "permission denied"; "error N" (POSIX) or
// "Windows error N" for an error without a text of its own.
std::string SystemErrorText(SystemError error);

#endif
