#include "report/git/program_run.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <string_view>
#include <utility>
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

struct StartedProgram::Running {
    Pipe in, out, err;
    pid_t child = 0;
    ProgramRun run;
    bool finished = false;
};

StartedProgram::StartedProgram(std::vector<std::string> arguments,
                               std::vector<std::string> environment) {
#ifdef __linux__
    // The pipes must live in a descriptor table of this thread's own, made before they are:
    // a thread that makes a copy of a shared table (as the walk's readers do) would hold the
    // program's ends open, and its output would never end. A thread that copies this one's,
    // as a reader started later does, holds them only until it ends.
    unshare(CLONE_FILES);
#endif
    m_running = std::make_unique<Running>();
    ProgramRun& run = m_running->run;
    Pipe& in = m_running->in;
    Pipe& out = m_running->out;
    Pipe& err = m_running->err;
    if (!in.Ok() || !out.Ok() || !err.Ok()) {
        run.error = std::strerror(errno);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.Read(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.Write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.Write(), STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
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
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);
    const int spawned =
        posix_spawnp(&m_running->child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.error = std::strerror(spawned);
        return;
    }
    run.started = true;
    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();
}

StartedProgram::~StartedProgram() {
    if (!m_running->finished)
        Finish({});
}

ProgramRun StartedProgram::Finish(const std::string& input) {
    assert(!m_running->finished);
    m_running->finished = true;
    ProgramRun& run = m_running->run;
    if (!run.started)
        return run;
    Exchange(m_running->in, m_running->out, m_running->err, input, run);
    m_running->in.CloseWrite();
    int status = 0;
    while (waitpid(m_running->child, &status, 0) < 0) {
        if (errno != EINTR) {
            run.error = std::strerror(errno);
            return run;
        }
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return std::move(run);
}

ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const std::string& input) {
    return StartedProgram(arguments, environment).Finish(input);
}
