#include "report/console/console.h"

#include "imagesize/system_error.h"

#include "report/console/write_all.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void PrepareStandardStreams() {}

bool WriteStandardOutput(std::string_view text) {
    return WriteAll(STDOUT_FILENO, text);
}

bool WriteStandardError(std::string_view text) {
    return WriteAll(STDERR_FILENO, text);
}

bool StandardErrorIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

WholeFile ReadWholeFile(const std::string& path) {
    WholeFile file;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.error = SystemErrorText(errno);
        file.missing = errno == ENOENT;
        return file;
    }
    // Read in place, into room for the whole file as it is now; a file that grows meanwhile
    // is read on in steps.
    struct stat status {};
    std::size_t room = 65536;
    if (fstat(fd, &status) == 0 && status.st_size > 0)
        room = static_cast<std::size_t>(status.st_size) + 1;
    for (;;) {
        const std::size_t held = file.text.size();
        file.text.resize(held + room);
        const ssize_t got = read(fd, file.text.data() + held, room);
        file.text.resize(held + (got > 0 ? static_cast<std::size_t>(got) : 0));
        room = 65536;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.error = SystemErrorText(errno);
            close(fd);
            return file;
        }
        if (got == 0)
            break;
    }
    close(fd);
    file.ok = true;
    return file;
}
