// The ramper: the state machine, start timing, ramp steps and conversions, and the timers'
// life with the ramper's mutex.
#include "AgentTestObjects.h"
#include "NumericTestWorker.h"
#include "OcaTimeOfDay.h"

#include <QtTest>

#include <cfloat>
#include <chrono>
#include <cmath>
#include <ctime>
#include <future>
#include <limits>
#include <thread>

namespace {
constexpr unsigned int TargetONo = 4200;
constexpr unsigned int RamperONo = 5100;
using Texts = std::vector<std::string>;

std::uint64_t Seconds(std::uint32_t seconds, std::uint32_t fraction = 0)
{
    return (static_cast<std::uint64_t>(seconds) << 32) | fraction;
}

// A device with a target in the root block and a ramper of one of its properties, with the
// ramper's events logged. The clock starts at tick 1000000.
struct RamperRig
{
    explicit RamperRig(OcaBaseDataType type = OCABASEDATATYPE_INT16)
    {
        OcaBlock::GetRootBlock()->AddObject(target);
        ramper.reset(new TestRamper(RamperONo, target.property(type)));
        ramper->AddEventSubscription(OcaEventID(3, 1), log);
        ramper->AddEventSubscription(OcaEventID(1, 1), log);
    }
    ~RamperRig()
    {
        ramper.reset();
        OcaBlock::GetRootBlock()->RemoveObject(TargetONo);
    }
    // Goal and duration set: Initialized.
    void initialize(double goal = 100, float duration = 1)
    {
        QCOMPARE(ramper->SetDuration(duration), OCASTATUS_OK);
        QCOMPARE(ramper->SetGoal(goal), OCASTATUS_OK);
        QCOMPARE(state(), OCARAMPERSTATE_INITIALIZED);
        log.take();
    }
    OcaRamperState state() const
    {
        OcaRamperState value = OCARAMPERSTATE_NOT_INITIALIZED;
        ramper->GetState(value);
        return value;
    }
    // Moves the clock and fires the ramp timer (the newest timer) once.
    void stepAt(std::uint32_t elapsedMs)
    {
        ramper->tick = start + elapsedMs;
        QVERIFY(device.lastTimer() != nullptr && device.lastTimer()->fire());
    }
    double lastWrite() const
    {
        auto const writes = target.writes();
        return writes.empty() ? std::numeric_limits<double>::quiet_NaN() : writes.back().second;
    }

    AgentTestDevice device;
    NumericTestWorker target { TargetONo };
    std::unique_ptr<TestRamper> ramper;
    AgentEventLog log;
    std::uint32_t const start = 1000000;
};

// A ramper on the host's clock.
class HostClockRamper : public OcaRamper
{
public:
    explicit HostClockRamper(OcaProperty const &property)
        : OcaRamper(RamperONo + 1, true, OcaString("host clock"), 0, 100, property)
    { }
    bool IsRampedPropertySettable() const override { return true; }
    std::uint32_t GetRampTimerPeriod() const override { return 10; }
};

// Now as a time of day in UTC, moved by seconds.
std::uint64_t UtcNow(int offsetSeconds)
{
    std::time_t const now = std::time(nullptr) + offsetSeconds;
    std::tm utc {};
    gmtime_r(&now, &utc);
    return CreateTimeOfDay(
        static_cast<unsigned short>(utc.tm_year + 1900), static_cast<unsigned char>(utc.tm_mon + 1),
        static_cast<unsigned char>(utc.tm_mday), static_cast<unsigned char>(utc.tm_hour),
        static_cast<unsigned char>(utc.tm_min), static_cast<unsigned char>(utc.tm_sec), 0);
}

// Brings a rig's ramper into a state: 0 to 4.
void Reach(RamperRig &rig, int state)
{
    if (state == 0) {
        return;
    }
    rig.initialize();
    if (state == OCARAMPERSTATE_SCHEDULED || state == OCARAMPERSTATE_ENABLED) {
        rig.ramper->SetStartTime(Seconds(2));
    }
    if (state == OCARAMPERSTATE_ENABLED) {
        rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE);
    }
    if (state == OCARAMPERSTATE_RAMPING) {
        rig.ramper->Control(OCARAMPERRUNCOMMAND_START);
    }
    QCOMPARE(static_cast<int>(rig.state()), state);
}
} // namespace

class TestOcaRamper : public QObject
{
    Q_OBJECT

private slots:
    void controlTable_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("after");
        struct Row
        {
            int state;
            int results[4][2];
        };
        // Per state: Enable, Start, Halt, Disable as (status, new state).
        Row const rows[] = {
            { 0, { { 9, 0 }, { 9, 0 }, { 9, 0 }, { 0, 0 } } },
            { 1, { { 9, 1 }, { 0, 4 }, { 9, 1 }, { 0, 1 } } },
            { 2, { { 0, 3 }, { 0, 4 }, { 9, 2 }, { 0, 2 } } },
            { 3, { { 9, 3 }, { 0, 4 }, { 9, 3 }, { 0, 2 } } },
            { 4, { { 9, 4 }, { 9, 4 }, { 0, 1 }, { 0, 1 } } },
        };
        char const *const names[] = { "Enable", "Start", "Halt", "Disable" };
        for (Row const &row : rows) {
            for (int command = 1; command <= 4; ++command) {
                QTest::addRow("state %d %s", row.state, names[command - 1])
                    << row.state << command << row.results[command - 1][0]
                    << row.results[command - 1][1];
            }
        }
    }
    void controlTable()
    {
        QFETCH(int, state);
        QFETCH(int, command);
        QFETCH(int, status);
        QFETCH(int, after);
        RamperRig rig;
        Reach(rig, state);
        QCOMPARE(static_cast<int>(rig.ramper->Control(static_cast<OcaRamperRunCommand>(command))),
                 status);
        QCOMPARE(static_cast<int>(rig.state()), after);
    }

    void parametersMakeTheState()
    {
        RamperRig rig;
        QCOMPARE(rig.ramper->SetGoal(0.0), OCASTATUS_OK);
        QVERIFY(rig.log.take().empty());
        QCOMPARE(rig.ramper->SetDuration(1), OCASTATUS_OK);
        QCOMPARE(rig.ramper->SetRampedProperty(rig.target.property(OCABASEDATATYPE_INT32)),
                 OCASTATUS_OK);
        QCOMPARE(rig.state(), OCARAMPERSTATE_NOT_INITIALIZED);
        QCOMPARE(rig.ramper->SetGoal(0.5), OCASTATUS_OK);
        QCOMPARE(rig.log.take(),
                 Texts({ "Changed 3.5 1", "Changed 3.2 1", "Changed 3.7 1", "Changed 3.1 1" }));
        QCOMPARE(rig.state(), OCARAMPERSTATE_INITIALIZED);
        QCOMPARE(rig.ramper->SetDuration(101), OCASTATUS_PARAMETER_OUT_OF_RANGE);
        QCOMPARE(ValueToString(OCARAMPERSTATE_ENABLED), OcaString("3"));
    }

    void relativeStartDelay_data()
    {
        QTest::addColumn<quint32>("fraction");
        QTest::addColumn<quint32>("delay");
        QTest::newRow("half") << quint32(0x80000000u) << quint32(2500);
        QTest::newRow("just under half") << quint32(0x7FFFFFFFu) << quint32(2499);
    }
    void relativeStartDelay()
    {
        QFETCH(quint32, fraction);
        QFETCH(quint32, delay);
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_SCHEDULED);
        QCOMPARE(rig.ramper->SetStartTime(Seconds(2, fraction)), OCASTATUS_OK);
        rig.log.take();
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
        QCOMPARE(rig.state(), OCARAMPERSTATE_ENABLED);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.1 1" }));
        auto const record = rig.device.lastRecord();
        QVERIFY(!record->periodic);
        QCOMPARE(record->intervalMs, delay);
        QCOMPARE(record->starts, 1);
    }

    void absoluteLateStartCatchesUp()
    {
        RamperRig rig;
        rig.initialize(200, 20);
        std::uint64_t const now = rig.ramper->timeOfDay.load();
        rig.ramper->SetTimeMode(OCARAMPERTIMEMODE_ABSOLUTE);
        rig.ramper->SetStartTime(now - Seconds(10));
        QCOMPARE(rig.state(), OCARAMPERSTATE_SCHEDULED);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
        QCOMPARE(rig.state(), OCARAMPERSTATE_RAMPING);
        rig.stepAt(0);
        QCOMPARE(rig.lastWrite(), 100.0);
    }

    // The host clock: local time of day (UTC here) for absolute start times.
    void absoluteStartOnTheHostClock()
    {
        QByteArray const savedTz = qgetenv("TZ");
        qputenv("TZ", "UTC");
        tzset();
        {
            RamperRig rig;
            HostClockRamper ramper(rig.target.property(OCABASEDATATYPE_INT16));
            ramper.SetDuration(10);
            ramper.SetGoal(100);
            ramper.SetTimeMode(OCARAMPERTIMEMODE_ABSOLUTE);
            ramper.SetStartTime(UtcNow(3600));
            QCOMPARE(ramper.Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
            std::uint32_t const delay = rig.device.lastRecord()->intervalMs;
            QVERIFY2(delay > 3597000 && delay <= 3600000, QByteArray::number(delay));
            ramper.Control(OCARAMPERRUNCOMMAND_DISABLE);
            // Ended already: no longer scheduled.
            ramper.SetStartTime(UtcNow(-60));
            OcaRamperState state = OCARAMPERSTATE_RAMPING;
            ramper.GetState(state);
            QCOMPARE(state, OCARAMPERSTATE_INITIALIZED);
        }
        if (savedTz.isNull()) {
            qunsetenv("TZ");
        } else {
            qputenv("TZ", savedTz);
        }
        tzset();
    }

    void linearRampEnds()
    {
        RamperRig rig;
        rig.initialize();
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
        QVERIFY(rig.device.lastRecord()->periodic);
        QCOMPARE(rig.device.lastRecord()->intervalMs, 10u);
        rig.log.take();
        rig.stepAt(250);
        rig.stepAt(333);
        QVERIFY(rig.log.peek().empty());
        rig.stepAt(1000);
        auto const writes = rig.target.writes();
        QCOMPARE(writes.size(), std::size_t(3));
        QCOMPARE(writes[0].second, 25.0);
        QCOMPARE(writes[1].second, 33.0);
        QCOMPARE(writes[2].second, 100.0);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.1 1", "RampEnd true" }));
        QCOMPARE(rig.state(), OCARAMPERSTATE_INITIALIZED);
        QVERIFY(!rig.device.lastRecord()->alive);
    }

    void exponentialRamp()
    {
        RamperRig rig(OCABASEDATATYPE_FLOAT64);
        rig.target.poke<double>(1.0);
        rig.initialize(10, 2);
        QCOMPARE(rig.ramper->SetInterpolationLaw(OCARAMPERINTERPOLATIONLAW_EXPONENTIAL),
                 OCASTATUS_OK);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
        rig.stepAt(1000);
        QVERIFY(std::fabs(rig.target.value<double>() - std::sqrt(10.0)) < 1e-12);
    }

    void haltReportsBeforeTheState()
    {
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_RAMPING);
        rig.log.take();
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_HALT), OCASTATUS_OK);
        QCOMPARE(rig.log.take(), Texts({ "RampEnd false", "Changed 3.1 1" }));
        QVERIFY(!rig.device.lastRecord()->alive);
    }

    void refusingTargetStillEnds()
    {
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_RAMPING);
        rig.log.take();
        rig.target.refuseStatus = OCASTATUS_DEVICE_ERROR;
        rig.stepAt(100);
        rig.stepAt(500);
        rig.stepAt(1200);
        QCOMPARE(rig.device.count("Setting property to object with oNO 4200 failed (rc = 2)"), 3);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.1 1", "RampEnd true" }));
    }

    void selfEndedRampIsNotRescheduled()
    {
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_ENABLED);
        QVERIFY(rig.device.lastTimer()->fire());
        QCOMPARE(rig.state(), OCARAMPERSTATE_RAMPING);
        rig.stepAt(1000);
        QCOMPARE(rig.state(), OCARAMPERSTATE_INITIALIZED);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_INVALID_REQUEST);
        QCOMPARE(rig.ramper->SetGoal(50), OCASTATUS_OK);
        QCOMPARE(rig.state(), OCARAMPERSTATE_SCHEDULED);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
    }

    // Step values saturate to the target's type; booleans take the lowest byte of the
    // saturated 32-bit value.
    void stepConversions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("goal");
        QTest::addColumn<double>("written");
        QTest::newRow("int8") << int(OCABASEDATATYPE_INT8) << 1000.0 << 127.0;
        QTest::newRow("uint8 below") << int(OCABASEDATATYPE_UINT8) << -5.0 << 0.0;
        QTest::newRow("int64") << int(OCABASEDATATYPE_INT64) << -1e30
                               << double(std::numeric_limits<std::int64_t>::lowest());
        QTest::newRow("uint64") << int(OCABASEDATATYPE_UINT64) << 1e30
                                << double(std::numeric_limits<std::uint64_t>::max());
        QTest::newRow("bool 257") << int(OCABASEDATATYPE_BOOLEAN) << 257.0 << 1.0;
        QTest::newRow("bool huge") << int(OCABASEDATATYPE_BOOLEAN) << 1e12 << 0.0;
        QTest::newRow("float32") << int(OCABASEDATATYPE_FLOAT32) << 1e300 << double(FLT_MAX);
    }
    void stepConversions()
    {
        QFETCH(int, type);
        QFETCH(double, goal);
        QFETCH(double, written);
        RamperRig rig(static_cast<OcaBaseDataType>(type));
        rig.initialize(goal, 1);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
        rig.stepAt(1000);
        QCOMPARE(rig.lastWrite(), written);
    }

    void notANumberIsNotWritten()
    {
        RamperRig rig;
        rig.initialize(std::numeric_limits<double>::quiet_NaN(), 1);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
        rig.log.take();
        rig.stepAt(500);
        rig.stepAt(1000);
        QVERIFY(rig.target.writes().empty());
        QCOMPARE(rig.device.count("Ramp value for object with oNO 4200 is not a number"), 2);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.1 1", "RampEnd true" }));
    }

    void exponentialWithoutRealValueWritesTheGoal()
    {
        RamperRig rig(OCABASEDATATYPE_FLOAT64);
        rig.initialize(10, 1);
        rig.ramper->SetInterpolationLaw(OCARAMPERINTERPOLATIONLAW_EXPONENTIAL);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
        rig.stepAt(200);
        rig.stepAt(600);
        QCOMPARE(rig.target.writes().size(), std::size_t(2));
        QCOMPARE(rig.lastWrite(), 10.0);
        QCOMPARE(rig.device.count("Exponential ramp of object with oNO 4200"), 1);
    }

    void longDelayIsArmedInSlices()
    {
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_SCHEDULED);
        // 4294968.296 s: 2^32 + 1000 ms.
        auto const fraction = static_cast<std::uint32_t>(std::ceil(0.296 * 4294967295.0));
        rig.ramper->SetStartTime(Seconds(4294968, fraction));
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
        QCOMPARE(rig.device.lastRecord()->intervalMs, 0x80000000u);
        QVERIFY(rig.device.lastTimer()->fire());
        QCOMPARE(rig.device.lastRecord()->intervalMs, 0x80000000u);
        QCOMPARE(rig.state(), OCARAMPERSTATE_ENABLED);
        QVERIFY(rig.device.lastTimer()->fire());
        QCOMPARE(rig.device.lastRecord()->intervalMs, 1000u);
        QVERIFY(rig.device.lastTimer()->fire());
        QCOMPARE(rig.state(), OCARAMPERSTATE_RAMPING);
        QVERIFY(rig.device.lastRecord()->periodic);
    }

    void settersWhileEnabled()
    {
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_ENABLED);
        rig.log.take();
        QCOMPARE(rig.ramper->SetStartTime(Seconds(5)), OCASTATUS_OK);
        QCOMPARE(rig.device.lastRecord()->intervalMs, 5000u);
        QCOMPARE(rig.state(), OCARAMPERSTATE_ENABLED);
        QCOMPARE(rig.log.take(), Texts({ "Changed 3.4 1" }));
        // Other setters leave the timer armed.
        std::size_t const timers = rig.device.timerCount();
        QCOMPARE(rig.ramper->SetGoal(60), OCASTATUS_OK);
        QCOMPARE(rig.device.timerCount(), timers);
        QVERIFY(rig.device.lastRecord()->running);
        QCOMPARE(rig.state(), OCARAMPERSTATE_ENABLED);
        // A refused re-arm leaves the ramper Scheduled, without a timer.
        rig.device.timers.refuseInitialize = true;
        QCOMPARE(rig.ramper->SetStartTime(Seconds(3)), OCASTATUS_OK);
        QCOMPARE(rig.device.count("Unable to restart timer for scheduled ramp"), 1);
        QCOMPARE(rig.state(), OCARAMPERSTATE_SCHEDULED);
        QVERIFY(!rig.device.lastRecord()->alive);
        rig.device.timers.refuseInitialize = false;
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
        // Start time 0: no longer scheduled, the timer goes.
        QCOMPARE(rig.ramper->SetStartTime(0), OCASTATUS_OK);
        QCOMPARE(rig.state(), OCARAMPERSTATE_INITIALIZED);
        QVERIFY(!rig.device.lastRecord()->alive);
    }

    void tinyRelativeDelayStartsNow()
    {
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_SCHEDULED);
        rig.ramper->SetStartTime(1);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
        QCOMPARE(rig.state(), OCARAMPERSTATE_RAMPING);
        rig.stepAt(0);
        QCOMPARE(rig.lastWrite(), 0.0);
        rig.stepAt(500);
        QCOMPARE(rig.lastWrite(), 50.0);
    }

    void refusedTimers()
    {
        RamperRig rig;
        Reach(rig, OCARAMPERSTATE_SCHEDULED);
        rig.device.timers.refuseInitialize = true;
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_DEVICE_ERROR);
        QCOMPARE(rig.device.count("Unable to initialize timer to schedule ramping."), 1);
        QCOMPARE(rig.device.count("Unable to start timer for scheduled ramp."), 1);
        QCOMPARE(rig.state(), OCARAMPERSTATE_SCHEDULED);
        QCOMPARE(rig.ramper->Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_DEVICE_ERROR);
        QCOMPARE(rig.device.count("Unable to initialize timer for ramping."), 1);
        QCOMPARE(rig.device.count("Start ramping failed."), 1);
        QCOMPARE(rig.state(), OCARAMPERSTATE_SCHEDULED);
        for (auto const &record : rig.device.timers.records()) {
            QVERIFY(!record->alive);
        }
    }

    // With the host's one timer in use, neither arming the start nor ramping can go on.
    void noTimerLeft()
    {
        AgentTestDevice device(1);
        NumericTestWorker target(TargetONo);
        OcaBlock::GetRootBlock()->AddObject(target);
        {
            TestRamper holder(RamperONo, target.property(OCABASEDATATYPE_INT16));
            TestRamper ramper(RamperONo + 1, target.property(OCABASEDATATYPE_INT16));
            for (TestRamper *each : { &holder, &ramper }) {
                each->SetDuration(1);
                each->SetGoal(10);
                each->SetStartTime(Seconds(5));
            }
            QCOMPARE(holder.Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_OK);
            QCOMPARE(ramper.Control(OCARAMPERRUNCOMMAND_ENABLE), OCASTATUS_DEVICE_ERROR);
            QCOMPARE(device.count("Unable to retrieve timer to schedule ramping."), 1);
            QCOMPARE(ramper.Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_DEVICE_ERROR);
            QCOMPARE(device.count("Unable to retrieve timer for ramping."), 1);
            OcaRamperState state = OCARAMPERSTATE_RAMPING;
            ramper.GetState(state);
            QCOMPARE(state, OCARAMPERSTATE_SCHEDULED);
            // Given back by the holder, the timer serves the other ramper.
            QCOMPARE(holder.Control(OCARAMPERRUNCOMMAND_DISABLE), OCASTATUS_OK);
            QCOMPARE(ramper.Control(OCARAMPERRUNCOMMAND_START), OCASTATUS_OK);
        }
        OcaBlock::GetRootBlock()->RemoveObject(TargetONo);
    }

    // A step in flight waits for the mutex while Halt or Disable terminates its timer.
    void stopWithStepInFlight_data()
    {
        QTest::addColumn<int>("command");
        QTest::newRow("halt") << int(OCARAMPERRUNCOMMAND_HALT);
        QTest::newRow("disable") << int(OCARAMPERRUNCOMMAND_DISABLE);
    }
    void stopWithStepInFlight()
    {
        QFETCH(int, command);
        for (int round = 0; round < 3; ++round) {
            RamperRig rig;
            Reach(rig, OCARAMPERSTATE_RAMPING);
            ManualTimer *timer = rig.device.lastTimer();
            rig.ramper->TakeMutex();
            auto step = std::async(std::launch::async, [timer] { timer->fire(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            auto stop = std::async(std::launch::async, [&rig, command] {
                return rig.ramper->Control(static_cast<OcaRamperRunCommand>(command));
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            rig.ramper->ReleaseMutex();
            QVERIFY(stop.wait_for(std::chrono::seconds(2)) == std::future_status::ready);
            QVERIFY(step.wait_for(std::chrono::seconds(2)) == std::future_status::ready);
            QCOMPARE(stop.get(), OCASTATUS_OK);
            QCOMPARE(rig.state(), OCARAMPERSTATE_INITIALIZED);
        }
    }
};

QTEST_GUILESS_MAIN(TestOcaRamper)
#include "tst_ocaramper.moc"
