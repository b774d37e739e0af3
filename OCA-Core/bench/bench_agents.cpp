// Ramp steps and observer evaluations, each beside a floor of the same run: a ramp step (the
// local-command write and the target's PropertyChanged to one subscriber) against a direct
// call of the target's setter, and a notification evaluated by an observer's handler against
// the bare event handler's Execute of the same notification.

#include "AstrelBenchRunner.h"
#include "NumericTestWorker.cpp"
#include "OcaBlock.h"
#include "OcaNumericObserver.h"
#include "OcaRamper.h"
#include "Ocp1Reader.h"
#include "Ocp1TestStack.h"
#include "Ocp1Writer.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {
class QuietLogger : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t, const std::string &) override { }
};

// A timer that never fires by itself: the bench calls its handler with the started context.
class HeldTimer : public IOcfTimer
{
public:
    bool Initialize(bool, std::uint32_t, IOcfTimerElapse &handler) override
    {
        m_handler = &handler;
        return true;
    }
    void Terminate() override { m_handler = nullptr; }
    bool Start(void *context) override
    {
        m_context = context;
        return m_handler != nullptr;
    }
    bool Stop() override { return true; }
    void Run() override { }
    bool IsRunning() const override { return m_handler != nullptr; }
    void fire() { m_handler->OnTimerElapsed(m_context); }

private:
    IOcfTimerElapse *m_handler = nullptr;
    void *m_context = nullptr;
};

class HeldTimerFactory : public OcfHostInterfaceLinuxFactory
{
public:
    IOcfTimer *CreateTimer() const override
    {
        last = new HeldTimer;
        return last;
    }
    mutable HeldTimer *last = nullptr;
};

class CountingDelegate : public OcaRoot::IEventDelegate
{
public:
    void OnEvent(OcaEventData const &) override { ++count; }
    long count = 0;
};

class BenchRamper : public OcaRamper
{
public:
    BenchRamper(unsigned int objectNumber, OcaProperty const &property)
        : OcaRamper(objectNumber, true, OcaString("ramper"), 0, 1e6f, property)
    { }
    bool IsRampedPropertySettable() const override { return true; }
    std::uint32_t GetRampTimerPeriod() const override { return 10; }
    std::uint32_t tick = 0;

protected:
    std::uint32_t CurrentTickCount() const override { return tick; }
};

class BenchObserver : public OcaNumericObserver
{
public:
    BenchObserver(unsigned int objectNumber, OcaProperty const &property)
        : OcaNumericObserver(objectNumber, true, OcaString("observer"), property, -1e9, 1e9, true,
                             0, 100)
    { }
    bool IsObservedPropertySettable() const override { return true; }
};

class BareHandler : public OcaEventHandler
{
public:
    BareHandler()
        : OcaEventHandler(7000, true, OcaString("bare"))
    { }
    void OnEvent(unsigned short, OcaBlob const &, OcaEventData const &, IOcaReader const &,
                 IOcaWriter const &, OcaMessageParameters const &) override
    { }
};

Ocp1TestStack::Options Options(HeldTimerFactory const &timers)
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    options.controllerHandler = false;
    options.hostFactory = &timers;
    return options;
}

void RampSteps()
{
    constexpr int Steps = 20000;
    QuietLogger logger;
    HeldTimerFactory timers;
    Ocp1TestStack stack(logger, Options(timers));
    NumericTestWorker target(4200);
    OcaBlock::GetRootBlock()->AddObject(target);
    CountingDelegate subscriber;
    target.AddEventSubscription(OcaEventID(1, 1), subscriber);
    {
        BenchRamper ramper(5100, target.property(OCABASEDATATYPE_INT32));
        ramper.SetDuration(1e6f);
        ramper.SetGoal(1e9);
        ramper.Control(OCARAMPERRUNCOMMAND_START);
        HeldTimer *timer = timers.last;
        QElapsedTimer clock;
        clock.start();
        for (int step = 0; step < Steps; ++step) {
            ++ramper.tick;
            timer->fire();
        }
        double const stepNs = double(clock.nsecsElapsed()) / Steps;
        clock.restart();
        for (int step = 0; step < Steps; ++step) {
            target.set<std::int32_t>(step);
        }
        double const floorNs = double(clock.nsecsElapsed()) / Steps;
        std::printf("  ramp step: %10.0f steps/s (direct setter %10.0f calls/s), %ld events\n",
                    1e9 / stepNs, 1e9 / floorNs, subscriber.count);
    }
    OcaBlock::GetRootBlock()->RemoveObject(4200);
}

void ObserverNotifications()
{
    constexpr int Notifications = 20000;
    QuietLogger logger;
    HeldTimerFactory timers;
    Ocp1TestStack stack(logger, Options(timers));
    NumericTestWorker target(4200);
    OcaBlock::GetRootBlock()->AddObject(target);
    {
        BenchObserver observer(5000, target.property(OCABASEDATATYPE_INT32));
        observer.SetOperator(OCARELATIONALOPERATOR_GREATER_THAN);
        OcaBlock::GetRootBlock()->AddObject(observer);
        OcaRoot *handler = OcaBlock::GetRootBlock()->GetObject(5001);
        BareHandler bare;
        Ocp1Reader reader;
        Ocp1Writer writer;
        std::vector<OcaMessageParameters> notifications;
        for (int i = 0; i < 2; ++i) {
            notifications.emplace_back(256);
            OcaPropertyChangedEventData<std::int32_t> const data(
                4200, OcaPropertyID(3, 4), i == 0 ? 5 : -5, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
            notifications.back().WriteParameters(
                std::tuple<OcaBlob const &, OcaEventData const &>(OcaBlob(), data), writer);
        }
        OcaMethodID const onEvent(3, 1);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < Notifications; ++i) {
            handler->Execute(reader, writer, 1, onEvent, notifications[i % 2], nullptr);
        }
        double const evaluatedNs = double(clock.nsecsElapsed()) / Notifications;
        clock.restart();
        for (int i = 0; i < Notifications; ++i) {
            bare.Execute(reader, writer, 1, onEvent, notifications[i % 2], nullptr);
        }
        double const floorNs = double(clock.nsecsElapsed()) / Notifications;
        std::printf("  observer: %10.0f notifications/s evaluated (bare handler %10.0f/s)\n",
                    1e9 / evaluatedNs, 1e9 / floorNs);
        OcaBlock::GetRootBlock()->RemoveObject(5000);
    }
    OcaBlock::GetRootBlock()->RemoveObject(4200);
}

int const registered =
    (AstrelBenchRunner::addReport("agents: ramper steps", RampSteps),
     AstrelBenchRunner::addReport("agents: observer notifications", ObserverNotifications));
} // namespace
