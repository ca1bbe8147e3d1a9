/*
 * Turns a GetLastError code into a fixed phrase, with related codes sharing one, and falls back on
 * the number for the rest.
 */
#include "imagesize/system_error.h"

#include <windows.h>

std::string SystemErrorText(SystemError error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
        return "no such file or folder";
    case ERROR_ACCESS_DENIED:
        return "permission denied";
    case ERROR_DIRECTORY:
        return "not a folder";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "too many levels of links";
    case ERROR_FILENAME_EXCED_RANGE:
        return "name too long";
    // A sharing violation comes from how another handle has the file open, a lock violation from a
    // locked range of its bytes.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "in use by another program";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "too many open files";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "out of memory";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "no space left on the device";
    default:
        // The prefix marks the number as a Windows code, whose numbering differs from that of
        // errno.
        return "Windows error " + std::to_string(error);
    }
}
