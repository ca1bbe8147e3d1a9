#ifndef TOLVANE_FRAMEWORK_RESOURCE_STRING_H
#define TOLVANE_FRAMEWORK_RESOURCE_STRING_H

#include <windows.h>

#include <string>

// String resource id of the application's resources in the ANSI code page, whole however
// long; empty when there is none.
std::string LoadResourceString(UINT id);

#endif
