// Worker proxies: notifications per second through Execute 3.1 (gain float, label string,
// 8-port list) with allocations per notification, beside ReadParameters of the same tuple as
// the floor; and against oca-test-device --populate on loopback, blocking calls per second and
// Begin/End with 1, 8 and 64 requests outstanding of GetGain and of the EQ band's GetBand (one
// 98-byte record), beside the bare OcaRootProxy template with the same tuples and the aes70
// client's GetGain round trips.

#include "AllocationCounter.h"
#include "AstrelBenchDevice.h"
#include "AstrelBenchRunner.h"
#include "CqvOcaFilterLxProxy.h"
#include "OcaGainProxy.h"
#include "OcaTestPopulation.cpp"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "ProxyNotificationBuilder.cpp"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>

namespace {
using namespace AstrelBench;

// Hooks that only count.
class CountingGainHandler : public OcaGainProxy::EventHandler
{
public:
    CountingGainHandler()
        : OcaGainProxy::EventHandler(9500, false, OcaString("Bench"))
    { }
    void OnEnabledChanged(std::uint16_t, OcaBlob const &, std::uint32_t, bool,
                          OcaPropertyChangeType) override
    {
        ++calls;
    }
    void OnPortsChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                        OcaWorkerProxyPortList const &, OcaPropertyChangeType) override
    {
        ++calls;
    }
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
    void OnLatencyChanged(std::uint16_t, OcaBlob const &, std::uint32_t, float,
                          OcaPropertyChangeType) override
    {
        ++calls;
    }
    void OnGainChanged(std::uint16_t, OcaBlob const &, std::uint32_t, float,
                       OcaPropertyChangeType) override
    {
        ++calls;
    }
    long calls = 0;
};

template<typename T> void notifications(char const *name, ProxyNotificationBuilder const &builder)
{
    constexpr long Count = 200000;
    QuietSink sink;
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    Ocp1TestStack stack(sink, options);
    CountingGainHandler handler;
    OcaMessageParameters const parameters = builder.Parameters();
    Ocp1Reader reader;
    Ocp1Writer writer;

    std::uint64_t allocations = AllocationCounter::count();
    auto start = Clock::now();
    for (long i = 0; i < Count; ++i) {
        handler.Execute(reader, writer, 7, OcaEventHandler::GetOnEventMethodID(), parameters,
                        nullptr);
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    double const perCall = double(AllocationCounter::count() - allocations) / Count;

    allocations = AllocationCounter::count();
    start = Clock::now();
    long good = 0;
    for (long i = 0; i < Count; ++i) {
        OcaBlob context;
        OcaPropertyChangedEventData<T> data;
        std::tuple<OcaBlob &, OcaPropertyChangedEventData<T> &> values(context, data);
        good += parameters.ReadParameters(values, reader, false) ? 1 : 0;
    }
    double const floorSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    double const floorPerCall = double(AllocationCounter::count() - allocations) / Count;
    std::printf("  %-12s %10.0f notifications/s, %4.1f allocations each; floor (read only) "
                "%10.0f/s, %4.1f allocations%s\n",
                name, Count / seconds, perCall, Count / floorSeconds, floorPerCall,
                handler.calls == Count && good == Count ? "" : " (failures)");
}

void notificationReport()
{
    OcaList<OcaPort> ports;
    for (unsigned short i = 1; i <= 8; ++i) {
        ports.Add(OcaPort(4097, OcaPortID(i <= 4 ? OCAPORTMODE_INPUT : OCAPORTMODE_OUTPUT, i),
                          OcaString("Port " + std::to_string(i))));
    }
    notifications<float>("gain", ProxyNotificationBuilder::Property(4, 1, ProxyWire(-6.0f)));
    notifications<OcaString>(
        "label", ProxyNotificationBuilder::Property(2, 3, ProxyWire(OcaString("Channel A gain"))));
    notifications<OcaWorkerProxyPortList>(
        "8 ports", ProxyNotificationBuilder::Property(2, 2, ProxyWire(ports)));
}

template<typename Call> void blocking(char const *name, Call call)
{
    constexpr int Count = 3000;
    int failures = 0;
    auto const start = Clock::now();
    for (int i = 0; i < Count; ++i) {
        failures += call() == OCASTATUS_OK ? 0 : 1;
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  %-40s %9.0f calls/s%s\n", name, Count / seconds,
                failures != 0 ? " (failures)" : "");
}

// Begin/End round trips with inFlight requests outstanding: begin(handle, delegate) starts
// one, end(handle) ends it.
template<typename Begin, typename End>
void outstanding(char const *name, int inFlight, Begin begin, End end)
{
    constexpr int Count = 6000;
    HandleQueue queue;
    int begun = 0;
    int ended = 0;
    int failures = 0;
    auto next = [&] {
        std::uint32_t handle = 0;
        if (begin(handle, queue)) {
            ++begun;
        } else {
            ++failures;
        }
    };
    auto const start = Clock::now();
    for (int i = 0; i < inFlight; ++i) {
        next();
    }
    while (ended < begun) {
        std::uint32_t const handle = queue.Next();
        if (handle == 0) {
            ++failures;
            break;
        }
        failures += end(handle) == OCASTATUS_OK ? 0 : 1;
        ++ended;
        if (begun < Count) {
            next();
        }
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("  %-8s Begin/End, %2d outstanding %15s %9.0f calls/s%s\n", name, inFlight, "",
                ended / seconds, failures != 0 ? " (failures)" : "");
}

void loopbackReport()
{
    Child device;
    if (!device.start({ programFolder() + "/oca-test-device", "--populate" })) {
        std::printf("  oca-test-device could not be started\n");
        return;
    }
    std::string const line = device.line("port ", 10000);
    if (line.empty()) {
        std::printf("  oca-test-device announced no port\n");
        device.stop();
        return;
    }
    auto const port = static_cast<std::uint16_t>(std::atoi(line.c_str() + 5));
    {
        QuietSink sink;
        Ocp1TestStack stack(sink, Ocp1TestStack::Options());
        Ocp1ConnectParameters const parameters(OcaString("127.0.0.1"), port,
                                               SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                               false, OcaString(""));
        std::uint16_t const session = stack.controller().Connect(9000, parameters);
        std::uint32_t const ono = OcaTestPopulation::ObjectNumber("OcaGain");
        blocking("GetGain (proxy)", [&] {
            float gain = 0;
            float minimum = 0;
            float maximum = 0;
            return OcaGainProxy::GetGain(session, ono, gain, minimum, maximum);
        });
        blocking("GetGain (bare OcaRootProxy template)", [&] {
            float gain = 0;
            float minimum = 0;
            float maximum = 0;
            std::tuple<float &, float &, float &> outputs(gain, minimum, maximum);
            return OcaRootProxy::SendCommandWithResponse(session, ono, OcaMethodID(4, 1),
                                                         std::tuple<>(), outputs);
        });
        std::uint32_t const band = OcaTestPopulation::ObjectNumber("CqvOcaFilterLx");
        blocking("GetBand (98-byte record)", [&] {
            CqvOcaFilterLxBand record;
            return CqvOcaFilterLxProxy::GetBand(session, band, record);
        });
        for (int inFlight : { 1, 8, 64 }) {
            outstanding(
                "GetGain", inFlight,
                [&](std::uint32_t &handle, HandleQueue &queue) {
                    return OcaGainProxy::BeginGetGain(session, ono, handle, queue, nullptr);
                },
                [&](std::uint32_t handle) {
                    float gain = 0;
                    float minimum = 0;
                    float maximum = 0;
                    return OcaGainProxy::EndGetGain(session, handle, gain, minimum, maximum);
                });
            outstanding(
                "GetBand", inFlight,
                [&](std::uint32_t &handle, HandleQueue &queue) {
                    return CqvOcaFilterLxProxy::BeginGetBand(session, band, handle, queue,
                                                             nullptr);
                },
                [&](std::uint32_t handle) {
                    CqvOcaFilterLxBand record;
                    return CqvOcaFilterLxProxy::EndGetBand(session, handle, record);
                });
        }
        stack.controller().Disconnect(session);
    }
    aes70RoundTrips(port, { "gain", std::to_string(OcaTestPopulation::ObjectNumber("OcaGain")) },
                    "aes70 client GetGain, 1 session");
    device.stop();
}

int const registered[] = {
    AstrelBenchRunner::addReport("Worker proxy notifications through Execute", notificationReport),
    AstrelBenchRunner::addReport("Worker proxy calls against oca-test-device --populate",
                                 loopbackReport),
};
} // namespace
