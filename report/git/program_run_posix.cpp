#include "report/git/program_run.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __linux__
#include <sched.h>
#endif

extern char** environ;

namespace {

class Pipe {
public:
    Pipe() {
        if (pipe2(m_ends, O_CLOEXEC) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool Ok() const { return m_ends[0] >= 0; }
    int Read() const { return m_ends[0]; }
    int Write() const { return m_ends[1]; }
    void CloseRead() { Close(m_ends[0]); }
    void CloseWrite() { Close(m_ends[1]); }

private:
    static void Close(int& end) {
        if (end >= 0)
            close(end);
        end = -1;
    }
    int m_ends[2];
};

// A program that stops reading its input must not stop this one: SIGPIPE is held back in
// this thread while it writes, and taken back if the write raised it, which leaves the
// process's own handling of it (writing to a closed standard output) as it was.
ssize_t WriteWithoutSigpipe(int fd, const char* data, std::size_t size) {
    sigset_t pipeSignal, old;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    const ssize_t n = write(fd, data, size);
    const int error = errno;
    if (n < 0 && error == EPIPE) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    errno = error;
    return n;
}

// Writes the input and reads both outputs in one loop until the outputs end.
void Exchange(Pipe& in, Pipe& out, Pipe& err, const std::string& input, ProgramRun& run) {
    std::size_t written = 0;
    if (input.empty())
        in.CloseWrite();
    char buffer[65536];
    while (out.Read() >= 0 || err.Read() >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        for (int fd : {out.Read(), err.Read()}) {
            if (fd >= 0)
                fds[count++] = {fd, POLLIN, 0};
        }
        if (in.Write() >= 0)
            fds[count++] = {in.Write(), POLLOUT, 0};
        if (poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (fds[i].revents == 0)
                continue;
            if (fds[i].fd == in.Write()) {
                const ssize_t n =
                    WriteWithoutSigpipe(in.Write(), input.data() + written, input.size() - written);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0 || (written += static_cast<std::size_t>(n)) == input.size())
                    in.CloseWrite();
                continue;
            }
            const bool isOut = fds[i].fd == out.Read();
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                (isOut ? out : err).CloseRead();
            else
                (isOut ? run.out : run.err).append(buffer, static_cast<std::size_t>(n));
        }
    }
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& input) {
    ProgramRun run;
#ifdef __linux__
    // The pipes must live in a descriptor table of this thread's own: a thread that makes a
    // copy of a shared table (as the walk's readers do) would hold the program's ends open,
    // and its output would never end.
    unshare(CLONE_FILES);
#endif
    Pipe in, out, err;
    if (!in.Ok() || !out.Ok() || !err.Ok()) {
        run.error = std::strerror(errno);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.Read(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.Write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Write(), STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // A variable given replaces the process's own of that name.
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string_view own = *variable;
        const std::string_view name = own.substr(0, own.find('=') + 1);
        const bool replaced =
            !name.empty() &&
            std::any_of(environment.begin(), environment.end(), [&](const std::string& given) {
                return given.compare(0, name.size(), name) == 0;
            });
        if (!replaced)
            envp.push_back(*variable);
    }
    for (const std::string& variable : environment)
        envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = std::strerror(spawned);
        return run;
    }
    run.started = true;
    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();
    Exchange(in, out, err, input, run);
    in.CloseWrite();
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            run.error = std::strerror(errno);
            return run;
        }
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
