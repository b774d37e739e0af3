// Proxy notifications: 200,000 pre-built PropertyChanged buffers carrying a 16-entry object
// number list through Execute of a network handler to a counting hook, beside the strict read
// of the same buffer alone. Proxy calls: against oca-test-device on loopback, blocking GetRole (p50, p99) and 10,000
// pipelined Begin/End calls on one session, beside the controller's raw call with
// pre-marshalled buffers (the floor) and the aes70 client's GetRole (the peer); in-process,
// session-1 GetRole beside a direct Execute on the root block with prebuilt buffers.

#include "AllocationCounter.h"
#include "AstrelBenchRunner.h"
#include "IOcfLog.h"
#include "LocalReader.h"
#include "LocalWriter.h"
#include "OcaBlock.h"
#include "OcaCommandHandlerController.h"
#include "OcaNetworkProxy.h"
#include "OcaPropertyChangedEventData.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"
#include "OcaRootProxy.h"
#include "OcaTestDeviceProcess.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::uint32_t RootBlockONo = 100;
OcaMethodID const GetRoleMethod(1, 5);

class QuietSink : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t, const std::string &) override { }
};

double Micros(Clock::duration duration)
{
    return std::chrono::duration<double, std::micro>(duration).count();
}

void PrintPercentiles(char const *what, std::vector<double> micros)
{
    if (micros.empty()) {
        std::printf("  %s: no samples\n", what);
        return;
    }
    std::sort(micros.begin(), micros.end());
    auto const at = [&](double share) {
        return micros[std::min(micros.size() - 1, std::size_t(share * double(micros.size())))];
    };
    std::printf("  %s: p50 %7.1f us, p99 %7.1f us (%zu calls)\n", what, at(0.5), at(0.99),
                micros.size());
}

// Unbounded pools: the pipelined calls hold many buffers at once.
Ocp1TestStack::Options ControllerOptions()
{
    Ocp1TestStack::Options options;
    options.connections = 0;
    options.commands = 0;
    options.notifications = 0;
    return options;
}

class CountingDelegate : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    void CommandCallback(unsigned int, void *) override { ++calls; }
    std::atomic<int> calls { 0 };
};

void PeerRoundTrips(quint16 port)
{
    QByteArray const modules = qgetenv("TESK_AES70_NODE_MODULES");
    QByteArray const source = qgetenv("TESK_SOURCE_DIR");
    QString const node = QStandardPaths::findExecutable("node");
    if (modules.isEmpty() || source.isEmpty() || node.isEmpty()) {
        std::printf("  aes70 client: skipped (node, TESK_AES70_NODE_MODULES or TESK_SOURCE_DIR "
                    "missing)\n");
        return;
    }
    QProcess client;
    client.start(node, { QString::fromLocal8Bit(source) + "/OCA-Core/tests/node/ocp1_roundtrips.mjs",
                         QString::fromLocal8Bit(modules), QString::number(port), "2000", "role" });
    if (!client.waitForFinished(60000)) {
        client.kill();
        client.waitForFinished(2000);
    }
    std::printf("  aes70 client GetRole, 1 session: %s\n",
                client.readAllStandardOutput().trimmed().constData());
}

void DeviceCalls()
{
    QString const missing = OcaTestDeviceProcess::missing();
    if (!missing.isEmpty()) {
        std::printf("  skipped: %s\n", qPrintable(missing));
        return;
    }
    OcaTestDeviceProcess device;
    quint16 const port = device.start();
    QuietSink sink;
    Ocp1TestStack stack(sink, ControllerOptions());
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    std::uint16_t const session = port != 0 && stack.started()
        ? stack.controller().Connect(9000, parameters)
        : std::uint16_t(0);
    if (session < 2) {
        std::printf("  no connection to oca-test-device\n");
        return;
    }
    int const calls = 5000;
    std::vector<double> proxy;
    for (int i = 0; i < calls; ++i) {
        OcaString role;
        auto const start = Clock::now();
        if (OcaRootProxy::GetRole(session, RootBlockONo, role) != OCASTATUS_OK) {
            break;
        }
        proxy.push_back(Micros(Clock::now() - start));
    }
    // The floor: the controller's own call with buffers marshalled once.
    OcaMessageParameters in(16);
    OcaMessageParameters out(256);
    std::vector<double> raw;
    for (int i = 0; i < calls; ++i) {
        auto const start = Clock::now();
        if (OcaCommandHandlerController::GetInstance()->SendCommandWithResponse(
                session, RootBlockONo, GetRoleMethod, in, out) != OCASTATUS_OK) {
            break;
        }
        raw.push_back(Micros(Clock::now() - start));
    }
    PrintPercentiles("blocking GetRole proxy    ", proxy);
    PrintPercentiles("raw SendCommandWithResponse", raw);

    // Pipelined: every Begin first, then each End once its answer is in.
    int const pipelined = 10000;
    CountingDelegate delegate;
    std::vector<std::uint32_t> handles(pipelined, 0);
    auto const start = Clock::now();
    int begun = 0;
    for (; begun < pipelined; ++begun) {
        if (!OcaRootProxy::BeginGetRole(session, RootBlockONo, handles[begun], delegate, nullptr)) {
            break;
        }
    }
    auto const deadline = Clock::now() + std::chrono::seconds(30);
    while (delegate.calls.load() < begun && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    int ended = 0;
    for (int i = 0; i < begun; ++i) {
        OcaString role;
        if (OcaRootProxy::EndGetRole(session, handles[i], role) == OCASTATUS_OK) {
            ++ended;
        }
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  pipelined Begin/End GetRole: %d of %d answered, %.0f calls/s\n", ended,
                pipelined, ended / seconds);
    stack.controller().Disconnect(session);
    PeerRoundTrips(port);
}

// Session 1 runs in-process: the proxy path against a direct Execute with prebuilt buffers.
void LocalCalls()
{
    QuietSink sink;
    Ocp1TestStack::Options options = ControllerOptions();
    options.startNetwork = false;
    Ocp1TestStack stack(sink, options);
    OcaBlock *root = OcaBlock::GetRootBlock();
    if (!stack.started() || root == nullptr) {
        std::printf("  the OCA stack did not start\n");
        return;
    }
    long const calls = 1000000;
    auto start = Clock::now();
    long good = 0;
    for (long i = 0; i < calls; ++i) {
        OcaString role;
        good += OcaRootProxy::GetRole(1, RootBlockONo, role) == OCASTATUS_OK ? 1 : 0;
    }
    double const proxyNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();

    LocalReader reader;
    LocalWriter writer;
    OcaMessageParameters::Pool pool(0, 256);
    pool.Initialize();
    OcaCommandHandler::LocalMessageResponse response(pool);
    OcaMessageParameters in(16);
    start = Clock::now();
    long direct = 0;
    for (long i = 0; i < calls; ++i) {
        direct += root->Execute(reader, writer, 1, GetRoleMethod, in, &response) == OCASTATUS_OK ? 1
                                                                                                  : 0;
    }
    double const directNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    std::printf("  session-1 GetRole proxy: %7.1f ns per call (%ld ok); direct Execute: %7.1f ns "
                "per call (%ld ok)\n",
                proxyNs / calls, good, directNs / calls, direct);
}

// Every hook only counts.
class CountingNetworkHandler : public OcaNetworkProxy::EventHandler
{
public:
    CountingNetworkHandler()
        : OcaNetworkProxy::EventHandler(9500, false, OcaString("Bench"))
    { }
    void OnLabelChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaString const &,
                        OcaPropertyChangeType) override
    {
        ++calls;
    }
    void OnOwnerChanged(std::uint16_t, OcaBlob const &, std::uint32_t, std::uint32_t,
                        OcaPropertyChangeType) override
    {
        ++calls;
    }
    void OnIDAdvertisedChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                               OcaNetworkNodeID const &, OcaPropertyChangeType) override
    {
        ++calls;
    }
    void OnSystemInterfacesChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                                   OcaNetworkProxyNetworkSystemInterfaceIDList const &,
                                   OcaPropertyChangeType) override
    {
        ++calls;
    }
    void OnMediaPortsChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                             OcaNetworkProxyONoList const &, OcaPropertyChangeType) override
    {
        ++calls;
    }
    void OnStatisticsChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                             OcaNetworkStatistics const &, OcaPropertyChangeType) override
    {
        ++calls;
    }
    long calls = 0;
};

void ListNotifications()
{
    constexpr long Count = 200000;
    QuietSink sink;
    Ocp1TestStack::Options options = ControllerOptions();
    options.runLoop = false;
    options.createNetwork = false;
    Ocp1TestStack stack(sink, options);
    CountingNetworkHandler handler;
    Ocp1Reader reader;
    Ocp1Writer writer;
    OcaList<std::uint32_t> ports;
    for (std::uint32_t i = 0; i < 16; ++i) {
        ports.Add(20000 + i);
    }
    // The media ports are the network's property 3.7.
    OcaPropertyChangedEventData<OcaList<std::uint32_t>> const data(
        9000, OcaPropertyID(3, 7), ports, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    OcaMessageParameters parameters(1024);
    if (!parameters.WriteParameters(std::make_tuple(OcaBlob(), data), writer)) {
        std::printf("  the notification could not be built\n");
        return;
    }
    std::uint64_t allocations = AllocationCounter::count();
    auto start = Clock::now();
    for (long i = 0; i < Count; ++i) {
        handler.Execute(reader, writer, 7, OcaEventHandler::GetOnEventMethodID(), parameters,
                        nullptr);
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double const perEvent = double(AllocationCounter::count() - allocations) / Count;
    allocations = AllocationCounter::count();
    start = Clock::now();
    long good = 0;
    for (long i = 0; i < Count; ++i) {
        OcaBlob context;
        OcaPropertyChangedEventData<OcaList<std::uint32_t>> read;
        std::tuple<OcaBlob &, OcaPropertyChangedEventData<OcaList<std::uint32_t>> &> values(
            context, read);
        good += parameters.ReadParameters(values, reader, false) ? 1 : 0;
    }
    double const floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    double const floorPerEvent = double(AllocationCounter::count() - allocations) / Count;
    std::printf("  16 object numbers: %10.0f events/s, %4.1f allocations each; strict read "
                "alone %10.0f/s, %4.1f allocations%s\n",
                Count / seconds, perEvent, Count / floorSeconds, floorPerEvent,
                handler.calls == Count && good == Count ? "" : " (failures)");
}

int const registered = (AstrelBenchRunner::addReport("proxies: list notifications through Execute",
                                                     ListNotifications),
                        AstrelBenchRunner::addReport("proxies: calls to oca-test-device",
                                                     DeviceCalls),
                        AstrelBenchRunner::addReport("proxies: session-1 calls", LocalCalls));
} // namespace
