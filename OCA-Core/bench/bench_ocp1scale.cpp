// Many OCP.1 sessions against oca-test-device and against a plain TCP echo server of the same
// message size in the same run: commands per second with one command in flight per session
// (1, 10, 100, 1000 sessions), depth 32 on one session, connect bursts, device CPU per command.

#include "AstrelBenchRunner.h"
#include "Ocp1GetOcaVersionPdu.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spawn.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
using Clock = std::chrono::steady_clock;

const unsigned char *const kCommand = Ocp1GetOcaVersionPdu;
constexpr std::size_t kCommandSize = sizeof(Ocp1GetOcaVersionPdu);

std::string programFolder()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string folder(path, length > 0 ? static_cast<std::size_t>(length) : 0);
    return folder.substr(0, folder.rfind('/'));
}

int connectTo(std::uint16_t port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        if (fd >= 0) {
            close(fd);
        }
        return -1;
    }
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    return fd;
}

// Echoes every command-sized unit in a write of its own.
class EchoServer
{
public:
    EchoServer()
    {
        m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        bind(m_listen, reinterpret_cast<sockaddr *>(&address), sizeof(address));
        // The device's listen queue, so that connect bursts compare too.
        listen(m_listen, 10);
        getsockname(m_listen, reinterpret_cast<sockaddr *>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~EchoServer()
    {
        m_stop = true;
        m_thread.join();
        close(m_listen);
    }
    std::uint16_t port() const { return m_port; }

private:
    void run()
    {
        const int poller = epoll_create1(EPOLL_CLOEXEC);
        epoll_event event { EPOLLIN, {} };
        event.data.fd = m_listen;
        epoll_ctl(poller, EPOLL_CTL_ADD, m_listen, &event);
        std::vector<std::string> pending(65536);
        epoll_event ready[256];
        while (!m_stop) {
            const int count = epoll_wait(poller, ready, 256, 50);
            for (int i = 0; i < count; ++i) {
                const int fd = ready[i].data.fd;
                if (fd == m_listen) {
                    int accepted;
                    while ((accepted = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC)) >= 0) {
                        const int one = 1;
                        setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
                        epoll_event added { EPOLLIN, {} };
                        added.data.fd = accepted;
                        epoll_ctl(poller, EPOLL_CTL_ADD, accepted, &added);
                    }
                    continue;
                }
                char buffer[4096];
                const ssize_t received = recv(fd, buffer, sizeof(buffer), 0);
                if (received <= 0) {
                    epoll_ctl(poller, EPOLL_CTL_DEL, fd, nullptr);
                    close(fd);
                    pending[static_cast<std::size_t>(fd)].clear();
                    continue;
                }
                std::string &data = pending[static_cast<std::size_t>(fd)];
                data.append(buffer, static_cast<std::size_t>(received));
                while (data.size() >= kCommandSize) {
                    if (send(fd, data.data(), kCommandSize, MSG_NOSIGNAL) < 0) {
                        break;
                    }
                    data.erase(0, kCommandSize);
                }
            }
        }
        close(poller);
    }

    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

// Completed PDUs other than keep-alives in the bytes; the rest stays for the next read.
int takeAnswers(std::string &data)
{
    int answers = 0;
    for (;;) {
        const std::size_t sync = data.find('\x3B');
        if (sync == std::string::npos) {
            data.clear();
            return answers;
        }
        data.erase(0, sync);
        if (data.size() < 10) {
            return answers;
        }
        const auto *bytes = reinterpret_cast<const unsigned char *>(data.data());
        const std::uint32_t size = (std::uint32_t(bytes[3]) << 24) | (std::uint32_t(bytes[4]) << 16) |
            (std::uint32_t(bytes[5]) << 8) | bytes[6];
        if (data.size() < size + 1) {
            return answers;
        }
        if (bytes[7] != 4) {
            answers += (bytes[8] << 8) | bytes[9];
        }
        data.erase(0, size + 1);
    }
}

struct Load
{
    double commandsPerSecond = 0;
    double connectSeconds = 0;
    int connected = 0;
};

// Sessions each with depth commands in flight for the duration.
Load run(std::uint16_t port, int sessions, int depth, int durationMs)
{
    Load load;
    const auto connectStart = Clock::now();
    std::vector<int> fds;
    for (int i = 0; i < sessions; ++i) {
        const int fd = connectTo(port);
        if (fd >= 0) {
            fds.push_back(fd);
        }
    }
    const int poller = epoll_create1(EPOLL_CLOEXEC);
    std::vector<std::string> buffers(65536);
    std::string burst;
    for (int i = 0; i < depth; ++i) {
        burst.append(reinterpret_cast<const char *>(kCommand), kCommandSize);
    }
    // Connected means answered once.
    for (int fd : fds) {
        epoll_event event { EPOLLIN, {} };
        event.data.fd = fd;
        epoll_ctl(poller, EPOLL_CTL_ADD, fd, &event);
        send(fd, kCommand, kCommandSize, MSG_NOSIGNAL);
    }
    epoll_event ready[512];
    std::vector<bool> answered(65536, false);
    // Waits once; calls back with every ready session's count of new answers.
    auto poll = [&](int timeoutMs, const std::function<void(int, int)> &onAnswers) {
        const int count = epoll_wait(poller, ready, 512, timeoutMs);
        for (int i = 0; i < count; ++i) {
            const int fd = ready[i].data.fd;
            char chunk[8192];
            const ssize_t received = recv(fd, chunk, sizeof(chunk), MSG_DONTWAIT);
            if (received > 0) {
                std::string &data = buffers[static_cast<std::size_t>(fd)];
                data.append(chunk, static_cast<std::size_t>(received));
                onAnswers(fd, takeAnswers(data));
            }
        }
    };
    while (load.connected < static_cast<int>(fds.size()) &&
           Clock::now() - connectStart < std::chrono::seconds(30)) {
        poll(100, [&](int fd, int answers) {
            if (answers > 0 && !answered[static_cast<std::size_t>(fd)]) {
                answered[static_cast<std::size_t>(fd)] = true;
                ++load.connected;
            }
        });
    }
    load.connectSeconds = std::chrono::duration<double>(Clock::now() - connectStart).count();
    for (int fd : fds) {
        send(fd, burst.data(), burst.size(), MSG_NOSIGNAL);
    }
    long done = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::milliseconds(durationMs);
    while (Clock::now() < end) {
        poll(50, [&](int fd, int answers) {
            done += answers;
            std::string again;
            for (int a = 0; a < answers; ++a) {
                again.append(reinterpret_cast<const char *>(kCommand), kCommandSize);
            }
            if (!again.empty()) {
                send(fd, again.data(), again.size(), MSG_NOSIGNAL);
            }
        });
    }
    load.commandsPerSecond = done / std::chrono::duration<double>(Clock::now() - start).count();
    for (int fd : fds) {
        close(fd);
    }
    close(poller);
    return load;
}

// SYNs the kernel dropped because a listen queue was full (each costs its connect a second).
long listenOverflows()
{
    FILE *file = std::fopen("/proc/net/netstat", "r");
    if (file == nullptr) {
        return -1;
    }
    char names[8192] = {};
    char values[8192] = {};
    long result = -1;
    while (std::fgets(names, sizeof(names), file) != nullptr &&
           std::fgets(values, sizeof(values), file) != nullptr) {
        if (std::strncmp(names, "TcpExt:", 7) != 0) {
            continue;
        }
        char *nameSave = nullptr;
        char *valueSave = nullptr;
        char *name = strtok_r(names, " \n", &nameSave);
        char *value = strtok_r(values, " \n", &valueSave);
        while (name != nullptr && value != nullptr) {
            if (std::strcmp(name, "ListenOverflows") == 0) {
                result = std::atol(value);
            }
            name = strtok_r(nullptr, " \n", &nameSave);
            value = strtok_r(nullptr, " \n", &valueSave);
        }
    }
    std::fclose(file);
    return result;
}

double cpuSeconds(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/%d/stat", static_cast<int>(pid));
    FILE *file = std::fopen(path, "r");
    if (file == nullptr) {
        return 0;
    }
    char text[1024] = {};
    const std::size_t length = std::fread(text, 1, sizeof(text) - 1, file);
    std::fclose(file);
    const char *fields = std::strrchr(text, ')');
    if (fields == nullptr || length == 0) {
        return 0;
    }
    unsigned long user = 0;
    unsigned long system = 0;
    std::sscanf(fields + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &user, &system);
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void report()
{
    rlimit limit {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    const std::string program = programFolder() + "/oca-test-device";
    char *argv[] = { const_cast<char *>(program.c_str()), nullptr };
    // The device runs while its stdin stays open.
    int in[2];
    int out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    std::string line;
    pollfd entry { out[0], POLLIN, 0 };
    // The device announces its port on a line of its own.
    while (spawned && line.find("port ") == std::string::npos && poll(&entry, 1, 10000) > 0) {
        char chunk[128];
        const ssize_t count = read(out[0], chunk, sizeof(chunk));
        if (count <= 0) {
            break;
        }
        line.append(chunk, static_cast<std::size_t>(count));
    }
    const std::size_t announced = line.find("port ");
    if (announced == std::string::npos) {
        std::printf("  oca-test-device did not start\n");
    } else {
        const auto port = static_cast<std::uint16_t>(std::atoi(line.c_str() + announced + 5));
        EchoServer echo;
        // Connect bursts race the device's loop against a listen queue of ten: a busy machine
        // shows as overflows.
        double load = 0;
        if (getloadavg(&load, 1) == 1) {
            std::printf("  load average %.1f on %ld processors\n", load,
                        sysconf(_SC_NPROCESSORS_ONLN));
        }
        struct Row
        {
            int sessions;
            int depth;
        };
        for (const Row row : { Row { 1, 1 }, Row { 10, 1 }, Row { 100, 1 }, Row { 1000, 1 },
                               Row { 1, 32 } }) {
            const double cpuBefore = cpuSeconds(pid);
            const long overflowsBefore = listenOverflows();
            const Load device = run(port, row.sessions, row.depth, 2000);
            const double cpu = cpuSeconds(pid) - cpuBefore;
            const long overflows = listenOverflows() - overflowsBefore;
            const long echoOverflowsBefore = listenOverflows();
            const Load floor = run(echo.port(), row.sessions, row.depth, 2000);
            const long echoOverflows = listenOverflows() - echoOverflowsBefore;
            std::printf("  %4d sessions, depth %2d: %9.0f commands/s, echo %9.0f/s, ratio %.2f; "
                        "%d/%d connected and answered in %.2f s (%ld listen queue overflows; "
                        "echo %.2f s, %ld); device CPU %.1f us/command\n",
                        row.sessions, row.depth, device.commandsPerSecond,
                        floor.commandsPerSecond,
                        floor.commandsPerSecond > 0
                            ? device.commandsPerSecond / floor.commandsPerSecond
                            : 0.0,
                        device.connected, row.sessions, device.connectSeconds, overflows,
                        floor.connectSeconds, echoOverflows,
                        device.commandsPerSecond > 0
                            ? 1e6 * cpu / (device.commandsPerSecond * 2.0 + device.connected)
                            : 0.0);
            usleep(300000);
        }
    }
    close(in[1]);
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
}

const int registered = AstrelBenchRunner::addReport("OCP.1 sessions at scale", report);
} // namespace
