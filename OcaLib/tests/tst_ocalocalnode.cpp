// The controller's own node: its managers, the OCA thread's body and the connection delegates.

#include "Aes70Node.h"
#include "COcaBuilder.h"
#include "COcaConnectionEstablishedDelegate.h"
#include "COcaConnectionLostDelegate.h"
#include "COcaDeviceTimeManager.h"
#include "COcaFirmwareManager.h"
#include "COcaHandlerThreadStart.h"
#include "COcaKeepAliveReceivedDelegate.h"
#include "COcaLogger.h"
#include "OcaCommandHandlerController.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "OcaDeviceManager.h"
#include "OcaDirector.h"
#include "Ocp1TestStack.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <future>
#include <thread>

using namespace quorvel::RemLib::OcaLib;

class TestOcaLocalNode : public QObject
{
    Q_OBJECT

private slots:
    void directorBuildsTheNode();
    void singletons();
    void managersAnswerNotImplemented_data();
    void managersAnswerNotImplemented();
    void threadBodyStoppedFirst();
    void delegatesPassTheSession();
    void keepAlivesBatched();
    void foreignControllerGetsNotImplemented();
};

// The node as the library core builds it: no subscription events, no library manager, no
// secure control; started twice, as an interface closed and opened again does.
void TestOcaLocalNode::directorBuildsTheNode()
{
    OcaDeviceFixture host;
    COcaBuilder builder;
    const OcaDirector director(builder, 0, false, false);
    for (int start = 0; start < 2; ++start) {
        QVERIFY(director.ConstructObjects());
        OcaDeviceManager *const managers = OcaDeviceManager::GetInstance();
        OcaManager *const time = managers->GetManager(COcaDeviceTimeManager::OBJECT_NUMBER);
        OcaManager *const firmware = managers->GetManager(COcaFirmwareManager::OBJECT_NUMBER);
        QCOMPARE(time, static_cast<OcaManager *>(COcaDeviceTimeManager::GetInstance()));
        QCOMPARE(firmware, static_cast<OcaManager *>(COcaFirmwareManager::GetInstance()));
        OcaCommandRunner runner;
        QCOMPARE(int(runner.run(*time, 2, OcaMethodID(3, 1))), int(OCASTATUS_NOT_IMPLEMENTED));
        QCOMPARE(int(runner.run(*firmware, 2, OcaMethodID(3, 2))), int(OCASTATUS_NOT_IMPLEMENTED));
        QVERIFY(director.DestructObjects());
        // Gone from the (fresh) device manager: nothing of this start is left for the next.
        QVERIFY(OcaDeviceManager::GetInstance()->GetManager(COcaDeviceTimeManager::OBJECT_NUMBER) ==
                nullptr);
        QVERIFY(OcaDeviceManager::GetInstance()->GetManager(COcaFirmwareManager::OBJECT_NUMBER) ==
                nullptr);
        OcaDeviceManager::FreeInstance();
    }
}

void TestOcaLocalNode::singletons()
{
    COcaDeviceTimeManager *const time = COcaDeviceTimeManager::GetInstance();
    QCOMPARE(COcaDeviceTimeManager::GetInstance(), time);
    COcaFirmwareManager *const firmware = COcaFirmwareManager::GetInstance();
    QCOMPARE(COcaFirmwareManager::GetInstance(), firmware);
    COcaDeviceTimeManager::FreeInstance();
    COcaFirmwareManager::FreeInstance();
    COcaDeviceTimeManager::FreeInstance(); // twice is harmless

    // The builder creates fresh ones and frees them again.
    COcaBuilder builder;
    QVERIFY(builder.BuildDeviceTimeManager());
    QVERIFY(builder.BuildFirmwareManager());
    QVERIFY(COcaDeviceTimeManager::GetInstance() != nullptr);
    QVERIFY(builder.DestroyFirmwareManager());
    QVERIFY(builder.DestroyDeviceTimeManager());
    COcaDeviceTimeManager *const fresh = COcaDeviceTimeManager::GetInstance();
    QCOMPARE(fresh->GetObjectNumber(), 9u);
    COcaDeviceTimeManager::FreeInstance();
}

void TestOcaLocalNode::managersAnswerNotImplemented_data()
{
    QTest::addColumn<bool>("firmware");
    QTest::addColumn<int>("index");
    QTest::newRow("GetDeviceTime") << false << 1;
    QTest::newRow("GetComponentVersions") << true << 1;
    QTest::newRow("StartUpdateProcess") << true << 2;
    QTest::newRow("EndActiveImageUpdate") << true << 6;
    QTest::newRow("EndUpdateProcess") << true << 8;
}

void TestOcaLocalNode::managersAnswerNotImplemented()
{
    QFETCH(bool, firmware);
    QFETCH(int, index);
    OcaCommandRunner runner;
    OcaRoot &object = firmware ? static_cast<OcaRoot &>(*COcaFirmwareManager::GetInstance())
                               : static_cast<OcaRoot &>(*COcaDeviceTimeManager::GetInstance());
    QCOMPARE(int(runner.run(object, 2, OcaMethodID(3, quint16(index)))),
             int(OCASTATUS_NOT_IMPLEMENTED));
    COcaFirmwareManager::FreeInstance();
    COcaDeviceTimeManager::FreeInstance();

    // The value hooks themselves.
    std::uint64_t value = 77;
    QCOMPARE(int(COcaDeviceTimeManager::GetInstance()->GetDeviceTimeValue(value)),
             int(OCASTATUS_NOT_IMPLEMENTED));
    QCOMPARE(value, std::uint64_t(77));
    QCOMPARE(int(COcaDeviceTimeManager::GetInstance()->SetDeviceTimeValue(5)),
             int(OCASTATUS_NOT_IMPLEMENTED));
    COcaDeviceTimeManager::FreeInstance();
}

void TestOcaLocalNode::threadBodyStoppedFirst()
{
    COcaHandlerThreadStart body(5);
    body.StopRunning();
    auto done = std::async(std::launch::async, [&body] { body.OnThreadExecute(); });
    QVERIFY(done.wait_for(std::chrono::seconds(5)) == std::future_status::ready);

    COcaLogger logger;
    logger.LogInternal(10, "dropped"); // a sink that drops everything
}

void TestOcaLocalNode::delegatesPassTheSession()
{
    registerOcaLibMetaTypes();
    COcaConnectionEstablishedDelegate established;
    COcaConnectionLostDelegate lost;
    QElapsedTimer clock;
    clock.start();
    COcaKeepAliveReceivedDelegate alive(clock, 20);
    QSignalSpy establishedSpy(&established,
                              &COcaConnectionEstablishedDelegate::connectionEstablished);
    QSignalSpy lostSpy(&lost, &COcaConnectionLostDelegate::connectionLost);
    QSignalSpy aliveSpy(&alive, &COcaKeepAliveReceivedDelegate::sessionsAlive);

    // Called as the command handler does, on another thread.
    std::async(std::launch::async, [&] {
        static_cast<OcaCommandHandler::IConnectionEstablishedDelegate &>(established)
            .OnConnectionEstablished(2);
        static_cast<OcaCommandHandler::IConnectionLostDelegate &>(lost).OnConnectionLost(0xFFFF);
        static_cast<OcaCommandHandler::IKeepAliveReceivedDelegate &>(alive).OnKeepAliveReceived(7);
    }).wait();

    QCOMPARE(establishedSpy.size(), 1);
    QCOMPARE(establishedSpy.at(0).at(0).value<OcaLibSessionId>(), OcaLibSessionId(2));
    QCOMPARE(lostSpy.at(0).at(0).value<OcaLibSessionId>(), OcaLibSessionId(0xFFFF));
    QTRY_COMPARE(aliveSpy.size(), 1);
    QCOMPARE(aliveSpy.at(0).at(0).value<OcaSessionsHeard>().keys(),
             QList<OcaLibSessionId>({ 7 }));
}

// Keep-alives from the OCA thread come as one report a batch period, each session once with the
// time of its latest keep-alive; one after a report starts a batch of its own.
void TestOcaLocalNode::keepAlivesBatched()
{
    QElapsedTimer clock;
    clock.start();
    COcaKeepAliveReceivedDelegate delegate(clock, 50);
    QSignalSpy spy(&delegate, &COcaKeepAliveReceivedDelegate::sessionsAlive);
    qint64 lastOfFirst = -1;
    std::thread oca([&] {
        for (int round = 0; round < 100; ++round) {
            for (unsigned short s = 1; s <= 3; ++s) {
                if (round == 99 && s == 1) {
                    lastOfFirst = clock.elapsed();
                }
                delegate.OnKeepAliveReceived(s);
            }
        }
    });
    oca.join();
    QTRY_COMPARE(spy.size(), 1);
    const auto first = spy.takeFirst().at(0).value<OcaSessionsHeard>();
    QCOMPARE(first.size(), 3);
    QVERIFY(first.value(1) >= lastOfFirst);
    QVERIFY(first.value(3) <= clock.elapsed());

    std::thread later([&] { delegate.OnKeepAliveReceived(7); });
    later.join();
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(spy.first().at(0).value<OcaSessionsHeard>().keys(), QList<OcaLibSessionId>({ 7 }));
}

// The node as the library starts it, driven by the layer's own thread body, asked by an
// independent controller.
void TestOcaLocalNode::foreignControllerGetsNotImplemented()
{
    Aes70Node const aes70 = Aes70Node::Find();
    if (!aes70.skipReason.isEmpty()) {
        QSKIP(qPrintable(aes70.skipReason));
    }
    COcaLogger sink;
    Ocp1TestStack::Options options;
    options.runLoop = false;
    Ocp1TestStack stack(sink, options);
    QVERIFY(stack.started());
    COcaBuilder builder;
    QVERIFY(builder.BuildDeviceTimeManager());
    QVERIFY(builder.BuildFirmwareManager());

    // Connection callbacks reach the main thread queued, as in the library.
    registerOcaLibMetaTypes();
    COcaConnectionEstablishedDelegate established;
    COcaConnectionLostDelegate lost;
    QList<OcaLibSessionId> establishedSessions;
    QList<OcaLibSessionId> lostSessions;
    connect(
        &established, &COcaConnectionEstablishedDelegate::connectionEstablished, this,
        [&](OcaLibSessionId id) { establishedSessions.append(id); }, Qt::QueuedConnection);
    connect(
        &lost, &COcaConnectionLostDelegate::connectionLost, this,
        [&](OcaLibSessionId id) { lostSessions.append(id); }, Qt::QueuedConnection);
    QVERIFY(stack.controller().RegisterConnectionEstablishedEventHandler(&established));
    QVERIFY(stack.controller().RegisterConnectionLostEventHandler(&lost));

    COcaHandlerThreadStart body(5);
    std::thread loop([&body] { body.OnThreadExecute(); });
    auto const stopLoop = qScopeGuard([&] {
        body.StopRunning();
        loop.join();
        stack.controller().UnregisterConnectionEstablishedEventHandler(&established);
        stack.controller().UnregisterConnectionLostEventHandler(&lost);
        builder.DestroyFirmwareManager();
        builder.DestroyDeviceTimeManager();
    });

    QProcess client;
    client.start(aes70.node,
                 { QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) +
                       "/OcaLib/tests/node/local_node_managers.mjs",
                   aes70.modules, QString::number(stack.listenPort()) });
    QVERIFY2(client.waitForFinished(20000), "the controller did not finish in time");
    QByteArray const output = client.readAllStandardOutput();
    QVERIFY2(client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0,
             client.readAllStandardError().constData());
    QJsonObject const answers = QJsonDocument::fromJson(output).object();
    QCOMPARE(answers.value("getDeviceTime").toInt(-1), int(OCASTATUS_NOT_IMPLEMENTED));
    QCOMPARE(answers.value("startUpdateProcess").toInt(-1), int(OCASTATUS_NOT_IMPLEMENTED));

    // The controller's session, from its start to its loss.
    QTRY_COMPARE_WITH_TIMEOUT(lostSessions.size(), 1, 10000);
    QCOMPARE(establishedSessions.size(), 1);
    QVERIFY(establishedSessions.first() > 1);
    QCOMPARE(lostSessions.first(), establishedSessions.first());
}

QTEST_GUILESS_MAIN(TestOcaLocalNode)
#include "tst_ocalocalnode.moc"
