// Notifications through Execute 3.1 of the device, firmware, device-time and
// audio-processing manager handlers and of the maker's agent handlers: which hook runs, with
// what, and what is refused and logged.

#include "CqvOcaAlarmLevelProxy.h"
#include "CqvOcaAmpPresetProxy.h"
#include "CqvOcaClearSettingsProxy.h"
#include "CqvOcaLoginLevelProxy.h"
#include "OcaAudioProcessingManagerProxy.h"
#include "OcaDeviceManagerProxy.h"
#include "OcaDeviceTimeManagerProxy.h"
#include "OcaFirmwareManagerProxy.h"
#include "Ocp1TestStack.h"
#include "ProxyNotificationCheck.h"
#include "RecordingLogSink.h"
#include "RecordingMakerAgentHandlers.h"
#include "RecordingProxyHandlers.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {
constexpr std::uint16_t Session = 7;
constexpr std::uint32_t Emitter = 0x1234;
using Bytes = std::vector<unsigned char>;
using N = ProxyNotificationBuilder;
const Bytes Context { 0xCA, 0xFE };

template<typename Base> class ManagerRecorder : public Base, public ProxyHookLog
{
public:
    explicit ManagerRecorder(std::uint32_t objectNumber)
        : Base(objectNumber, false, OcaString("Recorder"))
    { }
};

class DeviceRecorder : public ManagerRecorder<OcaDeviceManagerProxy::EventHandler>
{
public:
    using ManagerRecorder::ManagerRecorder;
    PROXY_RECORD_HOOK(OnDeviceNameChanged, OcaString const &)
    PROXY_RECORD_HOOK(OnDeviceRoleChanged, OcaString const &)
    PROXY_RECORD_HOOK(OnUserInventoryCodeChanged, OcaString const &)
    PROXY_RECORD_HOOK(OnEnabledChanged, bool)
    PROXY_RECORD_HOOK(OnStateChanged, OcaDeviceState)
    PROXY_RECORD_HOOK(OnResetCauseChanged, OcaResetCause)
    PROXY_RECORD_HOOK(OnMessageChanged, OcaString const &)
    PROXY_RECORD_HOOK(OnManagersChanged, OcaDeviceManagerProxyManagerDescriptorList const &)
};
class FirmwareRecorder : public ManagerRecorder<OcaFirmwareManagerProxy::EventHandler>
{
public:
    using ManagerRecorder::ManagerRecorder;
    PROXY_RECORD_HOOK(OnComponentVersionsChanged, OcaFirmwareManagerProxyVersionList const &)
};
class TimeRecorder : public ManagerRecorder<OcaDeviceTimeManagerProxy::EventHandler>
{
public:
    using ManagerRecorder::ManagerRecorder;
    PROXY_RECORD_HOOK(OnDeviceTimeChanged, std::uint64_t)
};
class HeadroomRecorder : public ManagerRecorder<OcaAudioProcessingManagerProxy::EventHandler>
{
public:
    using ManagerRecorder::ManagerRecorder;
    PROXY_RECORD_HOOK(OnHeadroomChanged, float)
};
using LoginRecorder = RecordingLoginLevelHandler;
using AlarmRecorder = RecordingAlarmLevelHandler;
template<typename Base> class ReservedRecorder : public RecordingAgentHooks<Base>
{
public:
    using RecordingAgentHooks<Base>::RecordingAgentHooks;
    void OnReservedPropertyChanged(std::uint16_t s, OcaBlob const &c, std::uint32_t e,
                                   OcaPropertyID const &, OcaPropertyChangeType t) override
    {
        this->RecordWire("OnReservedPropertyChanged", s, c, e, {}, static_cast<int>(t));
    }
};

std::unique_ptr<OcaEventHandler> make(QString const &kind)
{
    if (kind == "device") {
        return std::make_unique<DeviceRecorder>(9600);
    }
    if (kind == "firmware") {
        return std::make_unique<FirmwareRecorder>(9601);
    }
    if (kind == "time") {
        return std::make_unique<TimeRecorder>(9602);
    }
    if (kind == "headroom") {
        return std::make_unique<HeadroomRecorder>(9603);
    }
    if (kind == "login") {
        return std::make_unique<LoginRecorder>(9604);
    }
    if (kind == "alarm") {
        return std::make_unique<AlarmRecorder>(9605);
    }
    if (kind == "clear") {
        return std::make_unique<ReservedRecorder<CqvOcaClearSettingsProxy::EventHandler>>(9606);
    }
    return std::make_unique<ReservedRecorder<CqvOcaAmpPresetProxy::EventHandler>>(9607);
}
} // namespace

Q_DECLARE_METATYPE(Bytes)

class TestOcaManagerProxyHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void notifications_data();
    void notifications();

private:
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
};

void TestOcaManagerProxyHandlers::initTestCase()
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, options);
}

void TestOcaManagerProxyHandlers::cleanupTestCase()
{
    m_stack.reset();
}

// Rows: the handler kind, the notification, and the hook expected (empty: none, answer 6
// logged) with its value in wire form.
void TestOcaManagerProxyHandlers::notifications_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Bytes>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<Bytes>("value");

    auto row = [](char const *name, char const *kind, N notification, char const *hook,
                  Bytes value = {}) {
        notification.Context(Context).Emitter(Emitter);
        QTest::newRow(name) << QString(kind) << notification.Bytes() << int(notification.Count())
                            << QString(hook) << value;
    };
    auto refuse = [&](char const *name, char const *kind, N notification) {
        row(name, kind, notification, "");
    };
    const Bytes amp = ProxyWire(OcaString("Amp"));
    OcaList<OcaManagerDescriptor> managers;
    const unsigned short device[] = { 1, 3, 1 };
    managers.Add(OcaManagerDescriptor(1, OcaString("Device"), OcaClassID(3, device), 2));
    const Bytes emptyList { 0, 0 };

    row("DeviceName", "device", N::Property(3, 4, amp), "OnDeviceNameChanged", amp);
    row("DeviceRole", "device", N::Property(3, 6, amp), "OnDeviceRoleChanged", amp);
    row("UserInventoryCode", "device", N::Property(3, 7, amp), "OnUserInventoryCodeChanged", amp);
    row("Enabled 1", "device", N::Property(3, 8, { 1 }), "OnEnabledChanged", { 1 });
    row("Enabled byte 2 is true", "device", N::Property(3, 8, { 2 }), "OnEnabledChanged", { 1 });
    row("Enabled 0", "device", N::Property(3, 8, { 0 }), "OnEnabledChanged", { 0 });
    row("State 0x8020 unchanged", "device", N::Property(3, 9, { 0x80, 0x20 }), "OnStateChanged",
        { 0x80, 0x20 });
    row("ResetCause 3", "device", N::Property(3, 11, { 3 }), "OnResetCauseChanged", { 3 });
    refuse("ResetCause 4", "device", N::Property(3, 11, { 4 }));
    row("Message", "device", N::Property(3, 12, amp), "OnMessageChanged", amp);
    row("Managers empty", "device", N::Property(3, 13, emptyList), "OnManagersChanged", emptyList);
    row("Managers one", "device", N::Property(3, 13, ProxyWire(managers)), "OnManagersChanged",
        ProxyWire(managers));
    for (std::uint16_t index : { 0, 1, 2, 3, 5, 10, 14 }) {
        const std::string name = "device 3." + std::to_string(index);
        refuse(name.c_str(), "device", N::Property(3, index, amp));
    }
    refuse("DeviceName trailing byte", "device", N::Property(3, 4, amp).Trailing({ 0 }));
    refuse("DeviceName third parameter", "device", N::Property(3, 4, amp).ThirdParameter());
    refuse("DeviceName cut", "device", N::Property(3, 4, amp).Cut(1));
    refuse("device level 2", "device", N::Property(2, 1, amp));

    OcaList<OcaVersion> versions;
    versions.Add(OcaVersion(1, 2, 3, OCACOMPONENT_BOOT_LOADER));
    row("ComponentVersions empty", "firmware", N::Property(3, 1, emptyList),
        "OnComponentVersionsChanged", emptyList);
    row("ComponentVersions one", "firmware", N::Property(3, 1, ProxyWire(versions)),
        "OnComponentVersionsChanged", ProxyWire(versions));
    refuse("firmware 3.2", "firmware", N::Property(3, 2, emptyList));

    const Bytes time { 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF };
    row("DeviceTime", "time", N::Property(3, 1, time), "OnDeviceTimeChanged", time);
    refuse("DeviceTime 9 bytes", "time", N::Property(3, 1, time).Trailing({ 0 }));
    refuse("time 3.2", "time", N::Property(3, 2, time));
    const Bytes headroom { 0x40, 0x20, 0, 0 };
    row("Headroom", "headroom", N::Property(3, 1, headroom), "OnHeadroomChanged", headroom);
    refuse("Headroom 8 bytes", "headroom", N::Property(3, 1, time));
    refuse("headroom 3.2", "headroom", N::Property(3, 2, headroom));

    row("LoginLevel 3", "login", N::Property(3, 1, { 3 }), "OnLoginLevelChanged", { 3 });
    refuse("LoginLevel 8", "login", N::Property(3, 1, { 8 }));
    refuse("login 3.2", "login", N::Property(3, 2, { 1 }));
    row("login label", "login", N::Property(2, 1, amp), "OnLabelChanged", amp);
    row("AlarmLevel", "alarm", N::Property(3, 1, { 1 }), "OnAlarmLevelChanged", { 1 });
    refuse("alarm 3.2", "alarm", N::Property(3, 2, { 1 }));
    row("alarm label", "alarm", N::Property(2, 1, amp), "OnLabelChanged", amp);
    for (char const *kind : { "clear", "preset" }) {
        for (std::uint16_t index : { 0, 1, 2, 5, 32768 }) {
            const std::string name = std::string(kind) + " 3." + std::to_string(index);
            refuse(name.c_str(), kind, N::Property(3, index, { 1 }));
        }
        const std::string owner = std::string(kind) + " owner";
        row(owner.c_str(), kind, N::Property(2, 2, { 0, 0, 0, 9 }), "OnOwnerChanged",
            { 0, 0, 0, 9 });
    }
}

// The hook gets the session, the caller's context and the event's emitter; a refused
// notification calls nothing and logs 6.
void TestOcaManagerProxyHandlers::notifications()
{
    QFETCH(QString, kind);
    QFETCH(Bytes, bytes);
    QFETCH(int, count);
    QFETCH(QString, hook);
    QFETCH(Bytes, value);

    std::unique_ptr<OcaEventHandler> handler = make(kind);
    ProxyCheckNotification(*handler, m_sink, Session, static_cast<unsigned char>(count), bytes,
                           hook, Context, Emitter, value, 1);
}

QTEST_GUILESS_MAIN(TestOcaManagerProxyHandlers)
#include "tst_ocamanagerproxyhandlers.moc"
