#include "report/output/output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::string ErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "no such folder";
    case EISDIR:
        return "is a folder";
    case EACCES:
    case EPERM:
        return "permission denied";
    case ENOSPC:
        return "no space left on the device";
    default:
        return std::strerror(error);
    }
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

ReplacingFile::ReplacingFile(std::string path)
    : m_path(std::move(path)),
      m_temporaryPath(m_path + ".tolvane-" + std::to_string(getpid()) + ".tmp") {
    m_handle = open(m_temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_handle < 0)
        m_error = ErrorText(errno);
    else
        m_created = true;
}

ReplacingFile::~ReplacingFile() {
    if (m_handle >= 0)
        close(static_cast<int>(m_handle));
    if (m_created && !m_committed)
        unlink(m_temporaryPath.c_str());
}

bool ReplacingFile::Write(std::string_view text) {
    if (!m_error.empty())
        return false;
    if (!WriteAll(static_cast<int>(m_handle), text))
        m_error = ErrorText(errno);
    return m_error.empty();
}

bool ReplacingFile::Commit() {
    if (!m_error.empty())
        return false;
    const int fd = static_cast<int>(m_handle);
    m_handle = -1;
    if (close(fd) != 0 || rename(m_temporaryPath.c_str(), m_path.c_str()) != 0) {
        m_error = ErrorText(errno);
        return false;
    }
    m_committed = true;
    return true;
}

std::optional<std::string> AppendToFile(const std::string& path, std::string_view text) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return ErrorText(errno);
    const bool written = WriteAll(fd, text);
    const int error = errno;
    if (close(fd) != 0 || !written)
        return ErrorText(written ? errno : error);
    return std::nullopt;
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}
