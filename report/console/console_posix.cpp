#include "report/console/console.h"

#include "imagesize/system_error.h"

#include "report/console/write_all.h"

#include <cerrno>
#include <fcntl.h>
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
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            file.error = SystemErrorText(errno);
            close(fd);
            return file;
        }
        if (got == 0)
            break;
        file.text.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    file.ok = true;
    return file;
}
