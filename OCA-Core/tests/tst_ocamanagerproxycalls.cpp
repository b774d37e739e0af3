// What the device, firmware, device-time and audio-processing manager proxies and the maker's
// agent proxies put on the wire, and how they treat answers, against a scripted device.

#include "CqvOcaAlarmLevelProxy.h"
#include "CqvOcaAmpPresetProxy.h"
#include "CqvOcaClearSettingsProxy.h"
#include "CqvOcaLoginLevelProxy.h"
#include "OcaAudioProcessingManagerProxy.h"
#include "OcaDeviceManagerProxy.h"
#include "OcaDeviceTimeManagerProxy.h"
#include "OcaFirmwareManagerProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1NetworkAddress.h"
#include "Ocp1Wait.h"
#include "ProxyCallTable.h"
#include "ProxyLogLines.h"
#include "ProxyScriptedRig.h"
#include "ProxyTestWire.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
using Bytes = std::vector<unsigned char>;
using Delegate = OcaCommandHandlerController::IAsyncDelegate;
constexpr std::uint32_t Agent = 10002;

using Call = ProxyCall;

template<typename Forms, bool Fixed, typename... In> Call bind(std::uint32_t ono, In... in)
{
    return ProxyBindForms<Forms, Fixed>(ono, in...);
}

Bytes hex(char const *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return Bytes(bytes.begin(), bytes.end());
}

OcaBlobFixedLen<16> key()
{
    unsigned char bytes[16];
    for (unsigned char i = 0; i < 16; ++i) {
        bytes[i] = static_cast<unsigned char>(0xA0 + i);
    }
    return OcaBlobFixedLen<16>(bytes);
}

const OcaNetworkAddress NoAddress = Ocp1NetworkAddress(OcaString(""), 0);
const QString Unreadable = QStringLiteral("The response could not be unmarshaled");

} // namespace

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Call)

class TestOcaManagerProxyCalls : public QObject
{
    Q_OBJECT

private slots:
    void methodTable_data();
    void methodTable();
    void loginLevelMustFitAByte();
    void answers();
    void failedGettersKeepOutputs();
    void noNetwork();
    void resetKeyWiped();
    void imagePacketSizes();
    void blobFreedAfterBegin();
};

// Rows typed from the method tables: the call with sample inputs, then the ONo, method ID,
// parameter count and bytes the device must receive.
void TestOcaManagerProxyCalls::methodTable_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("ono");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<Bytes>("bytes");

    auto row = [](char const *name, Call call, std::uint32_t ono, int index, int count,
                  char const *bytes) {
        QTest::newRow(name) << call << int(ono) << index << count << hex(bytes);
    };
    using D = OcaDeviceManagerProxy;
    row("GetOcaVersion", bind<D::GetOcaVersionForms, true>(0), 1, 1, 0, "");
    row("GetModelGUID", bind<D::GetModelGUIDForms, true>(0), 1, 2, 0, "");
    row("GetSerialNumber", bind<D::GetSerialNumberForms, true>(0), 1, 3, 0, "");
    row("GetDeviceName", bind<D::GetDeviceNameForms, true>(0), 1, 4, 0, "");
    row("SetDeviceName", bind<D::SetDeviceNameForms, true>(0, OcaString("Amp")), 1, 5, 1,
        "0003416D70");
    row("GetModelDescription", bind<D::GetModelDescriptionForms, true>(0), 1, 6, 0, "");
    row("GetDeviceRole", bind<D::GetDeviceRoleForms, true>(0), 1, 7, 0, "");
    row("SetDeviceRole", bind<D::SetDeviceRoleForms, true>(0, OcaString("L")), 1, 8, 1, "00014C");
    row("GetUserInventoryCode", bind<D::GetUserInventoryCodeForms, true>(0), 1, 9, 0, "");
    Call inventory = bind<D::SetUserInventoryCodeForms, true>(0, OcaString("X1"));
    inventory.sync = [](std::uint16_t session) {
        return D::SetUserInventoryCode(session, OcaString("X1"));
    };
    row("SetUserInventoryCode", inventory, 1, 10, 1, "00025831");
    row("device GetEnabled", bind<D::GetEnabledForms, true>(0), 1, 11, 0, "");
    row("device SetEnabled", bind<D::SetEnabledForms, true>(0, false), 1, 12, 1, "00");
    row("device GetState", bind<D::GetStateForms, true>(0), 1, 13, 0, "");
    row("SetResetKey", bind<D::SetResetKeyForms, true>(0, key(), NoAddress), 1, 14, 2,
        "A0A1A2A3A4A5A6A7A8A9AAABACADAEAF 000400000000");
    row("GetResetCause", bind<D::GetResetCauseForms, true>(0), 1, 15, 0, "");
    row("ClearResetCause", bind<D::ClearResetCauseForms, true>(0), 1, 16, 0, "");
    row("GetMessage", bind<D::GetMessageForms, true>(0), 1, 17, 0, "");
    row("SetMessage", bind<D::SetMessageForms, true>(0, OcaString("Hi")), 1, 18, 1, "00024869");
    row("GetManagers", bind<D::GetManagersForms, true>(0), 1, 19, 0, "");

    using F = OcaFirmwareManagerProxy;
    const unsigned char two[] = { 1, 2 };
    row("GetComponentVersions", bind<F::GetComponentVersionsForms, true>(0), 3, 1, 0, "");
    row("StartUpdateProcess", bind<F::StartUpdateProcessForms, true>(0), 3, 2, 0, "");
    row("BeginActiveImageUpdate",
        bind<F::BeginActiveImageUpdateForms, true>(0, OCACOMPONENT_BOOT_LOADER), 3, 3, 1, "0000");
    row("AddImageData", bind<F::AddImageDataForms, true>(0, 0u, OcaBlob()), 3, 4, 2,
        "00000000 0000");
    row("AddImageData 2 bytes", bind<F::AddImageDataForms, true>(0, 9u, OcaBlob(2, two)), 3, 4, 2,
        "00000009 0002 0102");
    row("VerifyImage", bind<F::VerifyImageForms, true>(0, OcaBlob(2, two)), 3, 5, 1, "0002 0102");
    row("EndActiveImageUpdate", bind<F::EndActiveImageUpdateForms, true>(0), 3, 6, 0, "");
    row("BeginPassiveComponentUpdate",
        bind<F::BeginPassiveComponentUpdateForms, true>(0, static_cast<OcaComponent>(2), NoAddress,
                                                        OcaString("f")),
        3, 7, 3, "0002 000400000000 000166");
    row("EndUpdateProcess", bind<F::EndUpdateProcessForms, true>(0), 3, 8, 0, "");

    using T = OcaDeviceTimeManagerProxy;
    row("GetDeviceTime", bind<T::GetDeviceTimeForms, true>(0), 9, 1, 0, "");
    row("SetDeviceTime", bind<T::SetDeviceTimeForms, true>(0, std::uint64_t(0x0123456789ABCDEF)), 9,
        2, 1, "0123456789ABCDEF");
    using A = OcaAudioProcessingManagerProxy;
    row("GetHeadroom", bind<A::GetHeadroomForms, true>(0), 9, 1, 0, "");
    row("SetHeadroom", bind<A::SetHeadroomForms, true>(0, -3.0f), 9, 2, 1, "C0400000");

    using L = CqvOcaLoginLevelProxy;
    row("GetLoginLevel", bind<L::GetLoginLevelForms, false>(Agent), Agent, 1, 0, "");
    Call setLogin;
    setLogin.sync = [](std::uint16_t session) {
        return L::SetLoginLevel(session, Agent, QVOCALOGINLEVEL_SERVICE_CUSTOMER);
    };
    setLogin.begin = [](std::uint16_t session, std::uint32_t &handle, Delegate &delegate) {
        return L::BeginSetLoginLevel(session, Agent, QVOCALOGINLEVEL_SERVICE_CUSTOMER, handle,
                                     delegate, nullptr);
    };
    setLogin.end = [](std::uint16_t session, std::uint32_t handle) {
        return L::EndSetLoginLevel(session, handle);
    };
    row("SetLoginLevel", setLogin, Agent, 2, 1, "04");
    using Al = CqvOcaAlarmLevelProxy;
    row("GetAlarmLevel", bind<Al::GetAlarmLevelForms, false>(Agent), Agent, 1, 0, "");
    row("SetAlarmLevel", bind<Al::SetAlarmLevelForms, false>(Agent, true), Agent, 2, 1, "01");
    using P = CqvOcaAmpPresetProxy;
    const std::uint8_t five = 5, seven = 7;
    row("AmpPresetBackupAndLoad", bind<P::AmpPresetBackupAndLoadForms, false>(Agent, five, seven),
        Agent, 1, 2, "05 07");
    row("AmpPresetClear", bind<P::AmpPresetClearForms, false>(Agent, five), Agent, 2, 1, "05");
    row("AmpPresetLoad", bind<P::AmpPresetLoadForms, false>(Agent, five), Agent, 3, 1, "05");
    row("AmpPresetSave", bind<P::AmpPresetSaveForms, false>(Agent, seven), Agent, 4, 1, "07");
    row("AmpPresetReadCurrentNumber", bind<P::AmpPresetReadCurrentNumberForms, false>(Agent), Agent,
        5, 0, "");

    using C = CqvOcaClearSettingsProxy;
    const std::uint8_t u8_0 = 0, u8_1 = 1, u8_2 = 2;
    const std::uint16_t u16_0 = 0, u16_3 = 3;
    row("ClearAll", bind<C::ClearAllForms, false>(Agent), Agent, 1, 0, "");
    row("ClearChannelAll", bind<C::ClearChannelAllForms, false>(Agent, u8_2), Agent, 2, 1, "02");
    row("ClearEQ", bind<C::ClearEQForms, false>(Agent, u8_2, u16_0), Agent, 4, 2, "02 0000");
    row("ClearInputMonitoring", bind<C::ClearInputMonitoringForms, false>(Agent, u16_3), Agent, 8,
        1, "0003");
    row("ClearLoadMonitoring", bind<C::ClearLoadMonitoringForms, false>(Agent, u8_1), Agent, 16, 1,
        "01");
    row("ClearSettings", bind<C::ClearSettingsForms, false>(Agent), Agent, 32, 0, "");
    row("ClearLog", bind<C::ClearLogForms, false>(Agent), Agent, 64, 0, "");
    row("ClearPresets", bind<C::ClearPresetsForms, false>(Agent), Agent, 128, 0, "");
    row("ClearChannelSome", bind<C::ClearChannelSomeForms, false>(Agent, u8_1), Agent, 256, 1,
        "01");
    row("ClearEventLog", bind<C::ClearEventLogForms, false>(Agent), Agent, 512, 0, "");
    row("ClearDataLog", bind<C::ClearDataLogForms, false>(Agent), Agent, 1024, 0, "");
    row("ClearTarvex", bind<C::ClearTarvexForms, false>(Agent, u8_1, u8_0), Agent, 2048, 2,
        "01 00");
    row("ClearIdSettings", bind<C::ClearIdSettingsForms, false>(Agent), Agent, 4096, 0, "");
    row("ClearInputGains", bind<C::ClearInputGainsForms, false>(Agent, u16_0), Agent, 8192, 1,
        "0000");
    row("ClearFixed", bind<C::ClearFixedForms, false>(Agent), Agent, 32768, 0, "");
}

// The blocking form, then Begin and End: the same command each time at level 3.
void TestOcaManagerProxyCalls::methodTable()
{
    QFETCH(Call, call);
    QFETCH(int, ono);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(Bytes, bytes);
    ProxyCheckMethodRow(call, static_cast<std::uint32_t>(ono), 3, index, count, bytes);
}

// Above 255: 7 or false, a warning naming the value, nothing sent. 8 goes out unchanged.
void TestOcaManagerProxyCalls::loginLevelMustFitAByte()
{
    ProxyScriptedRig rig;
    const auto wide = static_cast<qvOcaLoginLevel>(0x107);
    std::size_t mark = rig.mark();
    QCOMPARE(CqvOcaLoginLevelProxy::SetLoginLevel(rig.session, Agent, wide),
             OCASTATUS_PARAMETER_OUT_OF_RANGE);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(!CqvOcaLoginLevelProxy::BeginSetLoginLevel(rig.session, Agent, wide, handle, callback,
                                                       nullptr));
    const auto lines = rig.linesSince(mark);
    QVERIFY2(ProxyLinesMatch(lines, { "Login level 263", "Login level 263" }),
             qPrintable(ProxyShowLines(lines)));
    QVERIFY(rig.device.Commands().empty());

    rig.device.Script(Agent, OcaMethodID(3, 2), ScriptedOcaDevice::Reply());
    QCOMPARE(
        CqvOcaLoginLevelProxy::SetLoginLevel(rig.session, Agent, static_cast<qvOcaLoginLevel>(255)),
        OCASTATUS_OK);
    QVERIFY(CqvOcaLoginLevelProxy::BeginSetLoginLevel(
        rig.session, Agent, static_cast<qvOcaLoginLevel>(8), handle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(CqvOcaLoginLevelProxy::EndSetLoginLevel(rig.session, handle), OCASTATUS_OK);
    const auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(2));
    QCOMPARE(commands[0].bytes, Bytes { 0xFF });
    QCOMPARE(commands[1].bytes, Bytes { 0x08 });
}

// Readings of answers: values in wire order, unreadable answers 6 with the caller's value kept.
void TestOcaManagerProxyCalls::answers()
{
    ProxyScriptedRig rig;
    auto script = [&](std::uint32_t ono, std::uint16_t index, Bytes countAndBytes) {
        ScriptedOcaDevice::Reply reply;
        reply.countAndBytes = std::move(countAndBytes);
        rig.device.Script(ono, OcaMethodID(3, index), reply);
    };

    script(Agent, 5, ProxyCounted(0, {}));
    QCOMPARE(CqvOcaAmpPresetProxy::AmpPresetReadCurrentNumber(rig.session, Agent), OCASTATUS_OK);
    script(Agent, 5, ProxyCounted(1, { 4 }));
    std::size_t mark = rig.mark();
    QCOMPARE(CqvOcaAmpPresetProxy::AmpPresetReadCurrentNumber(rig.session, Agent),
             OCASTATUS_PARAMETER_ERROR);
    QVERIFY(!rig.linesSince(mark).empty());
    QVERIFY(rig.linesSince(mark).back().find(Unreadable.toStdString()) != std::string::npos);

    script(Agent, 1, ProxyCounted(1, { 8 }));
    qvOcaLoginLevel level = QVOCALOGINLEVEL_DEVELOPER;
    QCOMPARE(CqvOcaLoginLevelProxy::GetLoginLevel(rig.session, Agent, level),
             OCASTATUS_PARAMETER_ERROR);
    QCOMPARE(level, QVOCALOGINLEVEL_DEVELOPER);
    script(Agent, 1, ProxyCounted(1, { 3 }));
    QCOMPARE(CqvOcaLoginLevelProxy::GetLoginLevel(rig.session, Agent, level), OCASTATUS_OK);
    QCOMPARE(int(level), 3);

    script(9, 1, ProxyCounted(1, hex("0123456789ABCDEF")));
    std::uint64_t time = 0;
    QCOMPARE(OcaDeviceTimeManagerProxy::GetDeviceTime(rig.session, time), OCASTATUS_OK);
    QCOMPARE(time, std::uint64_t(0x0123456789ABCDEF));

    script(3, 2, ProxyCounted(1, { 0 }));
    QCOMPARE(OcaFirmwareManagerProxy::StartUpdateProcess(rig.session), OCASTATUS_PARAMETER_ERROR);

    OcaList<OcaVersion> versions;
    versions.Add(OcaVersion(1, 2, 3, OCACOMPONENT_BOOT_LOADER));
    script(3, 1, ProxyCounted(1, ProxyWire(OcaList<OcaVersion>())));
    QCOMPARE(OcaFirmwareManagerProxy::GetComponentVersions(rig.session, versions), OCASTATUS_OK);
    QCOMPARE(versions.GetCount(), 0U);

    OcaList<OcaManagerDescriptor> managers;
    const unsigned short device[] = { 1, 3, 1 };
    const unsigned short subscriptions[] = { 1, 3, 4 };
    managers.Add(OcaManagerDescriptor(1, OcaString("Device"), OcaClassID(3, device), 2));
    managers.Add(
        OcaManagerDescriptor(4, OcaString("Subscriptions"), OcaClassID(3, subscriptions), 2));
    script(1, 19, ProxyCounted(1, ProxyWire(managers)));
    OcaList<OcaManagerDescriptor> got;
    got.Add(OcaManagerDescriptor());
    QCOMPARE(OcaDeviceManagerProxy::GetManagers(rig.session, got), OCASTATUS_OK);
    QCOMPARE(ProxyWire(got), ProxyWire(managers));
}

// A failed getter leaves the caller's value.
void TestOcaManagerProxyCalls::failedGettersKeepOutputs()
{
    ProxyScriptedRig rig;
    ScriptedOcaDevice::Reply locked;
    locked.status = OCASTATUS_LOCKED;
    rig.device.Script(1, OcaMethodID(3, 3), locked);
    rig.device.Script(3, OcaMethodID(3, 1), locked);
    rig.device.Script(9, OcaMethodID(3, 1), locked);

    OcaString serial("kept");
    QCOMPARE(OcaDeviceManagerProxy::GetSerialNumber(rig.session, serial), OCASTATUS_LOCKED);
    QCOMPARE(serial.GetText(), std::string("kept"));
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaDeviceManagerProxy::BeginGetSerialNumber(rig.session, handle, callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(OcaDeviceManagerProxy::EndGetSerialNumber(rig.session, handle, serial),
             OCASTATUS_LOCKED);
    QCOMPARE(serial.GetText(), std::string("kept"));

    OcaList<OcaVersion> versions;
    versions.Add(OcaVersion(1, 2, 3, OCACOMPONENT_BOOT_LOADER));
    QCOMPARE(OcaFirmwareManagerProxy::GetComponentVersions(rig.session, versions),
             OCASTATUS_LOCKED);
    QCOMPARE(versions.GetCount(), 1U);

    float headroom = 4.5f;
    QCOMPARE(OcaAudioProcessingManagerProxy::GetHeadroom(rig.session, headroom), OCASTATUS_LOCKED);
    QCOMPARE(headroom, 4.5f);
}

// A session without a network: 2, outputs kept, Begin false.
void TestOcaManagerProxyCalls::noNetwork()
{
    ProxyScriptedRig rig;
    bool alarm = true;
    QCOMPARE(CqvOcaAlarmLevelProxy::GetAlarmLevel(777, Agent, alarm), OCASTATUS_DEVICE_ERROR);
    QVERIFY(alarm);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(!OcaFirmwareManagerProxy::BeginStartUpdateProcess(777, handle, callback, nullptr));
    QVERIFY(rig.device.Commands().empty());
}

// After the blocking call and after Begin/End no buffer of the pool holds the key, and no log
// line shows it.
void TestOcaManagerProxyCalls::resetKeyWiped()
{
    BoundedProxyRig rig;
    QVERIFY(rig.attached);
    ScriptedOcaDevice::Reply refused;
    refused.status = OCASTATUS_INVALID_REQUEST;
    rig.device.Script(1, OcaMethodID(3, 14), refused);
    auto poolHoldsKey = [&] {
        return rig.poolHolds(key().GetData(), 16);
    };
    std::size_t mark = rig.mark();
    QCOMPARE(OcaDeviceManagerProxy::SetResetKey(rig.session, key(), NoAddress),
             OCASTATUS_INVALID_REQUEST);
    QVERIFY(!poolHoldsKey());
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaDeviceManagerProxy::BeginSetResetKey(rig.session, key(), NoAddress, handle, callback,
                                                    nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QVERIFY(!poolHoldsKey());
    QCOMPARE(OcaDeviceManagerProxy::EndSetResetKey(rig.session, handle), OCASTATUS_INVALID_REQUEST);
    QVERIFY(!poolHoldsKey());
    QCOMPARE(key().ToString().GetText(), std::string("size: 16"));
    for (auto const &line : rig.linesSince(mark)) {
        QVERIFY(line.find("A0A1A2") == std::string::npos &&
                line.find("a0a1a2") == std::string::npos);
    }
}

// A packet of the buffer's capacity minus 6 (id and blob length) is sent; one byte more is
// refused before anything is sent.
void TestOcaManagerProxyCalls::imagePacketSizes()
{
    ProxyScriptedRig rig;
    rig.device.Script(3, OcaMethodID(3, 4), ScriptedOcaDevice::Reply());
    const unsigned int capacity = rig.device.GetMessageParameterPool()->GetBufferSize();
    std::vector<unsigned char> data(capacity - 5, 0x5A);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(OcaFirmwareManagerProxy::BeginAddImageData(
        rig.session, 1, OcaBlob(static_cast<unsigned short>(capacity - 6), data.data()), handle,
        callback, nullptr));
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(OcaFirmwareManagerProxy::EndAddImageData(rig.session, handle), OCASTATUS_OK);
    QCOMPARE(rig.device.Commands().size(), std::size_t(1));
    QCOMPARE(rig.device.Commands()[0].bytes.size(), std::size_t(capacity));

    const std::size_t mark = rig.mark();
    std::uint32_t kept = 55;
    QVERIFY(!OcaFirmwareManagerProxy::BeginAddImageData(
        rig.session, 2, OcaBlob(static_cast<unsigned short>(capacity - 5), data.data()), kept,
        callback, nullptr));
    QCOMPARE(kept, 55U);
    const auto lines = rig.linesSince(mark);
    QVERIFY2(ProxyLinesMatch(lines,
                             { QString("Marshaled parameters (size %1) do not fit in internal "
                                       "buffer (size %2)")
                                   .arg(capacity + 1)
                                   .arg(capacity),
                               "The parameters could not be written to the parameter buffer" }),
             qPrintable(ProxyShowLines(lines)));
    QCOMPARE(rig.device.Commands().size(), std::size_t(1));
}

// The caller may free its blob as soon as Begin returns.
void TestOcaManagerProxyCalls::blobFreedAfterBegin()
{
    ProxyScriptedRig rig;
    rig.device.Script(3, OcaMethodID(3, 4), ScriptedOcaDevice::Reply());
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    {
        std::vector<unsigned char> bytes(300, 0x33);
        auto blob =
            std::make_unique<OcaBlob>(static_cast<unsigned short>(bytes.size()), bytes.data());
        QVERIFY(OcaFirmwareManagerProxy::BeginAddImageData(rig.session, 0, *blob, handle, callback,
                                                           nullptr));
        blob.reset();
        bytes.assign(bytes.size(), 0);
    }
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(OcaFirmwareManagerProxy::EndAddImageData(rig.session, handle), OCASTATUS_OK);
    const auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(1));
    QCOMPARE(Bytes(commands[0].bytes.begin() + 6, commands[0].bytes.end()), Bytes(300, 0x33));
}

QTEST_GUILESS_MAIN(TestOcaManagerProxyCalls)
#include "tst_ocamanagerproxycalls.moc"
