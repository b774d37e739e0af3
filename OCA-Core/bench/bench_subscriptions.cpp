// Notification delivery of the subscription manager: one change to 1, 10 and 100 destinations,
// changes held over one hold-off period, and one hold-off tick over 10,000 subscribed events,
// each beside a floor of the same run (a no-op virtual call per destination over a vector).

#include "AstrelBenchRunner.h"
#include "FakeOcaNetwork.cpp"
#include "OcaBlock.h"
#include "OcaCommandHandler.h"
#include "OcaSubscriptionManager.h"
#include "OcaTestObjects.h"
#include "Ocp1TestStack.h"

#include <QElapsedTimer>

#include <cstdio>
#include <memory>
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
        QElapsedTimer timer;
        timer.start();
        for (int change = 0; change < changes; ++change) {
            worker.SetLabel(OcaString(change % 2 == 0 ? "a" : "b"));
        }
        double const perChange = double(timer.nsecsElapsed()) / changes;
        manager->OnTimerElapsed(reinterpret_cast<void *>(std::uintptr_t(5)));
        std::printf("  10000 changes in one hold-off period: %8.0f ns per change, %zu send(s) "
                    "(floor %6.1f ns)\n",
                    perChange, network.NotificationSends().size(), Floor(1, changes));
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

int const registered = (AstrelBenchRunner::addReport("subscriptions: fan-out", Fanout),
                        AstrelBenchRunner::addReport("subscriptions: hold-off", HoldOff));
} // namespace
