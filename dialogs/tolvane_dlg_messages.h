#ifndef TOLVANE_DIALOGS_TOLVANE_DLG_MESSAGES_H
#define TOLVANE_DIALOGS_TOLVANE_DLG_MESSAGES_H

#include <windows.h>

// Posted by the calculator to itself once it shows, to open the command line's files.
constexpr UINT WM_OPEN_FILES_TO_OPEN = WM_APP + 1;

#endif
