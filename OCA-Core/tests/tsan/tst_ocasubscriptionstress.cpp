// Property changes, subscriptions, hold-off toggling, ticks and lost sessions at once.
#include "FakeOcaNetwork.h"
#include "ManualTimers.h"
#include "OcaBlock.h"
#include "OcaCommandHandler.h"
#include "OcaSubscriptionManager.h"
#include "OcaTestObjects.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {
constexpr int Iterations = 300;

Ocp1TestStack::Options Options(ManualTimerFactory const &factory)
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    options.controllerHandler = false;
    options.hostFactory = &factory;
    // A bounded pool: timers handed back stay alive, so ticks may reach them at any time.
    options.timerCount = 2;
    return options;
}

OcaStatus Subscribe(unsigned short session, unsigned int emitter)
{
    return OcaSubscriptionManager::GetInstance()->AddSubscription(
        session, OcaEvent(emitter, OcaEventID(1, 1)), OcaMethod(9000, OcaMethodID(3, 1)),
        OcaBlob(), OCANOTIFICATIONDELIVERYMODE_RELIABLE, OcaNetworkAddress());
}
} // namespace

class TestOcaSubscriptionStress : public QObject
{
    Q_OBJECT

private slots:
    void everythingAtOnce();
};

void TestOcaSubscriptionStress::everythingAtOnce()
{
    RecordingLogSink sink;
    ManualTimerFactory timers;
    Ocp1TestStack stack(sink, Options(timers));
    FakeOcaNetwork network(9100);
    QVERIFY(network.Attach());
    network.ScriptNewConnections({ 5, 6 });
    stack.handler().RunWithTimeout(0);
    TestWorker first(4096);
    TestWorker second(4097);
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(first));
    QVERIFY(OcaBlock::GetRootBlock()->AddObject(second));
    OcaSubscriptionManager *manager = OcaSubscriptionManager::GetInstance();
    QCOMPARE(int(Subscribe(5, 4096)), 0);

    std::vector<std::function<void()>> work {
        [&] {
            for (int i = 0; i < Iterations; ++i) {
                first.SetLabel(OcaString(std::to_string(i).c_str()));
            }
        },
        [&] {
            for (int i = 0; i < Iterations; ++i) {
                second.SetLabel(OcaString(std::to_string(i).c_str()));
            }
        },
        [&] {
            for (int i = 0; i < Iterations; ++i) {
                Subscribe(6, i % 2 == 0 ? 4096 : 4097);
                manager->RemoveSubscription(6, OcaEvent(i % 2 == 0 ? 4096 : 4097, OcaEventID(1, 1)),
                                            OcaMethod(9000, OcaMethodID(3, 1)));
            }
        },
        [&] {
            for (int i = 0; i < Iterations; ++i) {
                manager->ConfigureHoldOffTime(5, i % 3 == 2 ? 0 : 100);
            }
        },
        [&] {
            for (int i = 0; i < Iterations; ++i) {
                for (std::size_t t = 0; t < 2; ++t) {
                    if (ManualTimer *timer = timers.timer(t)) {
                        timer->fire();
                    }
                }
            }
        },
        [&] {
            for (int i = 0; i < Iterations / 3; ++i) {
                Subscribe(6, 4097);
                manager->SessionLost(6);
            }
        },
    };
    std::vector<std::future<void>> running;
    for (auto &job : work) {
        running.push_back(std::async(std::launch::async, job));
    }
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (auto &job : running) {
        QVERIFY(job.wait_until(deadline) == std::future_status::ready);
    }
    manager->SessionLost(5);
    OcaBlock::GetRootBlock()->RemoveObject(4096);
    OcaBlock::GetRootBlock()->RemoveObject(4097);
    network.Detach();
}

QTEST_GUILESS_MAIN(TestOcaSubscriptionStress)
#include "tst_ocasubscriptionstress.moc"
