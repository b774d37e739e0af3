// The numeric observer: evaluation, event-driven and periodic reading, settings, delegates.
#include "AgentTestObjects.h"
#include "NumericTestWorker.h"
#include "OcaCommandRunner.h"
#include "OcaSubscriptionManager.h"

#include <QtTest>

#include <cmath>
#include <future>
#include <limits>
#include <thread>

namespace {
constexpr unsigned int TargetONo = 4200;
constexpr unsigned int ObserverONo = 5000;
OcaEventID const ObservationEvent(3, 1);
OcaEventID const PropertyChangedEvent(1, 1);

using Texts = std::vector<std::string>;

// A device with a target in the root block and an observer of one of its properties, in the
// root block too (its handler beside it), with the observer's events logged.
struct ObserverRig
{
    explicit ObserverRig(OcaBaseDataType type = OCABASEDATATYPE_INT32, bool twoWay = true,
                         unsigned int observed = TargetONo)
    {
        OcaBlock::GetRootBlock()->AddObject(target);
        OcaProperty property = target.property(type);
        property.SetONo(observed);
        observer.reset(new TestObserver(ObserverONo, property, 100, 10, twoWay));
        OcaBlock::GetRootBlock()->AddObject(*observer);
        observer->AddEventSubscription(ObservationEvent, log);
        observer->AddEventSubscription(PropertyChangedEvent, log);
    }
    ~ObserverRig()
    {
        observer.reset();
        OcaBlock::GetRootBlock()->RemoveObject(TargetONo);
    }
    // GreaterThan 10, hysteresis 2, with the events of the setting up dropped.
    void greaterThanTen()
    {
        QCOMPARE(observer->SetOperator(OCARELATIONALOPERATOR_GREATER_THAN), OCASTATUS_OK);
        QCOMPARE(observer->SetThreshold(10), OCASTATUS_OK);
        QCOMPARE(observer->SetHysteresis(2), OCASTATUS_OK);
        log.take();
    }
    OcaObserverState state() const
    {
        OcaObserverState value = OCAOBSERVERSTATE_NOT_TRIGGERED;
        observer->GetState(value);
        return value;
    }

    AgentTestDevice device;
    NumericTestWorker target { TargetONo };
    std::unique_ptr<TestObserver> observer;
    AgentEventLog log;
    OcaCommandRunner runner;
};

// True when another thread can take the observer's mutex within a second.
bool MutexFree(OcaNumericObserver &observer)
{
    auto reading = std::async(std::launch::async, [&observer] {
        OcaObserverState state;
        return observer.GetState(state);
    });
    return reading.wait_for(std::chrono::seconds(1)) == std::future_status::ready;
}
} // namespace

class TestOcaObserver : public QObject
{
    Q_OBJECT

private slots:
    void constructionEvaluatesSilently()
    {
        ObserverRig rig;
        QCOMPARE(rig.state(), OCAOBSERVERSTATE_TRIGGERED);
        double last = 0;
        QCOMPARE(rig.observer->GetLastObservation(last), OCASTATUS_OK);
        QVERIFY(std::isnan(last));
        QVERIFY(rig.log.peek().empty());
        QVERIFY(MutexFree(*rig.observer));
        QCOMPARE(rig.target.reads(), 1);
        // The handler is subscribed: a change of the target reaches the observer.
        QCOMPARE(rig.target.set<std::int32_t>(7), OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "Observation 7" }));
        QCOMPARE(rig.observer->GetLastObservation(last), OCASTATUS_OK);
        QCOMPARE(last, 7.0);
    }

    void objectNumberZeroIsNeitherSubscribedNorRead()
    {
        std::size_t const before = OcaSubscriptionManager::GetInstance()->GetControllerCount();
        ObserverRig rig(OCABASEDATATYPE_INT32, true, 0);
        QCOMPARE(OcaSubscriptionManager::GetInstance()->GetControllerCount(), before);
        QCOMPARE(rig.target.reads(), 0);
        QCOMPARE(rig.state(), OCAOBSERVERSTATE_NOT_TRIGGERED);
        QCOMPARE(rig.device.count("Retrieving property"), 0);
    }

    void eventDrivenHysteresis_data()
    {
        QTest::addColumn<bool>("twoWay");
        QTest::addColumn<QStringList>("last");
        QTest::newRow("two-way") << true << QStringList { "Observation 8", "Changed 3.1 1" };
        QTest::newRow("one-way") << false << QStringList { "Changed 3.1 1" };
    }
    void eventDrivenHysteresis()
    {
        QFETCH(bool, twoWay);
        QFETCH(QStringList, last);
        ObserverRig rig(OCABASEDATATYPE_INT32, twoWay);
        rig.greaterThanTen();
        rig.target.set<std::int32_t>(9);
        QVERIFY(rig.log.take().empty());
        rig.target.set<std::int32_t>(11);
        QCOMPARE(rig.log.take(), Texts({ "Observation 11", "Changed 3.1 1" }));
        rig.target.set<std::int32_t>(9);
        QVERIFY(rig.log.take().empty());
        rig.target.set<std::int32_t>(8);
        Texts expected;
        for (QString const &text : last) {
            expected.push_back(text.toStdString());
        }
        QCOMPARE(rig.log.take(), expected);
        QCOMPARE(rig.state(), OCAOBSERVERSTATE_NOT_TRIGGERED);
    }

    void periodicReadsNeverReset()
    {
        ObserverRig rig;
        rig.greaterThanTen();
        QCOMPARE(rig.observer->SetPeriod(1), OCASTATUS_OK);
        QCOMPARE(rig.device.lastRecord()->intervalMs, 1000u);
        ManualTimer *timer = rig.device.lastTimer();
        rig.log.take();
        rig.target.poke<std::int32_t>(12);
        QVERIFY(timer->fire());
        QCOMPARE(rig.log.take(), Texts({ "Observation 12", "Changed 3.1 1" }));
        QVERIFY(timer->fire());
        QCOMPARE(rig.log.take(), Texts({ "Observation 12" }));
        rig.target.poke<std::int32_t>(5);
        QVERIFY(timer->fire());
        QVERIFY(rig.log.take().empty());
        // Notifications are ignored while periodic.
        rig.target.set<std::int32_t>(50);
        QVERIFY(rig.log.take().empty());
        rig.target.poke<std::int32_t>(5);
        // A setting change evaluates with reason 1 and can reset, without an Observation.
        QCOMPARE(rig.observer->SetThreshold(20), OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.3 1", "Changed 3.1 1" }));
        QCOMPARE(rig.state(), OCAOBSERVERSTATE_NOT_TRIGGERED);
    }

    void equalityByDomain()
    {
        {
            ObserverRig rig(OCABASEDATATYPE_FLOAT64);
            rig.observer->SetOperator(OCARELATIONALOPERATOR_EQUALITY);
            rig.observer->SetThreshold(10);
            rig.log.take();
            rig.target.set<double>(10 + 1e-15);
            QVERIFY(rig.log.take().empty());
            rig.target.set<double>(10);
            QCOMPARE(rig.log.take(), Texts({ "Observation 10", "Changed 3.1 1" }));
        }
        {
            ObserverRig rig(OCABASEDATATYPE_INT32);
            rig.observer->SetOperator(OCARELATIONALOPERATOR_EQUALITY);
            rig.observer->SetThreshold(2.9);
            rig.log.take();
            rig.target.set<std::int32_t>(3);
            QVERIFY(rig.log.take().empty());
            rig.target.set<std::int32_t>(2);
            QCOMPARE(rig.log.take(), Texts({ "Observation 2", "Changed 3.1 1" }));
        }
    }

    // Thresholds out of an integer domain's range saturate instead of wrapping.
    void integerDomainsSaturate()
    {
        ObserverRig rig(OCABASEDATATYPE_UINT8);
        rig.observer->SetOperator(OCARELATIONALOPERATOR_GREATER_THAN);
        rig.observer->SetThreshold(-50);
        rig.observer->SetHysteresis(10);
        rig.log.take();
        rig.target.set<std::uint8_t>(1);
        QCOMPARE(rig.log.take(), Texts({ "Observation 1", "Changed 3.1 1" }));
        // t - h stays at 0: a reading of 0 resets.
        rig.target.set<std::uint8_t>(0);
        QCOMPARE(rig.log.take(), Texts({ "Observation 0", "Changed 3.1 1" }));
    }

    void setPeriod()
    {
        ObserverRig rig;
        int const reads = rig.target.reads();
        QCOMPARE(rig.observer->SetPeriod(0.25f), OCASTATUS_OK);
        auto record = rig.device.lastRecord();
        QCOMPARE(record->initializeCalls, 1);
        QVERIFY(record->periodic);
        QCOMPARE(record->intervalMs, 250u);
        QCOMPARE(record->starts, 1);
        QCOMPARE(rig.target.reads(), reads + 1);
        QCOMPARE(rig.observer->SetPeriod(0), OCASTATUS_OK);
        QCOMPARE(record->stops, 1);
        QCOMPARE(record->terminates, 1);
        QVERIFY(!record->running);
        QVERIFY(MutexFree(*rig.observer));
        QCOMPARE(rig.observer->SetPeriod(-1), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(rig.observer->SetPeriod(std::numeric_limits<float>::quiet_NaN()),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        // A long period saturates; the held timer is terminated before it is set up again.
        QCOMPARE(rig.observer->SetPeriod(1e7f), OCASTATUS_OK);
        QCOMPARE(rig.device.timerCount(), std::size_t(1));
        QCOMPARE(record->intervalMs, 4294967295u);
        QCOMPARE(record->terminates, 2);
        float period = 0;
        rig.observer->GetPeriod(period);
        QCOMPARE(period, 1e7f);
    }

    // A tick in flight waits for the observer's mutex while SetPeriod terminates its timer.
    void periodChangeWithTickInFlight()
    {
        for (int round = 0; round < 3; ++round) {
            ObserverRig rig;
            QCOMPARE(rig.observer->SetPeriod(1), OCASTATUS_OK);
            ManualTimer *timer = rig.device.lastTimer();
            rig.observer->TakeMutex();
            auto tick = std::async(std::launch::async, [timer] { timer->fire(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            auto change = std::async(std::launch::async, [&rig, round] {
                return rig.observer->SetPeriod(round % 2 == 0 ? 0.0f : 2.0f);
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            rig.observer->ReleaseMutex();
            QVERIFY(change.wait_for(std::chrono::seconds(2)) == std::future_status::ready);
            QVERIFY(tick.wait_for(std::chrono::seconds(2)) == std::future_status::ready);
            QCOMPARE(change.get(), OCASTATUS_OK);
        }
    }

    void refusedTimerInitialisation()
    {
        ObserverRig rig;
        int const reads = rig.target.reads();
        rig.device.timers.refuseInitialize = true;
        QCOMPARE(rig.observer->SetPeriod(0.5f), OCASTATUS_PROCESSING_FAILED);
        QCOMPARE(rig.device.count("Unable to initialize periodic timer"), 1);
        QCOMPARE(rig.target.reads(), reads);
        float period = 0;
        rig.observer->GetPeriod(period);
        QCOMPARE(period, 0.5f);
    }

    void noTimerLeft()
    {
        AgentTestDevice device(1);
        NumericTestWorker target(TargetONo);
        OcaBlock::GetRootBlock()->AddObject(target);
        {
            TestObserver holder(ObserverONo, target.property(OCABASEDATATYPE_INT32));
            TestObserver observer(ObserverONo + 10, target.property(OCABASEDATATYPE_INT32));
            QCOMPARE(holder.SetPeriod(1), OCASTATUS_OK);
            QCOMPARE(observer.SetPeriod(1), OCASTATUS_DEVICE_ERROR);
            QCOMPARE(device.count("Unable to retrieve timer"), 1);
            float period = 0;
            observer.GetPeriod(period);
            QCOMPARE(period, 1.0f);
        }
        OcaBlock::GetRootBlock()->RemoveObject(TargetONo);
    }

    // The host's own timer cannot run at 0 ms: a sub-millisecond period is refused.
    void subMillisecondPeriodOnHostTimers()
    {
        RecordingLogSink sink;
        Ocp1TestStack::Options options;
        options.runLoop = false;
        options.createNetwork = false;
        options.controllerHandler = false;
        Ocp1TestStack stack(sink, options);
        NumericTestWorker target(TargetONo);
        OcaBlock::GetRootBlock()->AddObject(target);
        {
            TestObserver observer(ObserverONo, target.property(OCABASEDATATYPE_INT32));
            QCOMPARE(observer.SetPeriod(0.0005f), OCASTATUS_PROCESSING_FAILED);
        }
        OcaBlock::GetRootBlock()->RemoveObject(TargetONo);
    }

    void methodErrors()
    {
        ObserverRig rig;
        OcaCommandRunner &runner = rig.runner;
        QCOMPARE(runner.runRaw(*rig.observer, 1, OcaMethodID(3, 8), 1, QByteArray("\x07", 1)),
                 OCASTATUS_PARAMETER_ERROR);
        QCOMPARE(runner.run(*rig.observer, 1, OcaMethodID(3, 15)), OCASTATUS_BAD_METHOD);
        OcaProperty text = rig.target.property(OCABASEDATATYPE_INT16);
        OcaPropertyDescriptor descriptor = text.GetDescriptor();
        descriptor.SetBaseDataType(OCABASEDATATYPE_STRING);
        text.SetDescriptor(descriptor);
        QCOMPARE(runner.run(*rig.observer, 1, OcaMethodID(3, 4), text),
                 OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(rig.device.count("Unsupported property type 12"), 1);
        for (unsigned int own : { ObserverONo, ObserverONo + 1 }) {
            OcaProperty self = rig.target.property(OCABASEDATATYPE_INT16);
            self.SetONo(own);
            QCOMPARE(rig.observer->SetObservedProperty(self), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        }
        QCOMPARE(rig.device.count("Observer 5000 cannot observe itself"), 2);
        rig.observer->settable = false;
        QCOMPARE(rig.observer->SetObservedProperty(rig.target.property(OCABASEDATATYPE_INT16)),
                 OCASTATUS_NOT_IMPLEMENTED);
        QCOMPARE(rig.observer->SetThreshold(101), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(rig.observer->SetHysteresis(-1), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        rig.log.take();
        QCOMPARE(rig.observer->SetThreshold(-100), OCASTATUS_OK);
        QVERIFY(rig.log.take().empty());
    }

    void changeOfObservedProperty()
    {
        ObserverRig rig;
        rig.target.poke<std::int16_t>(-3);
        rig.log.take();
        QCOMPARE(rig.observer->SetObservedProperty(rig.target.property(OCABASEDATATYPE_INT16)),
                 OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.2 1", "Observation -3" }));
        // The old property's changes no longer count; the new one's do.
        rig.target.set<std::int32_t>(40);
        QVERIFY(rig.log.take().empty());
        rig.target.set<std::int16_t>(41);
        QCOMPARE(rig.log.take(), Texts({ "Observation 41" }));
    }

    void observationDelegates()
    {
        ObserverRig rig;
        AgentEventLog other;
        QVERIFY(!rig.observer->AddEventSubscription(ObservationEvent, other));
        QCOMPARE(rig.device.count("Trying to subscribe event delegate when already subscribed"), 1);
        QVERIFY(!rig.observer->AddEventSubscription(OcaEventID(3, 2), other));
        QCOMPARE(rig.device.count("Invalid event id"), 1);
        // Event 1.1 belongs to the root's delegate and does not block 3.1.
        TestObserver fresh(6000, rig.target.property(OCABASEDATATYPE_INT32));
        QVERIFY(fresh.AddEventSubscription(PropertyChangedEvent, other));
        QVERIFY(fresh.AddEventSubscription(ObservationEvent, other));
    }

    void malformedNotificationIsRefused()
    {
        ObserverRig rig;
        rig.log.take();
        Ocp1Writer const &writer = rig.runner.writer();
        OcaBlob const context;
        OcaPropertyChangedEventData<std::int32_t> const eventData(
            TargetONo, OcaPropertyID(3, 4), 55, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        QByteArray bytes(static_cast<int>(context.GetSize(writer) + eventData.GetSize(writer)), 0);
        unsigned char *cursor = reinterpret_cast<unsigned char *>(bytes.data());
        context.Marshal(&cursor, writer);
        eventData.Marshal(&cursor, writer);
        bytes.append('\x01');
        OcaRoot *handler = OcaBlock::GetRootBlock()->GetObject(ObserverONo + 1);
        QVERIFY(handler != nullptr);
        QCOMPARE(rig.runner.runRaw(*handler, 1, OcaMethodID(3, 1), 2, bytes), OCASTATUS_OK);
        QCOMPARE(rig.device.count("Invalid event data (status = 6)"), 1);
        QVERIFY(rig.log.take().empty());
        // Without the extra byte the same notification is evaluated.
        bytes.chop(1);
        QCOMPARE(rig.runner.runRaw(*handler, 1, OcaMethodID(3, 1), 2, bytes), OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "Observation 55" }));
    }

    void handlerFollowsTheObserversBlock()
    {
        ObserverRig rig;
        OcaBlock block(4300, true, OcaString("block"), OcaList<OcaPort>(), 1);
        OcaBlock::GetRootBlock()->AddObject(block);
        OcaBlock::GetRootBlock()->RemoveObject(ObserverONo);
        QVERIFY(OcaBlock::GetRootBlock()->GetObject(ObserverONo + 1) == nullptr);
        QVERIFY(block.AddObject(*rig.observer));
        auto *handler =
            dynamic_cast<OcaAgent *>(OcaBlock::GetRootBlock()->GetObject(ObserverONo + 1));
        QVERIFY(handler != nullptr);
        unsigned int owner = 0;
        handler->GetOwner(owner);
        QCOMPARE(owner, 4300u);
        block.RemoveObject(ObserverONo);
        handler->GetOwner(owner);
        QCOMPARE(owner, 0u);
        OcaBlock::GetRootBlock()->RemoveObject(4300);
    }
};

QTEST_GUILESS_MAIN(TestOcaObserver)
#include "tst_ocaobserver.moc"
