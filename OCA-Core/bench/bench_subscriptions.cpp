// Notification delivery of the subscription manager: one change to 1, 10 and 100 destinations,
// changes held over one hold-off period, and one hold-off tick over 10,000 subscribed events,
// each beside a floor of the same run (a no-op virtual call per destination over a vector);
// over loopback, setter-to-handler latency beside the GetOcaVersion round trip.

#include "AllocationCounter.h"
#include "AstrelBenchRunner.h"
#include "FakeOcaNetwork.cpp"
#include "OcaBlock.h"
#include "OcaCommandHandler.h"
#include "OcaCommandHandlerController.h"
#include "OcaEventHandler.h"
#include "OcaRootProxy.h"
#include "OcaSubscriptionManager.h"
#include "OcaTestObjects.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Network.h"
#include "Ocp1TestStack.h"

#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {
class NullLogger : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t, const std::string &) override { }
};

struct Sink
{
    virtual ~Sink() = default;
    virtual void Deliver(int value) = 0;
};
struct NullSink : Sink
{
    void Deliver(int value) override { total += value; }
    long total = 0;
};

// The floor: one virtual call per destination, in ns per change.
double Floor(int destinations, int changes)
{
    std::vector<std::unique_ptr<Sink>> sinks;
    for (int i = 0; i < destinations; ++i) {
        sinks.emplace_back(new NullSink);
    }
    QElapsedTimer timer;
    timer.start();
    for (int change = 0; change < changes; ++change) {
        for (auto &sink : sinks) {
            sink->Deliver(change);
        }
    }
    return double(timer.nsecsElapsed()) / changes;
}

Ocp1TestStack::Options DeviceOptions()
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    options.controllerHandler = false;
    return options;
}

OcaStatus Subscribe(unsigned short session, unsigned int emitter)
{
    return OcaSubscriptionManager::GetInstance()->AddSubscription(
        session, OcaEvent(emitter, OcaEventID(1, 1)), OcaMethod(9000, OcaMethodID(3, 1)),
        OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE, OcaNetworkAddress());
}

void Fanout()
{
    NullLogger logger;
    Ocp1TestStack stack(logger, DeviceOptions());
    FakeOcaNetwork network(9100);
    network.Attach();
    std::vector<unsigned short> sessions;
    for (unsigned short session = 2; session < 102; ++session) {
        sessions.push_back(session);
    }
    network.ScriptNewConnections(sessions);
    stack.handler().RunWithTimeout(0);
    for (int destinations : { 1, 10, 100 }) {
        TestWorker worker(4096);
        OcaBlock::GetRootBlock()->AddObject(worker);
        for (int i = 0; i < destinations; ++i) {
            Subscribe(static_cast<unsigned short>(2 + i), 4096);
        }
        int const changes = 2000;
        QElapsedTimer timer;
        timer.start();
        for (int change = 0; change < changes; ++change) {
            worker.SetLabel(OcaString(change % 2 == 0 ? "a" : "b"));
            if (change % 200 == 199) {
                network.ClearNotificationSends();
            }
        }
        double const perChange = double(timer.nsecsElapsed()) / changes;
        std::printf("  one change to %3d destinations: %10.0f ns (floor %6.1f ns)\n",
                    destinations, perChange, Floor(destinations, changes));
        for (int i = 0; i < destinations; ++i) {
            OcaSubscriptionManager::GetInstance()->SessionLost(static_cast<unsigned short>(2 + i));
        }
        OcaBlock::GetRootBlock()->RemoveObject(4096);
        network.ClearNotificationSends();
    }
    network.Detach();
}

void HoldOff()
{
    NullLogger logger;
    Ocp1TestStack stack(logger, DeviceOptions());
    FakeOcaNetwork network(9100);
    network.Attach();
    network.ScriptNewConnections({ 5 });
    stack.handler().RunWithTimeout(0);
    OcaSubscriptionManager *manager = OcaSubscriptionManager::GetInstance();
    // A long period: the ticks below are called by hand.
    manager->ConfigureHoldOffTime(5, 600000);
    {
        TestWorker worker(4096);
        OcaBlock::GetRootBlock()->AddObject(worker);
        Subscribe(5, 4096);
        int const changes = 10000;
        OcaString const labels[] = { OcaString("a"), OcaString("b") };
        std::uint64_t const allocationsBefore = AllocationCounter::count();
        QElapsedTimer timer;
        timer.start();
        for (int change = 0; change < changes; ++change) {
            worker.SetLabel(labels[change % 2]);
        }
        double const perChange = double(timer.nsecsElapsed()) / changes;
        double const allocations =
            double(AllocationCounter::count() - allocationsBefore) / changes;
        manager->OnTimerElapsed(reinterpret_cast<void *>(std::uintptr_t(5)));
        std::printf("  10000 changes in one hold-off period: %8.0f ns per change, %.2f "
                    "allocations per change, %zu send(s) (floor %6.1f ns)\n",
                    perChange, allocations, network.NotificationSends().size(),
                    Floor(1, changes));
        manager->SessionLost(5);
        OcaBlock::GetRootBlock()->RemoveObject(4096);
    }
    network.ClearNotificationSends();
    manager->ConfigureHoldOffTime(5, 600000);
    {
        int const events = 10000;
        std::vector<std::unique_ptr<TestWorker>> workers;
        for (int i = 0; i < events; ++i) {
            workers.emplace_back(new TestWorker(static_cast<unsigned int>(4096 + i)));
            OcaBlock::GetRootBlock()->AddObject(*workers.back());
            Subscribe(5, static_cast<unsigned int>(4096 + i));
        }
        workers[events / 2]->SetLabel(OcaString("held"));
        QElapsedTimer timer;
        timer.start();
        manager->OnTimerElapsed(reinterpret_cast<void *>(std::uintptr_t(5)));
        double const tick = double(timer.nsecsElapsed());
        std::printf("  OnTimerElapsed over %d subscribed events: %10.0f ns (floor %8.0f ns)\n",
                    events, tick, Floor(events, 1));
        manager->SessionLost(5);
        for (auto &worker : workers) {
            OcaBlock::GetRootBlock()->RemoveObject(worker->GetObjectNumber());
        }
    }
    network.Detach();
}

// An event handler that wakes a waiting thread and notes when the event arrived.
class WakingHandler : public OcaEventHandler
{
public:
    explicit WakingHandler(unsigned int objectNumber)
        : OcaEventHandler(objectNumber, true, OcaString("latency"))
    { }

    void OnEvent(unsigned short, OcaBlob const &, OcaEventData const &, IOcaReader const &,
                 IOcaWriter const &, OcaMessageParameters const &) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_calls;
        m_arrived = std::chrono::steady_clock::now();
        m_wake.notify_all();
    }

    // The arrival time of the event after `seen` events, or false after a second.
    bool waitFor(int seen, std::chrono::steady_clock::time_point &arrived)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_wake.wait_for(lock, std::chrono::seconds(1), [&] { return m_calls > seen; })) {
            return false;
        }
        arrived = m_arrived;
        return true;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_calls = 0;
    std::chrono::steady_clock::time_point m_arrived;
};

void PrintPercentiles(char const *what, std::vector<double> &micros)
{
    if (micros.empty()) {
        std::printf("  %s: no samples\n", what);
        return;
    }
    std::sort(micros.begin(), micros.end());
    auto const at = [&](double share) {
        return micros[std::min(micros.size() - 1, std::size_t(share * double(micros.size())))];
    };
    std::printf("  %s: p50 %8.1f us, p99 %8.1f us (%zu samples)\n", what, at(0.5), at(0.99),
                micros.size());
}

// Our controller subscribes to our own device manager over loopback TCP; each sample is the
// time from a local SetDeviceName to the handler's OnEvent.
void LoopbackLatency()
{
    NullLogger logger;
    Ocp1TestStack stack(logger, Ocp1TestStack::Options());
    if (!stack.started()) {
        std::printf("  the OCA stack did not start\n");
        return;
    }
    WakingHandler handler(9500);
    OcaBlock::GetRootBlock()->AddObject(handler);
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), stack.listenPort(),
                                           SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                           false, OcaString(""));
    const std::uint16_t session = stack.controller().Connect(9000, parameters);
    std::tuple<> none;
    OcaStatus const subscribed = OcaRootProxy::SendCommandWithResponse(
        session, 4, OcaMethodID(3, 1),
        std::make_tuple(OcaEvent(1, OcaEventID(1, 1)),
                        OcaMethod(9500, OcaEventHandler::GetOnEventMethodID()), OcaBlob(),
                        OCANOTIFICATIONDELIVERYMODE_RELIABLE, OcaNetworkAddress()),
        none);
    if (session < 2 || subscribed != OCASTATUS_OK) {
        std::printf("  no loopback subscription (session %u, status %u)\n", unsigned(session),
                    unsigned(subscribed));
        OcaBlock::GetRootBlock()->RemoveObject(9500);
        return;
    }
    int const samples = 2000;
    std::vector<double> latencies;
    std::vector<double> roundTrips;
    for (int i = 0; i < samples; ++i) {
        OcaString const name(("Amp " + std::to_string(i)).c_str());
        auto const start = std::chrono::steady_clock::now();
        OcaRootProxy::SendCommandWithResponse(1, 1, OcaMethodID(3, 5), std::make_tuple(name),
                                              none);
        std::chrono::steady_clock::time_point arrived;
        if (!handler.waitFor(i, arrived)) {
            break;
        }
        latencies.push_back(std::chrono::duration<double, std::micro>(arrived - start).count());
    }
    for (int i = 0; i < samples; ++i) {
        std::uint16_t version = 0;
        std::tuple<std::uint16_t &> outputs(version);
        auto const start = std::chrono::steady_clock::now();
        if (OcaRootProxy::SendCommandWithResponse(session, 1, OcaMethodID(3, 1), std::tuple<>(),
                                                  outputs) != OCASTATUS_OK) {
            break;
        }
        roundTrips.push_back(std::chrono::duration<double, std::micro>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
    }
    PrintPercentiles("setter to handler over TCP", latencies);
    PrintPercentiles("GetOcaVersion round trip  ", roundTrips);
    stack.network().Disconnect(session);
    OcaBlock::GetRootBlock()->RemoveObject(9500);
}

int const registered = (AstrelBenchRunner::addReport("subscriptions: fan-out", Fanout),
                        AstrelBenchRunner::addReport("subscriptions: hold-off", HoldOff),
                        AstrelBenchRunner::addReport("subscriptions: loopback latency",
                                                     LoopbackLatency));
} // namespace
