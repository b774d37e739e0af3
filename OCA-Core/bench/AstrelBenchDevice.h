#pragma once

// What the benchmarks against oca-test-device share: a quiet log sink, the program folder, a
// child process on pipes and the aes70 npm client's round trips as the reference peer.

#include "IOcfLog.h"
#include "OcaCommandHandlerController.h"

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace AstrelBench {

// Completed handles, handed from the OCA thread to the caller.
class HandleQueue : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    void CommandCallback(unsigned int handle, void *) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done.push_back(handle);
        m_ready.notify_one();
    }
    // The next completed handle; 0 after two seconds without one.
    std::uint32_t Next()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_ready.wait_for(lock, std::chrono::seconds(2), [&] { return !m_done.empty(); })) {
            return 0;
        }
        std::uint32_t const handle = m_done.front();
        m_done.pop_front();
        return handle;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::deque<std::uint32_t> m_done;
};
using Clock = std::chrono::steady_clock;

class QuietSink : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t, const std::string &) override { }
};

inline std::string programFolder()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string folder(path, length > 0 ? static_cast<std::size_t>(length) : 0);
    return folder.substr(0, folder.rfind('/'));
}

// A child process with stdin and stdout on pipes; stderr goes nowhere.
struct Child
{
    pid_t pid = -1;
    int in = -1;
    int out = -1;

    bool start(const std::vector<std::string> &arguments)
    {
        int toChild[2];
        int fromChild[2];
        if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char *> argv;
        for (const std::string &argument : arguments) {
            argv.push_back(const_cast<char *>(argument.c_str()));
        }
        argv.push_back(nullptr);
        const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        in = toChild[1];
        out = fromChild[0];
        return result == 0;
    }
    // The first line that starts with the prefix, within the time-out.
    std::string line(const std::string &prefix, int timeoutMs)
    {
        std::string buffer;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (Clock::now() < deadline) {
            pollfd entry { out, POLLIN, 0 };
            if (poll(&entry, 1, 100) <= 0) {
                continue;
            }
            char chunk[512];
            const ssize_t count = read(out, chunk, sizeof(chunk));
            if (count <= 0) {
                break;
            }
            buffer.append(chunk, static_cast<std::size_t>(count));
            std::size_t end;
            while ((end = buffer.find('\n')) != std::string::npos) {
                const std::string found = buffer.substr(0, end);
                buffer.erase(0, end + 1);
                if (found.compare(0, prefix.size(), prefix) == 0) {
                    return found;
                }
            }
        }
        return std::string();
    }
    void stop()
    {
        if (pid <= 0) {
            return;
        }
        close(in);
        for (int i = 0; i < 50; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid) {
                pid = -1;
                break;
            }
            usleep(100000);
        }
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        close(out);
    }
};

// The aes70 client's round trips of GetOcaVersion, or of what the script's further arguments
// name (see ocp1_roundtrips.mjs).
inline void aes70RoundTrips(std::uint16_t port, std::vector<std::string> const &what = {},
                            char const *label = "aes70 client, 1 thread, 1 session")
{
    const char *modules = std::getenv("TESK_AES70_NODE_MODULES");
    const char *source = std::getenv("TESK_SOURCE_DIR");
    if (modules == nullptr || source == nullptr) {
        std::printf("  aes70 client: skipped (TESK_AES70_NODE_MODULES or TESK_SOURCE_DIR unset)\n");
        return;
    }
    Child node;
    const std::string script = std::string(source) + "/OCA-Core/tests/node/ocp1_roundtrips.mjs";
    std::vector<std::string> arguments { "node", script, modules, std::to_string(port), "2000" };
    arguments.insert(arguments.end(), what.begin(), what.end());
    if (!node.start(arguments)) {
        std::printf("  aes70 client: node could not be started\n");
        return;
    }
    const std::string result = node.line("{", 60000);
    node.stop();
    std::printf("  %s: %s\n", label, result.empty() ? "no result" : result.c_str());
}

} // namespace AstrelBench
