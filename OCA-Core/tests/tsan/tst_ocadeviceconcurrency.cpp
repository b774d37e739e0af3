// The device objects used from several threads at once: setters, locks, lost sessions,
// membership changes and equal signal paths. Bounded by iteration counts and a watchdog.
#include "OcaAgent.h"
#include "OcaBlock.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaTestObjects.h"
#include "RecordingEventDelegate.h"
#include "ScriptedSignalActuators.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {
class TestAgent : public OcaAgent
{
public:
    explicit TestAgent(unsigned int objectNumber)
        : OcaAgent(objectNumber, true, OcaString("agent"))
    { }
};

// Runs the bodies on threads of their own; a run that does not finish in time ends the test
// program instead of hanging it.
void RunTogether(std::vector<std::function<void()>> bodies)
{
    std::vector<std::thread> threads;
    std::vector<std::future<void>> done;
    for (auto &body : bodies) {
        std::packaged_task<void()> task(std::move(body));
        done.push_back(task.get_future());
        threads.emplace_back(std::move(task));
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (auto &finished : done) {
        if (finished.wait_until(deadline) != std::future_status::ready) {
            std::fprintf(stderr, "deadlock: a thread did not finish\n");
            std::_Exit(1);
        }
    }
    for (auto &thread : threads) {
        thread.join();
    }
}

OcaList<OcaPort> InOut(unsigned int owner)
{
    return TestPorts(owner, { { OCAPORTMODE_INPUT, 1 }, { OCAPORTMODE_OUTPUT, 1 } });
}
} // namespace

class TestOcaDeviceConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void settersLocksAndMembership();
    void equalSignalPaths();
    void curveSegmentsAndReaders();
};

void TestOcaDeviceConcurrency::settersLocksAndMembership()
{
    OcaDeviceFixture fixture;
    // Outlives every object that reports to it.
    RecordingEventDelegate events;
    OcaDeviceManager *deviceManager = OcaDeviceManager::GetInstance();
    QVERIFY(deviceManager->Initialize());
    deviceManager->SetOperationalState(OcaDeviceManager::Operational);
    OcaBlock *root = OcaBlock::GetRootBlock();
    std::unique_ptr<OcaBlock> block(
        new OcaBlock(6000, true, OcaString("block"), OcaList<OcaPort>(), 1));
    QVERIFY(root->AddObject(*block));
    TestAgent agent(5000);
    TestWorker worker(5001, InOut(5001));
    QVERIFY(agent.AddEventSubscription(OcaEventID(1, 1), events));
    QVERIFY(worker.AddEventSubscription(OcaEventID(1, 1), events));
    QVERIFY(root->AddEventSubscription(OcaEventID(1, 1), events));
    QVERIFY(root->AddObject(agent));
    QVERIFY(root->AddObject(worker));
    std::vector<std::unique_ptr<TestWorker>> movers;
    for (unsigned int i = 0; i < 8; ++i) {
        movers.emplace_back(new TestWorker(7000 + i, InOut(7000 + i)));
    }

    constexpr int rounds = 300;
    std::atomic<int> lockedAnswers { 0 };
    RunTogether({
        [&] {
            for (int i = 0; i < rounds; ++i) {
                agent.SetLabel(OcaString(i % 2 ? "a" : "b"));
                worker.SetLatency(i % 2 ? 0.5f : 0.25f);
                deviceManager->SetBusy(i % 2 == 0);
            }
        },
        [&] {
            for (int i = 0; i < rounds; ++i) {
                if (agent.Lock(5) == OCASTATUS_OK && deviceManager->Lock(5) == OCASTATUS_OK) {
                    root->SessionLost(5);
                    deviceManager->SessionLost(5);
                }
            }
        },
        [&] {
            for (int i = 0; i < rounds; ++i) {
                lockedAnswers += agent.IsLocked(6) ? 1 : 0;
                agent.Unlock(6);
                worker.Lock(6);
                worker.SessionLost(6);
            }
        },
        [&] {
            for (int i = 0; i < rounds; ++i) {
                TestWorker &mover = *movers[static_cast<std::size_t>(i) % movers.size()];
                OcaBlock *target = i % 2 ? root : block.get();
                if (target->AddObject(mover)) {
                    target->RemoveObject(mover.GetObjectNumber());
                }
            }
        },
        [&] {
            for (int i = 0; i < rounds; ++i) {
                root->GetObject(7000 + static_cast<unsigned int>(i % 8));
                OcaList<OcaBlockMember> members;
                root->GetMembersRecursive(members);
            }
        },
    });
    QVERIFY(!agent.HasLock());
    QVERIFY(!deviceManager->HasLock());
    QVERIFY(events.count() > 0);
    for (auto const &mover : movers) {
        unsigned int owner = 1;
        mover->GetOwner(owner);
        QCOMPARE(owner, 0u);
    }
    Q_UNUSED(lockedAnswers);
    root->RemoveEventSubscription(OcaEventID(1, 1));
}

void TestOcaDeviceConcurrency::equalSignalPaths()
{
    OcaDeviceFixture fixture;
    OcaBlock *root = OcaBlock::GetRootBlock();
    TestWorker source(7000, InOut(7000));
    TestWorker sink(7001, InOut(7001));
    QVERIFY(root->AddObject(source));
    QVERIFY(root->AddObject(sink));
    OcaSignalPath const path(OcaPort(7000, OcaPortID(OCAPORTMODE_OUTPUT, 1), OcaString("o")),
                             OcaPort(7001, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("i")));
    for (int round = 0; round < 50; ++round) {
        std::atomic<int> ready { 0 };
        OcaStatus results[2] = { OCASTATUS_OK, OCASTATUS_OK };
        unsigned short ids[2] = { 0, 0 };
        std::vector<std::function<void()>> bodies;
        for (int i = 0; i < 2; ++i) {
            bodies.push_back([&, i] {
                ++ready;
                while (ready < 2) {
                    std::this_thread::yield();
                }
                results[i] = root->AddSignalPath(path, true, ids[i]);
            });
        }
        RunTogether(std::move(bodies));
        int const accepted = (results[0] == OCASTATUS_OK) + (results[1] == OCASTATUS_OK);
        QCOMPARE(accepted, 1);
        QCOMPARE(int(results[0] == OCASTATUS_OK ? results[1] : results[0]), 9);
        OcaBlock::SignalPaths paths;
        root->GetSignalPaths(paths);
        QCOMPARE(int(paths.GetCount()), 1);
        QCOMPARE(int(root->DeleteSignalPath(results[0] == OCASTATUS_OK ? ids[0] : ids[1], true)),
                 0);
    }
}

// The curve changes its number of segments while other threads read and set its lists: each
// reader sees a list with its bounds of one size, a whole list set either fits or is refused,
// and every change is announced.
void TestOcaDeviceConcurrency::curveSegmentsAndReaders()
{
    OcaDeviceFixture fixture;
    RecordingEventDelegate events;
    auto floats = [](std::initializer_list<float> values) {
        OcaList<float> list;
        for (float value : values) {
            list.Add(value);
        }
        return list;
    };
    ScriptedDynamicsCurve curve(7000, static_cast<unsigned char>(1), static_cast<unsigned char>(6),
                                floats({ -40, -20 }), floats({ 0, 0 }), floats({ 1, 1, 1 }),
                                floats({ 10, 10, 10 }), floats({ 0, 0 }), floats({ 6, 6 }), -60.0f,
                                0.0f, 0.0f, 12.0f);
    QVERIFY(curve.AddEventSubscription(OcaEventID(1, 1), events));
    OcaList<float> const slopes[2] = { floats({ 1, 1, 1 }), floats({ 2, 2, 2 }) };
    std::atomic<int> mismatches { 0 };
    std::atomic<int> unexpected { 0 };
    int const changes = 400;
    RunTogether({
        [&] {
            for (int i = 0; i < changes; ++i) {
                unexpected += curve.SetNSegments(i % 2 == 0 ? 5 : 3) != OCASTATUS_OK;
            }
        },
        [&] {
            for (int i = 0; i < 2000; ++i) {
                OcaList<OcaDBr> thresholds;
                OcaList<float> values, minima, maxima;
                curve.GetThreshold(thresholds, minima, maxima);
                mismatches += thresholds.GetCount() != minima.GetCount() ||
                    minima.GetCount() != maxima.GetCount();
                curve.GetSlope(values, minima, maxima);
                mismatches += values.GetCount() != minima.GetCount() ||
                    minima.GetCount() != maxima.GetCount();
            }
        },
        [&] {
            for (int i = 0; i < 2000; ++i) {
                OcaStatus const status = curve.SetSlope(slopes[i % 2]);
                unexpected += status != OCASTATUS_OK && status != OCASTATUS_PARAMETER_OUT_OF_RANGE;
            }
        },
    });
    curve.RemoveEventSubscription(OcaEventID(1, 1));
    QCOMPARE(mismatches.load(), 0);
    QCOMPARE(unexpected.load(), 0);
    std::vector<int> const indexes = events.propertyIndexes();
    QCOMPARE(int(std::count(indexes.begin(), indexes.end(), 1)), changes);
    QCOMPARE(int(std::count(indexes.begin(), indexes.end(), 2)), changes);
}

QTEST_GUILESS_MAIN(TestOcaDeviceConcurrency)
#include "tst_ocadeviceconcurrency.moc"
