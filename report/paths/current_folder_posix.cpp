#include "report/paths/paths.h"

#include <cerrno>
#include <unistd.h>

std::string CurrentFolder() {
    std::string buffer(4096, '\0');
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        // A current folder that was removed has no name: paths are then taken as typed.
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
    buffer.resize(buffer.find('\0'));
    return Identity(buffer, "/");
}
