// Dynamics, dynamics detector and dynamics curve actuators: the ranged settings, the
// threshold by its actual level, the method numbering, and the curve's segment resizing
// with its rollback.
#include "DispatchContract.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "Ocp1TestBytes.h"
#include "RangedContract.h"
#include "ScriptedSignalActuators.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {
enum Kind { Dynamics, Detector, Curve };

float const notANumber = std::numeric_limits<float>::quiet_NaN();
float const inf = std::numeric_limits<float>::infinity();

OcaList<float> Floats(std::initializer_list<float> values)
{
    OcaList<float> list;
    for (float value : values) {
        list.Add(value);
    }
    return list;
}

OcaList<OcaDBr> Levels(std::initializer_list<std::pair<float, float>> values)
{
    OcaList<OcaDBr> list;
    for (auto const &value : values) {
        list.Add(OcaDBr(value.first, value.second));
    }
    return list;
}

QVector<float> Entries(OcaList<float> const &list)
{
    QVector<float> entries;
    for (float value : list.GetItems()) {
        entries << value;
    }
    return entries;
}

// Ratio 1..20, threshold -20..0, attack 0.001..0.1, release 0.01..1, hold 0..0.5,
// ceiling 0..12, floor -60..0, knee 0..10; the limits of one pair replaced by lo and hi.
std::unique_ptr<ScriptedDynamics> NewDynamics(int pair = -1, float lo = 0, float hi = 0)
{
    float limits[] = { 1, 20, -20, 0, 0.001f, 0.1f, 0.01f, 1, 0, 0.5f, 0, 12, -60, 0, 0, 10 };
    if (pair >= 0) {
        limits[2 * pair] = lo;
        limits[2 * pair + 1] = hi;
    }
    return std::make_unique<ScriptedDynamics>(4096, limits[0], limits[1], limits[2], limits[3],
                                              limits[4], limits[5], limits[6], limits[7], limits[8],
                                              limits[9], limits[10], limits[11], limits[12],
                                              limits[13], limits[14], limits[15]);
}

// Attack 0.001..0.1, release 0.01..1, hold 0..0.5; one pair replaced.
std::unique_ptr<ScriptedDynamicsDetector> NewDetector(int pair = -1, float lo = 0, float hi = 0)
{
    float limits[] = { 0.001f, 0.1f, 0.01f, 1, 0, 0.5f };
    if (pair >= 0) {
        limits[2 * pair] = lo;
        limits[2 * pair + 1] = hi;
    }
    return NewScripted<ScriptedDynamicsDetector>(limits[0], limits[1], limits[2], limits[3],
                                                 limits[4], limits[5]);
}

// The construction example: thresholds {-40, -20} up to {0, 0}, slopes {1, 1, 1} up to 10,
// knees {0, 0} up to {6, 6}, 1 to 6 segments; floor and ceiling as given.
std::unique_ptr<ScriptedDynamicsCurve> NewCurve(float floorLo = -60, float floorHi = 0,
                                                float ceilingLo = 0, float ceilingHi = 12)
{
    return std::make_unique<ScriptedDynamicsCurve>(
        4096, static_cast<unsigned char>(1), static_cast<unsigned char>(6), Floats({ -40, -20 }),
        Floats({ 0, 0 }), Floats({ 1, 1, 1 }), Floats({ 10, 10, 10 }), Floats({ 0, 0 }),
        Floats({ 6, 6 }), floorLo, floorHi, ceilingLo, ceilingHi);
}

template<typename S>
RangedProperty<float> DynamicsRanged(char const *name, int index, int pair,
                                     OcaStatus (OcaDynamics::*get)(float &, float &, float &) const,
                                     OcaStatus (OcaDynamics::*set)(float))
{
    return Ranged<S>(
        name, OcaPropertyID(4, index),
        [pair](float lo, float hi) { return NewDynamics(pair, lo, hi); }, get, set);
}
} // namespace

class TestOcaDynamics : public QObject
{
    Q_OBJECT

private slots:
    void rangedContract();
    void dispatch_data();
    void dispatch();
    void newObjects();
    void thresholdByActualLevel();
    void floorAndCeilingNumbering();
    void readOnlyValues();
    void detectorCommands();
    void curveConstruction();
    void curveGrowAndShrink();
    void curveRollback_data();
    void curveRollback();
    void curveLists();
    void curveEmptyListsAndShortReads();
};

void TestOcaDynamics::rangedContract()
{
    OcaDeviceFixture fixture;
    using D = ScriptedDynamics;
    CheckRangedContract(
        DynamicsRanged<D>("ratio", 4, 0, &OcaDynamics::GetRatio, &OcaDynamics::SetRatio));
    CheckRangedContract(DynamicsRanged<D>("attack", 8, 2, &OcaDynamics::GetAttackTime,
                                          &OcaDynamics::SetAttackTime));
    CheckRangedContract(DynamicsRanged<D>("release", 9, 3, &OcaDynamics::GetReleaseTime,
                                          &OcaDynamics::SetReleaseTime));
    CheckRangedContract(
        DynamicsRanged<D>("hold", 10, 4, &OcaDynamics::GetHoldTime, &OcaDynamics::SetHoldTime));
    // The constructor takes the ceiling's limits before the floor's.
    CheckRangedContract(DynamicsRanged<D>("ceiling", 11, 5, &OcaDynamics::GetDynamicGainCeiling,
                                          &OcaDynamics::SetDynamicGainCeiling));
    CheckRangedContract(DynamicsRanged<D>("floor", 12, 6, &OcaDynamics::GetDynamicGainFloor,
                                          &OcaDynamics::SetDynamicGainFloor));
    CheckRangedContract(DynamicsRanged<D>("knee", 13, 7, &OcaDynamics::GetKneeParameter,
                                          &OcaDynamics::SetKneeParameter));
    using T = ScriptedDynamicsDetector;
    CheckRangedContract(Ranged<T>(
        "detector attack", OcaPropertyID(4, 2),
        [](float lo, float hi) { return NewDetector(0, lo, hi); },
        &OcaDynamicsDetector::GetAttackTime, &OcaDynamicsDetector::SetAttackTime));
    CheckRangedContract(Ranged<T>(
        "detector release", OcaPropertyID(4, 3),
        [](float lo, float hi) { return NewDetector(1, lo, hi); },
        &OcaDynamicsDetector::GetReleaseTime, &OcaDynamicsDetector::SetReleaseTime));
    CheckRangedContract(Ranged<T>(
        "detector hold", OcaPropertyID(4, 4),
        [](float lo, float hi) { return NewDetector(2, lo, hi); },
        &OcaDynamicsDetector::GetHoldTime, &OcaDynamicsDetector::SetHoldTime));
    // Here the floor's limits come first, and the floor is property 4.5.
    using C = ScriptedDynamicsCurve;
    CheckRangedContract(Ranged<C>(
        "curve floor", OcaPropertyID(4, 5), [](float lo, float hi) { return NewCurve(lo, hi); },
        &OcaDynamicsCurve::GetDynamicGainFloor, &OcaDynamicsCurve::SetDynamicGainFloor));
    CheckRangedContract(Ranged<C>(
        "curve ceiling", OcaPropertyID(4, 6),
        [](float lo, float hi) { return NewCurve(-60, 0, lo, hi); },
        &OcaDynamicsCurve::GetDynamicGainCeiling, &OcaDynamicsCurve::SetDynamicGainCeiling));
}

void TestOcaDynamics::dispatch_data()
{
    AddDispatchColumns();
    AddDispatchRow("function AGC", Dynamics, 4, 4, 1, "05", 0);
    AddDispatchRow("function 6", Dynamics, 4, 4, 1, "06", 6);
    AddDispatchRow("presentation unit V", Dynamics, 4, 10, 1, "02", 0);
    AddDispatchRow("presentation unit 3", Dynamics, 4, 10, 1, "03", 6);
    AddDispatchRow("detection law peak", Dynamics, 4, 12, 1, "02", 0);
    AddDispatchRow("detection law 3", Dynamics, 4, 12, 1, "03", 6);
    AddDispatchRow("ratio get with parameter", Dynamics, 4, 5, 1, "3f 80 00 00", 6);
    AddDispatchRow("ratio above", Dynamics, 4, 6, 1, "41 a0 00 01", 7);
    AddDispatchRow("threshold", Dynamics, 4, 8, 1, "c0 40 00 00 c1 20 00 00", 0);
    AddDispatchRow("threshold short", Dynamics, 4, 8, 1, "c0 40 00 00 c1 20", 6);
    AddDispatchRow("threshold with two", Dynamics, 4, 8, 2, "c0 40 00 00 c1 20 00 00 00", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("triggered", Dynamics, 4, 1, 0, "", 0);
    AddDispatchRow("dynamics 4.25", Dynamics, 4, 25, 0, "", 11);
    AddDispatchRow("dynamics level 3", Dynamics, 3, 1, 0, "", 11);
    AddDispatchRow("detector law peak", Detector, 4, 2, 1, "02", 0);
    AddDispatchRow("detector law 3", Detector, 4, 2, 1, "03", 6);
    AddDispatchRow("detector hold maximum", Detector, 4, 8, 1, "3f 00 00 00", 0);
    AddDispatchRow("detector hold above", Detector, 4, 8, 1, "3f 00 00 01", 7);
    AddDispatchRow("detector 4.9", Detector, 4, 9, 0, "", 11);
    AddDispatchRow("curve segments 4", Curve, 4, 2, 1, "04", 0);
    AddDispatchRow("curve segments 7", Curve, 4, 2, 1, "07", 7);
    AddDispatchRow("curve segments 0", Curve, 4, 2, 1, "00", 7);
    AddDispatchRow("curve slopes", Curve, 4, 6, 1, "00 03 40 00 00 00 3f 80 00 00 41 20 00 00", 0);
    AddDispatchRow("curve slopes, one too many", Curve, 4, 6, 1,
                   "00 04 3f 80 00 00 3f 80 00 00 3f 80 00 00 3f 80 00 00", 7);
    AddDispatchRow("curve slopes, a byte left", Curve, 4, 6, 1,
                   "00 03 3f 80 00 00 3f 80 00 00 3f 80 00 00 00", 6);
    AddDispatchRow("curve slopes, count beyond the bytes", Curve, 4, 6, 1, "00 09 3f 80 00 00", 6);
    AddDispatchRow("curve ceiling get", Curve, 4, 9, 0, "", 0);
    AddDispatchRow("curve 4.13", Curve, 4, 13, 0, "", 11);
}

void TestOcaDynamics::dispatch()
{
    QFETCH(int, kind);
    OcaDeviceFixture fixture;
    std::unique_ptr<OcaRoot> object;
    switch (kind) {
    case Dynamics:
        object = NewDynamics();
        break;
    case Detector:
        object = NewDetector();
        break;
    default:
        object = NewCurve();
        break;
    }
    CheckDispatch(fixture, *object);
}

void TestOcaDynamics::newObjects()
{
    OcaDeviceFixture fixture;
    auto dynamics = NewDynamics();
    OcaDynamicsFunction function = OCADYNAMICSFUNCTION_AGC;
    QCOMPARE(int(dynamics->GetFunction(function)), 0);
    QCOMPARE(function, OCADYNAMICSFUNCTION_NONE);
    OcaPresentationUnit unit = OCAPRESENTATIONUNIT_V;
    QCOMPARE(int(dynamics->GetThresholdPresentationUnits(unit)), 0);
    QCOMPARE(unit, OCAPRESENTATIONUNIT_DBU);
    OcaLevelDetectionLaw law = OCALEVELDETECTIONLAW_PEAK;
    QCOMPARE(int(dynamics->GetDetectionLaw(law)), 0);
    QCOMPARE(law, OCALEVELDETECTIONLAW_NONE);
    OcaDBr threshold(5, 5);
    float minimum = 0, maximum = 0;
    QCOMPARE(int(dynamics->GetThreshold(threshold, minimum, maximum)), 0);
    QCOMPARE(threshold.GetValue(), 0.0f);
    QCOMPARE(threshold.GetRef(), -20.0f);
    QCOMPARE(minimum, -20.0f);
    QCOMPARE(maximum, 0.0f);
    // The ranged values start at their minima (the contract checks each one's getter).
    float ratio = 0;
    QCOMPARE(int(dynamics->GetRatio(ratio, minimum, maximum)), 0);
    QCOMPARE(ratio, 1.0f);
    // A SetFunction command carrying 5 sets AGC.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(*dynamics, 1, OcaMethodID(4, 4), 1, Ocp1Hex("05"))), 0);
    QCOMPARE(int(dynamics->GetFunction(function)), 0);
    QCOMPARE(function, OCADYNAMICSFUNCTION_AGC);

    auto detector = NewDetector();
    law = OCALEVELDETECTIONLAW_PEAK;
    QCOMPARE(int(detector->GetLaw(law)), 0);
    QCOMPARE(law, OCALEVELDETECTIONLAW_NONE);
    float hold = 1;
    QCOMPARE(int(detector->GetHoldTime(hold, minimum, maximum)), 0);
    QCOMPARE(hold, 0.0f);
    QCOMPARE(maximum, 0.5f);
}

void TestOcaDynamics::thresholdByActualLevel()
{
    OcaDeviceFixture fixture;
    auto dynamics = NewDynamics();
    RecordingEventDelegate events;
    dynamics->AddEventSubscription(OcaEventID(1, 1), events);
    QCOMPARE(int(dynamics->SetThreshold(OcaDBr(-3, -10))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaDBr>(0)->GetPropertyID(), OcaPropertyID(4, 5));
    // The same actual level split otherwise: nothing applied, nothing sent, -3/-10 kept.
    QCOMPARE(int(dynamics->SetThreshold(OcaDBr(-13, 0))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(int(dynamics->script.applied.size()), 1);
    OcaDBr threshold;
    float minimum = 0, maximum = 0;
    QCOMPARE(int(dynamics->GetThreshold(threshold, minimum, maximum)), 0);
    QCOMPARE(threshold.GetValue(), -3.0f);
    QCOMPARE(threshold.GetRef(), -10.0f);
    // The bounds hold the actual level, whatever the value alone is.
    QCOMPARE(int(dynamics->SetThreshold(OcaDBr(5, -25))), 0);
    QCOMPARE(int(dynamics->SetThreshold(OcaDBr(-15, -10))), 7);
    QCOMPARE(int(dynamics->SetThreshold(OcaDBr(10, -9.5f))), 7);
    QCOMPARE(int(dynamics->SetThreshold(OcaDBr(notANumber, -10))), 7);
    QCOMPARE(int(dynamics->SetThreshold(OcaDBr(0, 0))), 0);
    QCOMPARE(int(dynamics->script.applied.size()), 3);
    QCOMPARE(events.count(), 3);
}

void TestOcaDynamics::floorAndCeilingNumbering()
{
    OcaDeviceFixture fixture;
    auto dynamics = NewDynamics();
    RecordingEventDelegate events;
    dynamics->AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*dynamics, 1, OcaMethodID(4, 20), -30.0f)), 0);
    QCOMPARE(int(runner.run(*dynamics, 1, OcaMethodID(4, 22), 6.0f)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 12, 11 }));
    float value = 0, minimum = 0, maximum = 0;
    QCOMPARE(int(runner.run(*dynamics, 1, OcaMethodID(4, 19))), 0);
    QVERIFY(runner.outputs(value, minimum, maximum));
    QCOMPARE(value, -30.0f);
    QCOMPARE(minimum, -60.0f);
    QCOMPARE(int(runner.run(*dynamics, 1, OcaMethodID(4, 21))), 0);
    QVERIFY(runner.outputs(value, minimum, maximum));
    QCOMPARE(value, 6.0f);
    QCOMPARE(maximum, 12.0f);

    // The curve: floor property 4.5 with methods 4.11/4.12, ceiling 4.6 with 4.9/4.10.
    auto curve = NewCurve();
    curve->AddEventSubscription(OcaEventID(1, 1), events);
    events.clear();
    QCOMPARE(int(runner.run(*curve, 1, OcaMethodID(4, 12), -30.0f)), 0);
    QCOMPARE(int(runner.run(*curve, 1, OcaMethodID(4, 10), 6.0f)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 5, 6 }));
    QCOMPARE(int(runner.run(*curve, 1, OcaMethodID(4, 9))), 0);
    QVERIFY(runner.outputs(value, minimum, maximum));
    QCOMPARE(value, 6.0f);
}

void TestOcaDynamics::readOnlyValues()
{
    OcaDeviceFixture fixture;
    auto dynamics = NewDynamics();
    RecordingEventDelegate events;
    dynamics->AddEventSubscription(OcaEventID(1, 1), events);
    dynamics->TriggeredChanged(true);
    dynamics->TriggeredChanged(true);
    dynamics->DynamicGainChanged(-6.0f);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 1, 1, 2 }));
    QCOMPARE(events.at<bool>(1)->GetValue(), true);
    QCOMPARE(events.at<float>(2)->GetValue(), -6.0f);
    dynamics->triggered = true;
    dynamics->dynamicGain = -4.5f;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*dynamics, 1, OcaMethodID(4, 1))), 0);
    bool triggered = false;
    QVERIFY(runner.outputs(triggered));
    QVERIFY(triggered);
    QCOMPARE(int(runner.run(*dynamics, 1, OcaMethodID(4, 2))), 0);
    float gain = 0;
    QVERIFY(runner.outputs(gain));
    QCOMPARE(gain, -4.5f);
    dynamics->script.readsOk = 0;
    QCOMPARE(int(runner.run(*dynamics, 1, OcaMethodID(4, 2))), 2);
}

void TestOcaDynamics::detectorCommands()
{
    OcaDeviceFixture fixture;
    auto detector = NewDetector();
    RecordingEventDelegate events;
    detector->AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.runRaw(*detector, 1, OcaMethodID(4, 2), 1, Ocp1Hex("02"))), 0);
    QCOMPARE(int(runner.run(*detector, 1, OcaMethodID(4, 8), 0.5f)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 1, 4 }));
    QCOMPARE(events.at<OcaLevelDetectionLaw>(0)->GetValue(), OCALEVELDETECTIONLAW_PEAK);
    QCOMPARE(int(runner.run(*detector, 1, OcaMethodID(4, 1))), 0);
    OcaLevelDetectionLaw law = OCALEVELDETECTIONLAW_NONE;
    QVERIFY(runner.outputs(law));
    QCOMPARE(law, OCALEVELDETECTIONLAW_PEAK);
    // The public setter takes any law: only the command's reader limits it.
    QCOMPARE(int(detector->SetLaw(static_cast<OcaLevelDetectionLaw>(7))), 0);
    QCOMPARE(int(detector->script.applied.size()), 3);
}

void TestOcaDynamics::curveConstruction()
{
    OcaDeviceFixture fixture;
    auto curve = NewCurve();
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*curve, 1, OcaMethodID(4, 1))), 0);
    unsigned char count = 0, minimum = 0, maximum = 0;
    QVERIFY(runner.outputs(count, minimum, maximum));
    QCOMPARE(int(count), 3);
    QCOMPARE(int(minimum), 1);
    QCOMPARE(int(maximum), 6);
    QCOMPARE(int(runner.run(*curve, 1, OcaMethodID(4, 3))), 0);
    OcaList<OcaDBr> thresholds;
    OcaList<float> minima, maxima;
    QVERIFY(runner.outputs(thresholds, minima, maxima));
    QCOMPARE(int(thresholds.GetCount()), 2);
    QCOMPARE(thresholds.GetItem(0).GetValue(), 0.0f);
    QCOMPARE(thresholds.GetItem(0).GetRef(), -40.0f);
    QCOMPARE(thresholds.GetItem(1).GetActualLevel(), -20.0f);
    OcaList<float> slopes;
    QCOMPARE(int(curve->GetSlope(slopes, minima, maxima)), 0);
    QCOMPARE(Entries(slopes), (QVector<float> { 1, 1, 1 }));
}

void TestOcaDynamics::curveGrowAndShrink()
{
    OcaDeviceFixture fixture;
    auto curve = NewCurve();
    QCOMPARE(int(curve->SetThreshold(Levels({ { -5, -30 }, { 0, -10 } }))), 0);
    QCOMPARE(int(curve->SetSlope(Floats({ 1, 2, 3 }))), 0);
    QCOMPARE(int(curve->SetKneeParameter(Floats({ 1, 2 }))), 0);
    RecordingEventDelegate events;
    curve->AddEventSubscription(OcaEventID(1, 1), events);
    curve->script.applied.clear();
    // The current count and counts outside 1..6: nothing happens.
    QCOMPARE(int(curve->SetNSegments(3)), 0);
    QCOMPARE(int(curve->SetNSegments(7)), 7);
    QCOMPARE(int(curve->SetNSegments(0)), 7);
    QVERIFY(curve->script.applied.empty());

    QCOMPARE(int(curve->SetNSegments(5)), 0);
    QCOMPARE(curve->script.applied,
             (std::vector<std::string> { "NSegments", "Threshold", "Slope", "KneeParameter" }));
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 1, 2, 3, 4 }));
    QCOMPARE(int(events.at<unsigned char>(0)->GetValue()), 5);
    OcaList<OcaDBr> thresholds = events.at<OcaList<OcaDBr>>(1)->GetValue();
    QCOMPARE(int(thresholds.GetCount()), 4);
    QCOMPARE(thresholds.GetItem(3).GetValue(), 0.0f);
    QCOMPARE(thresholds.GetItem(3).GetRef(), -10.0f);
    QCOMPARE(Entries(events.at<OcaList<float>>(2)->GetValue()), (QVector<float> { 1, 2, 3, 3, 3 }));
    QCOMPARE(Entries(events.at<OcaList<float>>(3)->GetValue()), (QVector<float> { 1, 2, 2, 2 }));
    OcaList<float> minima, maxima, values;
    QCOMPARE(int(curve->GetThreshold(thresholds, minima, maxima)), 0);
    QCOMPARE(Entries(minima), (QVector<float> { -40, -20, -144, -144 }));
    QCOMPARE(Entries(maxima), (QVector<float> { 0, 0, 0, 0 }));
    QCOMPARE(int(curve->GetSlope(values, minima, maxima)), 0);
    QCOMPARE(Entries(minima), (QVector<float> { 1, 1, 1, -inf, -inf }));
    QCOMPARE(Entries(maxima), (QVector<float> { 10, 10, 10, inf, inf }));
    QCOMPARE(int(curve->GetKneeParameter(values, minima, maxima)), 0);
    QCOMPARE(Entries(minima), (QVector<float> { 0, 0, 0.25f, 0.25f }));
    QCOMPARE(Entries(maxima), (QVector<float> { 6, 6, 4, 4 }));
    // The new entries are settable within their new bounds.
    QCOMPARE(int(curve->SetSlope(Floats({ 1, 2, 3, -100, 100 }))), 0);

    // Back to 3: the last entries of all nine lists go.
    QCOMPARE(int(curve->SetNSegments(3)), 0);
    QCOMPARE(int(curve->GetThreshold(thresholds, minima, maxima)), 0);
    QCOMPARE(int(thresholds.GetCount()), 2);
    QCOMPARE(Entries(minima), (QVector<float> { -40, -20 }));
    QCOMPARE(Entries(maxima), (QVector<float> { 0, 0 }));
    QCOMPARE(int(curve->GetSlope(values, minima, maxima)), 0);
    QCOMPARE(Entries(values), (QVector<float> { 1, 2, 3 }));
    QCOMPARE(Entries(minima), (QVector<float> { 1, 1, 1 }));
    QCOMPARE(Entries(maxima), (QVector<float> { 10, 10, 10 }));
    QCOMPARE(int(curve->GetKneeParameter(values, minima, maxima)), 0);
    QCOMPARE(Entries(values), (QVector<float> { 1, 2 }));
    QCOMPARE(Entries(minima), (QVector<float> { 0, 0 }));
    QCOMPARE(Entries(maxima), (QVector<float> { 6, 6 }));
}

// A refusing list hook during SetNSegments: the earlier lists and the count restored
// through their hooks, latest first; its status, its message, no event.
void TestOcaDynamics::curveRollback_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("applied");
    QTest::newRow("threshold") << "Threshold"
                               << "Threshold cannot be updated"
                               << QStringList { "NSegments", "Threshold", "NSegments" };
    QTest::newRow("slope") << "Slope"
                           << "Slope cannot be updated"
                           << QStringList { "NSegments", "Threshold", "Slope", "Threshold",
                                            "NSegments" };
    QTest::newRow("knee") << "KneeParameter"
                          << "Knee parameter cannot be updated"
                          << QStringList { "NSegments", "Threshold", "Slope",    "KneeParameter",
                                           "Slope",     "Threshold", "NSegments" };
}

void TestOcaDynamics::curveRollback()
{
    QFETCH(QString, hook);
    QFETCH(QString, message);
    QFETCH(QStringList, applied);
    OcaDeviceFixture fixture;
    auto curve = NewCurve();
    RecordingEventDelegate events;
    curve->AddEventSubscription(OcaEventID(1, 1), events);
    curve->refuseHook = hook.toStdString();
    QCOMPARE(int(curve->SetNSegments(5)), int(OCASTATUS_PROCESSING_FAILED));
    QStringList calls;
    for (std::string const &call : curve->script.applied) {
        calls << QString::fromStdString(call);
    }
    QCOMPARE(calls, applied);
    QCOMPARE(fixture.count(message.toStdString()), 1);
    QCOMPARE(fixture.count("Error:"), 1);
    QCOMPARE(events.count(), 0);
    unsigned char count = 0, minimum = 0, maximum = 0;
    QCOMPARE(int(curve->GetNSegments(count, minimum, maximum)), 0);
    QCOMPARE(int(count), 3);
    OcaList<OcaDBr> thresholds;
    OcaList<float> minima, maxima, values;
    QCOMPARE(int(curve->GetThreshold(thresholds, minima, maxima)), 0);
    QCOMPARE(int(thresholds.GetCount()), 2);
    QCOMPARE(int(minima.GetCount()), 2);
    QCOMPARE(int(curve->GetSlope(values, minima, maxima)), 0);
    QCOMPARE(Entries(values), (QVector<float> { 1, 1, 1 }));
    QCOMPARE(int(curve->GetKneeParameter(values, minima, maxima)), 0);
    QCOMPARE(int(values.GetCount()), 2);
    QCOMPARE(curve->defaultKneeCalls, 0);
}

void TestOcaDynamics::curveLists()
{
    OcaDeviceFixture fixture;
    auto curve = NewCurve();
    RecordingEventDelegate events;
    curve->AddEventSubscription(OcaEventID(1, 1), events);
    // Wrong lengths, entries outside their own bounds, NaN: 7 before any hook.
    QCOMPARE(int(curve->SetThreshold(Levels({ { 0, -40 }, { 0, -20 }, { 0, -10 } }))), 7);
    QCOMPARE(int(curve->SetThreshold(Levels({ { 0, -40 } }))), 7);
    QCOMPARE(int(curve->SetThreshold(Levels({ { -1, -40 }, { 0, -20 } }))), 7);
    QCOMPARE(int(curve->SetThreshold(Levels({ { 0, -40 }, { 0.5f, 0 } }))), 7);
    QCOMPARE(int(curve->SetSlope(Floats({ 1, notANumber, 1 }))), 7);
    QCOMPARE(int(curve->SetKneeParameter(Floats({ 6, 6.5f }))), 7);
    QVERIFY(curve->script.applied.empty());
    // Equal by actual level: 0 without an event.
    QCOMPARE(int(curve->SetThreshold(Levels({ { -40, 0 }, { -10, -10 } }))), 0);
    QVERIFY(curve->script.applied.empty());
    QCOMPARE(events.count(), 0);
    // An entry at its maximum is accepted; the event carries the list read back.
    QCOMPARE(int(curve->SetSlope(Floats({ 1, 10, 1 }))), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaList<float>>(0)->GetPropertyID(), OcaPropertyID(4, 3));
    QCOMPARE(Entries(events.at<OcaList<float>>(0)->GetValue()), (QVector<float> { 1, 10, 1 }));
    // A refusing hook keeps the old list; a failed read-back keeps the new one silently.
    curve->script.applyStatus = OCASTATUS_INVALID_REQUEST;
    QCOMPARE(int(curve->SetKneeParameter(Floats({ 3, 3 }))), 9);
    curve->script.applyStatus = OCASTATUS_OK;
    curve->script.readsOk = 1;
    QCOMPARE(int(curve->SetKneeParameter(Floats({ 4, 4 }))), 2);
    curve->script.readsOk = -1;
    OcaList<float> values, minima, maxima;
    QCOMPARE(int(curve->GetKneeParameter(values, minima, maxima)), 0);
    QCOMPARE(Entries(values), (QVector<float> { 4, 4 }));
    QCOMPARE(events.count(), 1);
}

// Lengthening empty lists (one segment to two) and a getter that drops an entry.
void TestOcaDynamics::curveEmptyListsAndShortReads()
{
    OcaDeviceFixture fixture;
    ScriptedDynamicsCurve curve(4096, static_cast<unsigned char>(0), static_cast<unsigned char>(4),
                                OcaList<float>(), OcaList<float>(), Floats({ -2 }), Floats({ 2 }),
                                OcaList<float>(), OcaList<float>(), -60.0f, 0.0f, 0.0f, 12.0f);
    // Empty lists equal empty lists.
    QCOMPARE(int(curve.SetThreshold(OcaList<OcaDBr>())), 0);
    QVERIFY(curve.script.applied.empty());
    QCOMPARE(int(curve.SetNSegments(2)), 0);
    OcaList<OcaDBr> thresholds;
    OcaList<float> minima, maxima, values;
    QCOMPARE(int(curve.GetThreshold(thresholds, minima, maxima)), 0);
    QCOMPARE(int(thresholds.GetCount()), 1);
    QCOMPARE(thresholds.GetItem(0).GetValue(), 0.0f);
    QCOMPARE(thresholds.GetItem(0).GetRef(), -144.0f);
    QCOMPARE(int(curve.GetKneeParameter(values, minima, maxima)), 0);
    QCOMPARE(Entries(values), (QVector<float> { 0.25f }));
    QCOMPARE(Entries(minima), (QVector<float> { 0.25f }));
    QCOMPARE(int(curve.GetSlope(values, minima, maxima)), 0);
    QCOMPARE(Entries(values), (QVector<float> { -2, -2 }));
    // Down to no segments: every list empty.
    QCOMPARE(int(curve.SetNSegments(0)), 0);
    QCOMPARE(int(curve.GetSlope(values, minima, maxima)), 0);
    QVERIFY(values.GetCount() == 0 && minima.GetCount() == 0 && maxima.GetCount() == 0);
    QCOMPARE(int(curve.SetNSegments(1)), 0);
    QCOMPARE(int(curve.GetSlope(values, minima, maxima)), 0);
    QCOMPARE(Entries(values), (QVector<float> { 1 }));

    // A getter answering one entry short never equals the full list.
    auto shortened = NewCurve();
    RecordingEventDelegate events;
    shortened->AddEventSubscription(OcaEventID(1, 1), events);
    shortened->shortThresholds = true;
    QCOMPARE(int(shortened->SetThreshold(Levels({ { 0, -40 }, { 0, -20 } }))), 0);
    QCOMPARE(shortened->script.applied, (std::vector<std::string> { "Threshold" }));
    QCOMPARE(events.count(), 1);
    QCOMPARE(int(events.at<OcaList<OcaDBr>>(0)->GetValue().GetCount()), 1);
}

QTEST_GUILESS_MAIN(TestOcaDynamics)
#include "tst_ocadynamics.moc"
