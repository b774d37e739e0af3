// OCP.1 against oca-test-device on loopback: round trips of GetOcaVersion (p50, p99,
// commands/s) for 1, 4 and 16 threads on 1 and 4 sessions, the aes70 npm client's round trips
// to the same device as the reference peer, and notifications per second, reliable and fast.

#include "AstrelBenchDevice.h"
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
using namespace AstrelBench;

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
