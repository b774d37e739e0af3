// The media clock manager and its clocks.
#include "OcaAudioDeviceBuilder.h"
#include "OcaCommandRunner.h"
#include "OcaDirector.h"
#include "OcaSubscriptionManager.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaMediaClockManager.h"
#include "RecordingEventDelegate.h"
#include "TestManagers.h"

#include <QtTest>

#include <memory>

namespace {
// Each event as property index * 10 + change type, with the supported types of 3.1 events.
struct Recorded
{
    int code;
    std::vector<int> types;
    bool operator==(Recorded const &other) const
    {
        return code == other.code && types == other.types;
    }
};

std::vector<Recorded> Events(RecordingEventDelegate const &events)
{
    std::vector<Recorded> result;
    for (int i = 0; i < events.count(); ++i) {
        if (auto const *types = events.at<OcaList<OcaMediaClockType>>(i)) {
            std::vector<int> values;
            for (unsigned short j = 0; j < types->GetValue().GetCount(); ++j) {
                values.push_back(types->GetValue().GetItem(j));
            }
            result.push_back({ 10 + int(types->GetChangeType()), values });
        } else if (auto const *clocks = events.at<OcaList<unsigned int>>(i)) {
            result.push_back({ 20 + int(clocks->GetChangeType()), {} });
        }
    }
    return result;
}

struct Clocks
{
    explicit Clocks(bool initialize = true)
    {
        OcaDeviceManager::GetInstance()->Initialize();
        manager = OcaMediaClockManager::GetInstance();
        if (initialize) {
            manager->Initialize();
        }
        manager->AddEventSubscription(OcaEventID(1, 1), events);
    }
    ~Clocks()
    {
        manager->RemoveEventSubscription(OcaEventID(1, 1));
        manager->Shutdown();
        OcaMediaClockManager::FreeInstance();
    }
    std::vector<Recorded> take()
    {
        auto result = Events(events);
        events.clear();
        return result;
    }

    OcaDeviceFixture fixture;
    OcaMediaClockManager *manager = nullptr;
    RecordingEventDelegate events;
};

OcaList<OcaMediaClockRate> Rates(std::initializer_list<float> nominal)
{
    OcaList<OcaMediaClockRate> rates;
    for (float rate : nominal) {
        rates.Add(OcaMediaClockRate(rate, 0, 0, 0));
    }
    return rates;
}
} // namespace

class TestOcaMediaClock : public QObject
{
    Q_OBJECT

private slots:
    void twoInternalClocks();
    void countsAndDuplicates();
    void beforeInitialize();
    void setRate();
    void setType();
    void typeChangeMovesCount();
    void audioDeviceBuilder();
};

void TestOcaMediaClock::twoInternalClocks()
{
    Clocks clocks;
    auto first = std::make_unique<TestMediaClock>(4096, OCAMEDIACLOCKTYPE_INTERNAL);
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 24, {} }, { 14, { 1 } } }));
    auto second = std::make_unique<TestMediaClock>(4097, OCAMEDIACLOCKTYPE_INTERNAL);
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 24, {} } }));
    first.reset();
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 26, {} } }));
    second.reset();
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 26, {} }, { 16, {} } }));
}

void TestOcaMediaClock::countsAndDuplicates()
{
    Clocks clocks;
    TestMediaClock none(4096, OCAMEDIACLOCKTYPE_NONE);
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 24, {} }, { 14, { 0 } } }));
    QVERIFY(!clocks.manager->AddMediaClock(none));
    QCOMPARE(clocks.manager->GetClockTypeCount(OCAMEDIACLOCKTYPE_NONE), 1);
    QVERIFY(clocks.take().empty());
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*clocks.manager, 5, OcaMethodID(3, 1))), 0);
    QCOMPARE(int(runner.run(*clocks.manager, 5, OcaMethodID(3, 2))), 11);
}

void TestOcaMediaClock::beforeInitialize()
{
    Clocks clocks(false);
    OcaList<unsigned int> list;
    QCOMPARE(int(clocks.manager->GetClocks(list)), 2);
    TestMediaClock clock(4096, OCAMEDIACLOCKTYPE_EXTERNAL);
    QCOMPARE(clocks.fixture.count("Failed to retreive clock list"), 1);
    QCOMPARE(clocks.fixture.count("Unable to add media clock 4096 to media clock manager"), 1);
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 14, { 3 } } }));
}

void TestOcaMediaClock::setRate()
{
    Clocks clocks;
    TestMediaClock empty(4096, OCAMEDIACLOCKTYPE_INTERNAL);
    QCOMPARE(int(empty.SetRate(OcaMediaClockRate(48000, 0, 0, 0))), 7);
    TestMediaClock clock(4097, OCAMEDIACLOCKTYPE_INTERNAL, Rates({ 44100, 48000 }));
    QCOMPARE(int(clock.SetRate(OcaMediaClockRate(96000, 0, 0, 0))), 7);
    clock.rate = OcaMediaClockRate(48000, 0, 0, 0);
    QCOMPARE(int(clock.SetRate(OcaMediaClockRate(48000, 0, 0, 0))), 0);
    QCOMPARE(clock.rateSets, 0);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(clock, 5, OcaMethodID(3, 7), OcaMediaClockRate(44100, 0, 0, 0))), 0);
    QCOMPARE(clock.rateSets, 1);
    QCOMPARE(int(runner.run(clock, 5, OcaMethodID(3, 9))), 11);
}

void TestOcaMediaClock::setType()
{
    Clocks clocks;
    TestMediaClock clock(4096, OCAMEDIACLOCKTYPE_INTERNAL);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(clock, 5, OcaMethodID(3, 2), std::uint8_t(4))), 6);
    RecordingEventDelegate events;
    QVERIFY(clock.AddEventSubscription(OcaEventID(1, 1), events));
    QCOMPARE(int(clock.SetType(OCAMEDIACLOCKTYPE_INTERNAL)), 0);
    QCOMPARE(events.count(), 0);
    clock.setStatus = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(int(clock.SetType(OCAMEDIACLOCKTYPE_NETWORK)), 2);
    QCOMPARE(events.count(), 0);
    clock.RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaMediaClock::typeChangeMovesCount()
{
    Clocks clocks;
    auto clock = std::make_unique<TestMediaClock>(4096, OCAMEDIACLOCKTYPE_INTERNAL);
    clocks.take();
    QCOMPARE(int(clock->SetType(OCAMEDIACLOCKTYPE_EXTERNAL)), 0);
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 16, { 3 } }, { 14, { 3 } } }));
    clock.reset();
    QCOMPARE(clocks.take(), (std::vector<Recorded> { { 26, {} }, { 16, {} } }));
    for (OcaMediaClockType type : { OCAMEDIACLOCKTYPE_NONE, OCAMEDIACLOCKTYPE_INTERNAL,
                                    OCAMEDIACLOCKTYPE_NETWORK, OCAMEDIACLOCKTYPE_EXTERNAL }) {
        QCOMPARE(clocks.manager->GetClockTypeCount(type), 0);
    }
}

void TestOcaMediaClock::audioDeviceBuilder()
{
    struct Builder : OcaAudioDeviceBuilder
    {
        bool BuildFirmwareManager() override { return true; }
        bool DestroyFirmwareManager() override { return true; }
    } builder;
    OcaDeviceFixture fixture;
    QVERIFY(OcaDirector(builder, 3, false, false).ConstructObjects());
    OcaList<OcaManagerDescriptor> managers;
    QCOMPARE(int(OcaDeviceManager::GetInstance()->GetManagers(managers)), 0);
    std::vector<unsigned int> numbers;
    for (unsigned short i = 0; i < managers.GetCount(); ++i) {
        numbers.push_back(managers.GetItem(i).GetObjectNumber());
    }
    QCOMPARE(numbers, (std::vector<unsigned int> { 1, 2, 4, 6, 7 }));
    // Three events may have subscriptions at a time.
    OcaSubscriptionManager *subscriptions = OcaSubscriptionManager::GetInstance();
    for (unsigned int emitter : { 1u, 2u, 6u }) {
        QCOMPARE(int(subscriptions->AddSubscription(1, OcaEvent(emitter, OcaEventID(1, 1)),
                                                    OcaMethod(9500, OcaMethodID(3, 1)),
                                                    OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                                                    OcaNetworkAddress())),
                 0);
    }
    QCOMPARE(int(subscriptions->AddSubscription(1, OcaEvent(7, OcaEventID(1, 1)),
                                                OcaMethod(9500, OcaMethodID(3, 1)), OcaBlob(),
                                                OCANOTIFICATIONDELIVERYMODE_RELIABLE,
                                                OcaNetworkAddress())),
             2);
    QVERIFY(OcaDirector(builder, 3, false, false).DestructObjects());
    QCOMPARE(int(OcaDeviceManager::GetInstance()->GetManagers(managers)), 0);
    QCOMPARE(int(managers.GetCount()), 0);
}

QTEST_GUILESS_MAIN(TestOcaMediaClock)
#include "tst_ocamediaclock.moc"
