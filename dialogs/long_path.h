#ifndef TOLVANE_DIALOGS_LONG_PATH_H
#define TOLVANE_DIALOGS_LONG_PATH_H

#include <string>

// The path in a form the wide file API opens at any length: a path too long for the
// classic limit is made absolute and given the extended-length prefix (\\?\ or \\?\UNC\),
// which Windows honours whatever the system's long-path setting. Shorter paths are
// returned as they are.
std::wstring PathToOpen(const std::wstring& path);

// True when the path names a folder.
bool IsFolder(const std::wstring& path);

#endif
