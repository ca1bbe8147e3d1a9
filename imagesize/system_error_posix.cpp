/*
 * Turns an errno value into a fixed phrase, with related codes sharing one, and falls back on the
 * number for the rest.
 */
#include "imagesize/system_error.h"

#include <cerrno>

std::string SystemErrorText(SystemError error) {
    switch (error) {
    case ENOENT:
        return "no such file or folder";
    case EACCES:
    case EPERM:
        return "permission denied";
    case ENOTDIR:
        return "not a folder";
    case EISDIR:
        return "is a folder";
    case ELOOP:
        return "too many levels of links";
    case ENAMETOOLONG:
        return "name too long";
    case EBUSY:
    case ETXTBSY:
        return "in use by another program";
    // EMFILE is the limit of this process, ENFILE that of the whole system.
    case EMFILE:
    case ENFILE:
        return "too many open files";
    case ENOMEM:
        return "out of memory";
    case EIO:
        return "input/output error";
    case ENOSPC:
        return "no space left on the device";
    default:
        // An unlisted value stays identifiable by its number: 9999 gives "error 9999".
        return "error " + std::to_string(error);
    }
}
