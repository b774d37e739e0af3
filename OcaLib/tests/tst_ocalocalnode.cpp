// The controller's own node: managers answering "not implemented", the OCA thread body and
// the connection delegates.

#include "COcaLocalNode.h"

#include <QtTest>

using namespace quorvel::RemLib::OcaLib;

class TestOcaLocalNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerOcaLibMetaTypes(); }
    void stopBeforeStart();
    void managerSingletons();
    void managersAnswerNotImplemented();
    void delegatesPassTheSession();
};

void TestOcaLocalNode::stopBeforeStart()
{
    COcaHandlerThreadStart body(5);
    body.StopRunning();
    body.OnThreadExecute(); // returns at once: no host interface or handler is driven
    QCOMPARE(body.rounds(), 0);
}

void TestOcaLocalNode::managerSingletons()
{
    COcaDeviceTimeManager *first = COcaDeviceTimeManager::GetInstance();
    QVERIFY(first != nullptr);
    QCOMPARE(COcaDeviceTimeManager::GetInstance(), first);
    COcaDeviceTimeManager::FreeInstance();
    QVERIFY(COcaDeviceTimeManager::m_pSingleton == nullptr);
    COcaDeviceTimeManager::FreeInstance(); // nothing to free
    QVERIFY(COcaDeviceTimeManager::GetInstance() != nullptr);
    COcaDeviceTimeManager::FreeInstance();

    COcaFirmwareManager *firmware = COcaFirmwareManager::GetInstance();
    QCOMPARE(COcaFirmwareManager::GetInstance(), firmware);
    COcaFirmwareManager::FreeInstance();
    QVERIFY(COcaFirmwareManager::m_pSingleton == nullptr);
}

void TestOcaLocalNode::managersAnswerNotImplemented()
{
    COcaDeviceTimeManager *clock = COcaDeviceTimeManager::GetInstance();
    std::uint64_t time = 77;
    QCOMPARE(int(clock->GetDeviceTime(time)), 8);
    QCOMPARE(time, std::uint64_t(77));
    QCOMPARE(int(clock->SetDeviceTime(1)), 8);
    COcaDeviceTimeManager::FreeInstance();

    COcaFirmwareManager *firmware = COcaFirmwareManager::GetInstance();
    OcaList<OcaVersion> versions;
    QCOMPARE(int(firmware->GetComponentVersions(versions)), 8);
    QCOMPARE(int(firmware->StartUpdateProcess()), 8);
    QCOMPARE(int(firmware->BeginActiveImageUpdate(OcaComponent(0))), 8);
    QCOMPARE(int(firmware->AddImageData(1, OcaBlob())), 8);
    QCOMPARE(int(firmware->VerifyImage(OcaBlob())), 8);
    QCOMPARE(int(firmware->EndActiveImageUpdate()), 8);
    QCOMPARE(int(firmware->EndUpdateProcess()), 8);
    COcaFirmwareManager::FreeInstance();
}

void TestOcaLocalNode::delegatesPassTheSession()
{
    COcaConnectionEstablishedDelegate established;
    COcaConnectionLostDelegate lost;
    COcaKeepAliveReceivedDelegate alive;
    QSignalSpy e(&established, &COcaConnectionEstablishedDelegate::connectionEstablished);
    QSignalSpy l(&lost, &COcaConnectionLostDelegate::connectionLost);
    QSignalSpy a(&alive, &COcaKeepAliveReceivedDelegate::connectionAlive);
    established.OnConnectionEstablished(0xFFFE);
    lost.OnConnectionLost(42);
    alive.OnKeepAliveReceived(7);
    QCOMPARE(e.at(0).at(0).value<OcaLibSessionId>(), OcaLibSessionId(0xFFFE));
    QCOMPARE(l.at(0).at(0).value<OcaLibSessionId>(), OcaLibSessionId(42));
    QCOMPARE(a.at(0).at(0).value<OcaLibSessionId>(), OcaLibSessionId(7));

    COcaLogger logger;
    logger.LogInternal(10, "dropped"); // nothing to see, nothing to crash
}

QTEST_MAIN(TestOcaLocalNode)
#include "tst_ocalocalnode.moc"
