// OCP.1 against oca-test-device on loopback: round trips of GetOcaVersion (p50, p99,
// commands/s) for 1, 4 and 16 threads on 1 and 4 sessions, the aes70 npm client's round trips
// to the same device as the reference peer, and notifications per second, reliable and fast.

#include "AstrelBenchRunner.h"
#include "IOcfLog.h"
#include "OcaCommandHandlerController.h"
#include "OcaMessageNotification.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Network.h"
#include "Ocp1TestStack.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {
using Clock = std::chrono::steady_clock;

class QuietSink : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t, const std::string &) override { }
};

std::string programFolder()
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

OcaStatus version(OcaCommandHandlerController &controller, Ocp1Network &network,
                  std::uint16_t session)
{
    OcaMessageParameters in(16);
    in.WriteParameters(std::tuple<null_type>(), network.GetWriter());
    OcaMessageParameters out(64);
    return controller.SendCommandWithResponse(session, 1, OcaMethodID(3, 1), in, out);
}

void roundTrips(Ocp1TestStack &stack, std::uint16_t port, int threads, int sessionCount)
{
    std::vector<std::uint16_t> sessions;
    for (int s = 0; s < sessionCount; ++s) {
        const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port,
                                               SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                               false, OcaString(""));
        sessions.push_back(stack.controller().Connect(9000, parameters));
    }
    constexpr int perThread = 400;
    std::vector<std::vector<double>> latencies(static_cast<std::size_t>(threads));
    std::atomic<int> failures { 0 };
    const auto start = Clock::now();
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const std::uint16_t session = sessions[static_cast<std::size_t>(t % sessionCount)];
            for (int i = 0; i < perThread; ++i) {
                const auto before = Clock::now();
                if (version(stack.controller(), stack.network(), session) != OCASTATUS_OK) {
                    ++failures;
                }
                latencies[static_cast<std::size_t>(t)].push_back(
                    std::chrono::duration<double, std::micro>(Clock::now() - before).count());
            }
        });
    }
    for (std::thread &worker : workers) {
        worker.join();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::vector<double> all;
    for (const std::vector<double> &list : latencies) {
        all.insert(all.end(), list.begin(), list.end());
    }
    std::sort(all.begin(), all.end());
    const auto at = [&](double q) {
        return all[std::min(all.size() - 1, static_cast<std::size_t>(q * all.size()))];
    };
    std::printf("  %2d threads, %d sessions: p50 %8.1f us, p99 %8.1f us, %9.0f commands/s%s\n",
                threads, sessionCount, at(0.5), at(0.99), all.size() / seconds,
                failures.load() != 0 ? " (failures)" : "");
    for (std::uint16_t session : sessions) {
        stack.controller().Disconnect(session);
    }
}

void aes70RoundTrips(std::uint16_t port)
{
    const char *modules = std::getenv("TESK_AES70_NODE_MODULES");
    const char *source = std::getenv("TESK_SOURCE_DIR");
    if (modules == nullptr || source == nullptr) {
        std::printf("  aes70 client: skipped (TESK_AES70_NODE_MODULES or TESK_SOURCE_DIR unset)\n");
        return;
    }
    Child node;
    const std::string script = std::string(source) + "/OCA-Core/tests/node/ocp1_roundtrips.mjs";
    if (!node.start({ "node", script, modules, std::to_string(port), "2000" })) {
        std::printf("  aes70 client: node could not be started\n");
        return;
    }
    const std::string result = node.line("{", 60000);
    node.stop();
    std::printf("  aes70 client, 1 thread, 1 session: %s\n",
                result.empty() ? "no result" : result.c_str());
}

void notifications(Ocp1TestStack &stack, std::uint16_t port)
{
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    const std::uint16_t session = stack.controller().Connect(9000, parameters);
    Ocp1Network &network = stack.network();
    auto *notification =
        static_cast<OcaMessageNotification *>(network.RetrieveMessage(OcaHeader::OCA_MSG_NTF));
    notification->WriteParameters(4096, OcaMethodID(3, 1));
    notification->GetParameters()->WriteParameters(std::tuple<unsigned int, unsigned int>(1, 2),
                                                   network.GetWriter());
    const std::vector<OcaMessageNotification const *> list { notification };

    const int sink = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    bind(sink, reinterpret_cast<sockaddr *>(&address), sizeof(address));
    getsockname(sink, reinterpret_cast<sockaddr *>(&address), &length);
    const Ocp1NetworkAddress destination(OcaString("127.0.0.1"), ntohs(address.sin_port));

    for (OcaNotificationDeliveryMode mode :
         { OCANOTIFICATIONDELIVERYMODE_RELIABLE, OCANOTIFICATIONDELIVERYMODE_FAST }) {
        long sent = 0;
        long received = 0;
        const auto start = Clock::now();
        while (Clock::now() - start < std::chrono::seconds(1)) {
            if (network.SendNotifications(mode, session, destination, list) == OCASTATUS_OK) {
                ++sent;
            }
            char buffer[256];
            while (recv(sink, buffer, sizeof(buffer), MSG_DONTWAIT) > 0) {
                ++received;
            }
        }
        std::printf("  %s: %ld notifications/s sent%s\n",
                    mode == OCANOTIFICATIONDELIVERYMODE_FAST ? "fast (UDP)" : "reliable (TCP)",
                    sent,
                    mode == OCANOTIFICATIONDELIVERYMODE_FAST
                        ? (", " + std::to_string(received) + " received").c_str()
                        : "");
    }
    close(sink);
    network.ReturnMessage(notification);
    stack.controller().Disconnect(session);
}

void report()
{
    Child device;
    if (!device.start({ programFolder() + "/oca-test-device" })) {
        std::printf("  oca-test-device could not be started\n");
        return;
    }
    const std::string line = device.line("port ", 10000);
    if (line.empty()) {
        std::printf("  oca-test-device announced no port\n");
        device.stop();
        return;
    }
    const auto port = static_cast<std::uint16_t>(std::atoi(line.c_str() + 5));
    {
        QuietSink sink;
        Ocp1TestStack stack(sink, Ocp1TestStack::Options());
        if (stack.started()) {
            for (int sessions : { 1, 4 }) {
                for (int threads : { 1, 4, 16 }) {
                    roundTrips(stack, port, threads, sessions);
                }
            }
            aes70RoundTrips(port);
            notifications(stack, port);
        } else {
            std::printf("  the controller stack did not start\n");
        }
    }
    device.stop();
}

const int registered = AstrelBenchRunner::addReport("OCP.1 against oca-test-device", report);
} // namespace
