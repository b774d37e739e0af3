// The device-manager proxy against oca-test-device --populate on loopback, and the forms the
// device layer calls, with their exact signatures.

#include "CqvOcaAlarmLevelProxy.h"
#include "CqvOcaAmpPresetProxy.h"
#include "CqvOcaClearSettingsProxy.h"
#include "CqvOcaLoginLevelProxy.h"
#include "OcaDeviceManagerProxy.h"
#include "OcaDeviceTimeManagerProxy.h"
#include "OcaFirmwareManagerProxy.h"
#include "OcaSecurityManagerProxy.h"
#include "Ocp1NetworkAddress.h"
#include "ProcessMemory.h"
#include "ProxyLoopbackRig.h"

#include <QRandomGenerator>
#include <QUuid>
#include <QtTest>

#include <array>
#include <memory>

namespace {
using Delegate = OcaCommandHandlerController::IAsyncDelegate;
using U16 = unsigned short;
using U32 = unsigned int;
using BeginNone = bool (*)(U16, U32 &, Delegate &, void *);
using AgentBeginNone = bool (*)(U16, U32, U32 &, Delegate &, void *);
using AgentBeginByte = bool (*)(U16, U32, std::uint8_t, U32 &, Delegate &, void *);
using AgentBeginWord = bool (*)(U16, U32, std::uint16_t, U32 &, Delegate &, void *);
using EndNone = OcaStatus (*)(U16, U32);
} // namespace

class TestOcaManagerProxyLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void deviceManager();
    void deviceLayerForms();
    void keysLeaveNoCopy();

private:
    ProxyLoopbackRig m_rig;
    std::uint16_t m_session = 0;
};

void TestOcaManagerProxyLoopback::initTestCase()
{
    const QString missing = ProxyLoopbackRig::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    QVERIFY2(m_rig.start(), m_rig.deviceLog().constData());
    m_session = m_rig.session();
}

void TestOcaManagerProxyLoopback::cleanupTestCase()
{
    QVERIFY2(m_rig.stop(), m_rig.deviceLog().constData());
}

// Serial number and name through Begin/End, a new name read back, the managers in the
// device's order, and the reset key refused from a remote session.
void TestOcaManagerProxyLoopback::deviceManager()
{
    using D = OcaDeviceManagerProxy;
    ProxyCallbackCounter callback;
    std::uint32_t handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
        return D::BeginGetSerialNumber(m_session, h, callback, nullptr);
    });
    QVERIFY(handle != 0);
    OcaString serial("unset");
    QCOMPARE(D::EndGetSerialNumber(m_session, handle, serial), OCASTATUS_OK);
    OcaString blocking;
    QCOMPARE(D::GetSerialNumber(m_session, blocking), OCASTATUS_OK);
    QCOMPARE(blocking.GetText(), serial.GetText());

    handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
        return D::BeginSetDeviceName(m_session, OcaString("Loopback amp"), h, callback, nullptr);
    });
    QVERIFY(handle != 0);
    QCOMPARE(D::EndSetDeviceName(m_session, handle), OCASTATUS_OK);
    handle = ProxyAnswered(callback, [&](std::uint32_t &h) {
        return D::BeginGetDeviceName(m_session, h, callback, nullptr);
    });
    OcaString name;
    QCOMPARE(D::EndGetDeviceName(m_session, handle, name), OCASTATUS_OK);
    QCOMPARE(name.GetText(), std::string("Loopback amp"));

    OcaList<OcaManagerDescriptor> managers;
    QCOMPARE(D::GetManagers(m_session, managers), OCASTATUS_OK);
    QVERIFY(managers.GetCount() >= 2);
    QCOMPARE(managers.GetItem(0).GetObjectNumber(), 1U);
    bool subscriptions = false;
    for (unsigned int i = 0; i < managers.GetCount(); ++i) {
        subscriptions = subscriptions || managers.GetItem(i).GetObjectNumber() == 4;
    }
    QVERIFY(subscriptions);

    unsigned char key[16] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 };
    QCOMPARE(D::SetResetKey(m_session, OcaBlobFixedLen<16>(key),
                            Ocp1NetworkAddress(OcaString(""), 0)),
             OCASTATUS_INVALID_REQUEST);
}

// Every form the device layer calls, taken as a pointer of its exact type and called once on
// a session without a network: Begin false, End 2.
void TestOcaManagerProxyLoopback::deviceLayerForms()
{
    ProxyCallbackCounter callback;
    U32 handle = 0;
    const U16 none = 777;
    const U32 ono = 10000;
    OcaString text;

    bool (*beginGetString)(U16, U32 &, Delegate &, void *) = OcaDeviceManagerProxy::BeginGetDeviceName;
    OcaStatus (*endGetString)(U16, U32, OcaString &) = OcaDeviceManagerProxy::EndGetDeviceName;
    QVERIFY(!beginGetString(none, handle, callback, nullptr));
    QCOMPARE(endGetString(none, handle, text), OCASTATUS_DEVICE_ERROR);
    beginGetString = OcaDeviceManagerProxy::BeginGetSerialNumber;
    endGetString = OcaDeviceManagerProxy::EndGetSerialNumber;
    QVERIFY(!beginGetString(none, handle, callback, nullptr));
    QCOMPARE(endGetString(none, handle, text), OCASTATUS_DEVICE_ERROR);
    bool (*beginSetName)(U16, OcaString const &, U32 &, Delegate &, void *) =
        OcaDeviceManagerProxy::BeginSetDeviceName;
    QVERIFY(!beginSetName(none, text, handle, callback, nullptr));
    EndNone end = OcaDeviceManagerProxy::EndSetDeviceName;
    QCOMPARE(end(none, handle), OCASTATUS_DEVICE_ERROR);

    std::uint64_t time = 0;
    BeginNone begin = OcaDeviceTimeManagerProxy::BeginGetDeviceTime;
    OcaStatus (*endGetTime)(U16, U32, std::uint64_t &) = OcaDeviceTimeManagerProxy::EndGetDeviceTime;
    QVERIFY(!begin(none, handle, callback, nullptr));
    QCOMPARE(endGetTime(none, handle, time), OCASTATUS_DEVICE_ERROR);
    bool (*beginSetTime)(U16, std::uint64_t, U32 &, Delegate &, void *) =
        OcaDeviceTimeManagerProxy::BeginSetDeviceTime;
    QVERIFY(!beginSetTime(none, time, handle, callback, nullptr));
    end = OcaDeviceTimeManagerProxy::EndSetDeviceTime;
    QCOMPARE(end(none, handle), OCASTATUS_DEVICE_ERROR);

    for (auto forms : { std::make_pair<BeginNone, EndNone>(
                            OcaFirmwareManagerProxy::BeginStartUpdateProcess,
                            OcaFirmwareManagerProxy::EndStartUpdateProcess),
                        std::make_pair<BeginNone, EndNone>(
                            OcaFirmwareManagerProxy::BeginEndUpdateProcess,
                            OcaFirmwareManagerProxy::EndEndUpdateProcess) }) {
        QVERIFY(!forms.first(none, handle, callback, nullptr));
        QCOMPARE(forms.second(none, handle), OCASTATUS_DEVICE_ERROR);
    }
    bool (*beginAdd)(U16, U32, OcaBlob const &, U32 &, Delegate &, void *) =
        OcaFirmwareManagerProxy::BeginAddImageData;
    QVERIFY(!beginAdd(none, 0, OcaBlob(), handle, callback, nullptr));
    end = OcaFirmwareManagerProxy::EndAddImageData;
    QCOMPARE(end(none, handle), OCASTATUS_DEVICE_ERROR);

    bool flag = false;
    AgentBeginNone agentBegin = CqvOcaAlarmLevelProxy::BeginGetAlarmLevel;
    OcaStatus (*endGetBool)(U16, U32, bool &) = CqvOcaAlarmLevelProxy::EndGetAlarmLevel;
    QVERIFY(!agentBegin(none, ono, handle, callback, nullptr));
    QCOMPARE(endGetBool(none, handle, flag), OCASTATUS_DEVICE_ERROR);
    bool (*beginSetBool)(U16, U32, bool, U32 &, Delegate &, void *) =
        CqvOcaAlarmLevelProxy::BeginSetAlarmLevel;
    QVERIFY(!beginSetBool(none, ono, true, handle, callback, nullptr));
    end = CqvOcaAlarmLevelProxy::EndSetAlarmLevel;
    QCOMPARE(end(none, handle), OCASTATUS_DEVICE_ERROR);

    qvOcaLoginLevel level = QVOCALOGINLEVEL_STANDARD;
    agentBegin = CqvOcaLoginLevelProxy::BeginGetLoginLevel;
    OcaStatus (*endGetLevel)(U16, U32, qvOcaLoginLevel &) = CqvOcaLoginLevelProxy::EndGetLoginLevel;
    QVERIFY(!agentBegin(none, ono, handle, callback, nullptr));
    QCOMPARE(endGetLevel(none, handle, level), OCASTATUS_DEVICE_ERROR);
    bool (*beginSetLevel)(U16, U32, qvOcaLoginLevel, U32 &, Delegate &, void *) =
        CqvOcaLoginLevelProxy::BeginSetLoginLevel;
    QVERIFY(!beginSetLevel(none, ono, level, handle, callback, nullptr));
    end = CqvOcaLoginLevelProxy::EndSetLoginLevel;
    QCOMPARE(end(none, handle), OCASTATUS_DEVICE_ERROR);

    using P = CqvOcaAmpPresetProxy;
    for (auto forms : { std::make_pair<AgentBeginByte, EndNone>(P::BeginAmpPresetClear,
                                                                P::EndAmpPresetClear),
                        std::make_pair<AgentBeginByte, EndNone>(P::BeginAmpPresetLoad,
                                                                P::EndAmpPresetLoad),
                        std::make_pair<AgentBeginByte, EndNone>(P::BeginAmpPresetSave,
                                                                P::EndAmpPresetSave) }) {
        QVERIFY(!forms.first(none, ono, 1, handle, callback, nullptr));
        QCOMPARE(forms.second(none, handle), OCASTATUS_DEVICE_ERROR);
    }
    bool (*beginTwoBytes)(U16, U32, std::uint8_t, std::uint8_t, U32 &, Delegate &, void *) =
        P::BeginAmpPresetBackupAndLoad;
    QVERIFY(!beginTwoBytes(none, ono, 5, 7, handle, callback, nullptr));
    QCOMPARE(EndNone(P::EndAmpPresetBackupAndLoad)(none, handle), OCASTATUS_DEVICE_ERROR);
    QVERIFY(!AgentBeginNone(P::BeginAmpPresetReadCurrentNumber)(none, ono, handle, callback,
                                                                 nullptr));
    QCOMPARE(EndNone(P::EndAmpPresetReadCurrentNumber)(none, handle), OCASTATUS_DEVICE_ERROR);

    using C = CqvOcaClearSettingsProxy;
    for (auto forms : { std::make_pair<AgentBeginByte, EndNone>(C::BeginClearChannelAll,
                                                                C::EndClearChannelAll),
                        std::make_pair<AgentBeginByte, EndNone>(C::BeginClearChannelSome,
                                                                C::EndClearChannelSome),
                        std::make_pair<AgentBeginByte, EndNone>(C::BeginClearLoadMonitoring,
                                                                C::EndClearLoadMonitoring) }) {
        QVERIFY(!forms.first(none, ono, 1, handle, callback, nullptr));
        QCOMPARE(forms.second(none, handle), OCASTATUS_DEVICE_ERROR);
    }
    for (auto forms : { std::make_pair<AgentBeginWord, EndNone>(C::BeginClearInputMonitoring,
                                                                C::EndClearInputMonitoring),
                        std::make_pair<AgentBeginWord, EndNone>(C::BeginClearInputGains,
                                                                C::EndClearInputGains) }) {
        QVERIFY(!forms.first(none, ono, 0, handle, callback, nullptr));
        QCOMPARE(forms.second(none, handle), OCASTATUS_DEVICE_ERROR);
    }
    for (auto forms : { std::make_pair<AgentBeginNone, EndNone>(C::BeginClearEventLog,
                                                                C::EndClearEventLog),
                        std::make_pair<AgentBeginNone, EndNone>(C::BeginClearLog, C::EndClearLog),
                        std::make_pair<AgentBeginNone, EndNone>(C::BeginClearPresets,
                                                                C::EndClearPresets),
                        std::make_pair<AgentBeginNone, EndNone>(C::BeginClearSettings,
                                                                C::EndClearSettings),
                        std::make_pair<AgentBeginNone, EndNone>(C::BeginClearAll, C::EndClearAll),
                        std::make_pair<AgentBeginNone, EndNone>(C::BeginClearDataLog,
                                                                C::EndClearDataLog),
                        std::make_pair<AgentBeginNone, EndNone>(C::BeginClearFixed,
                                                                C::EndClearFixed),
                        std::make_pair<AgentBeginNone, EndNone>(C::BeginClearIdSettings,
                                                                C::EndClearIdSettings) }) {
        QVERIFY(!forms.first(none, ono, handle, callback, nullptr));
        QCOMPARE(forms.second(none, handle), OCASTATUS_DEVICE_ERROR);
    }
    bool (*beginEQ)(U16, U32, std::uint8_t, std::uint16_t, U32 &, Delegate &, void *) =
        C::BeginClearEQ;
    QVERIFY(!beginEQ(none, ono, 2, 0, handle, callback, nullptr));
    QCOMPARE(EndNone(C::EndClearEQ)(none, handle), OCASTATUS_DEVICE_ERROR);
    beginTwoBytes = C::BeginClearTarvex;
    QVERIFY(!beginTwoBytes(none, ono, 1, 0, handle, callback, nullptr));
    QCOMPARE(EndNone(C::EndClearTarvex)(none, handle), OCASTATUS_DEVICE_ERROR);
    QVERIFY(callback.calls.load() == 0);
}

// Pre-shared keys sent over TCP leave no copy in the device's memory once the device has
// answered (9: the session is not secure), nor after their session has closed. The device's
// new name, sent the same way and kept, is found: the scan reaches where such bytes live.
void TestOcaManagerProxyLoopback::keysLeaveNoCopy()
{
    using S = OcaSecurityManagerProxy;
    const qint64 device = m_rig.devicePid();
    QVERIFY(device > 0);
    std::array<quint32, 8> random {};
    QRandomGenerator::global()->fillRange(random.data(), random.size());
    const auto *bytes = reinterpret_cast<const unsigned char *>(random.data());
    const OcaBlob added(16, bytes);
    const OcaBlob changed(16, bytes + 16);
    const QByteArray keys[] = { QByteArray(reinterpret_cast<const char *>(bytes), 16),
                                QByteArray(reinterpret_cast<const char *>(bytes + 16), 16) };
    const std::string name =
        "Scanned " + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    const auto copies = [device](const QByteArray &pattern) {
        const ProcessMemory::Scan scan = ProcessMemory::count(device, pattern);
        return scan.failure.isEmpty() && scan.bytesRead > 0 ? scan.copies : -1;
    };

    const std::uint16_t session = m_rig.connect();
    QVERIFY(session > 1);
    QCOMPARE(OcaDeviceManagerProxy::SetDeviceName(session, OcaString(name)), OCASTATUS_OK);
    QCOMPARE(S::AddPreSharedKey(session, OcaString("scan"), added), OCASTATUS_INVALID_REQUEST);
    QCOMPARE(S::ChangePreSharedKey(session, OcaString("scan"), changed),
             OCASTATUS_INVALID_REQUEST);
    const ProcessMemory::Scan scan = ProcessMemory::count(device, keys[0]);
    QVERIFY2(scan.failure.isEmpty(), qPrintable(scan.failure));
    QVERIFY(copies(QByteArray::fromStdString(name)) >= 1);
    QCOMPARE(copies(keys[0]), 0);
    QCOMPARE(copies(keys[1]), 0);

    QVERIFY(m_rig.disconnect(session));
    // The device has dealt with the close once it answers on the other session.
    QVERIFY(Ocp1WaitFor([&] {
        OcaString read;
        return OcaDeviceManagerProxy::GetDeviceName(m_session, read) == OCASTATUS_OK &&
            read.GetText() == name && !m_rig.sessionOpen(session);
    }));
    QCOMPARE(copies(keys[0]), 0);
    QCOMPARE(copies(keys[1]), 0);
}

QTEST_GUILESS_MAIN(TestOcaManagerProxyLoopback)
#include "tst_ocamanagerproxyloopback.moc"
