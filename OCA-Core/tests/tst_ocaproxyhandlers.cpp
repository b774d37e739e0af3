#include "OcaBlock.h"
#include "OcaLibraryProxy.h"
#include "Ocp1NetworkProxy.h"
#include "Ocp1Reader.h"
#include "Ocp1TestStack.h"
#include "Ocp1Writer.h"
#include "ProxyTestWire.h"
#include "RecordingLogSink.h"
#include "RecordingProxyHandlers.h"

#include <QtTest>

#include <memory>
#include <thread>
#include <typeinfo>

namespace {
constexpr std::uint16_t Session = 7;
constexpr std::uint32_t Emitter = 0x1234;

std::vector<unsigned char> propertyBytes(std::uint16_t level, std::uint16_t index,
                                    std::vector<unsigned char> const &value, unsigned char change,
                                    bool trailing = false)
{
    auto bytes = ProxyWire(level, index);
    bytes.insert(bytes.end(), value.begin(), value.end());
    bytes.push_back(change);
    if (trailing) {
        bytes.push_back(0xEE);
    }
    return bytes;
}

struct Stack
{
    static Ocp1TestStack::Options options()
    {
        Ocp1TestStack::Options options;
        options.runLoop = false;
        options.createNetwork = false;
        return options;
    }
    Stack()
        : stack(sink, options())
    { }
    RecordingLogSink sink;
    Ocp1TestStack stack;
};

std::unique_ptr<OcaEventHandler> makeHandler(QString const &kind)
{
    if (kind == "agent") {
        return std::make_unique<RecordingAgentHandler>(9600);
    }
    if (kind == "network") {
        return std::make_unique<RecordingNetworkHandler>(9601);
    }
    if (kind == "dante") {
        return std::make_unique<RecordingDanteHandler>(9602);
    }
    if (kind == "grouper") {
        return std::make_unique<RecordingGrouperHandler>(9603);
    }
    return std::make_unique<RecordingMediaClockHandler>(9604);
}

ProxyHookLog &hooksOf(OcaEventHandler &handler)
{
    return dynamic_cast<ProxyHookLog &>(handler);
}

OcaNetworkDanteFlow flow(unsigned short id, std::vector<unsigned int> ports)
{
    OcaList<unsigned int> list;
    for (unsigned int port : ports) {
        list.Add(port);
    }
    return OcaNetworkDanteFlow(id, list);
}
} // namespace

Q_DECLARE_METATYPE(std::vector<unsigned char>)

class TestOcaProxyHandlers : public QObject
{
    Q_OBJECT

private slots:
    void notifications_data();
    void notifications();
    void eventIDsAreShared();
    void methodTable();
};

void TestOcaProxyHandlers::notifications_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<std::vector<unsigned char>>("context");
    QTest::addColumn<std::vector<unsigned char>>("bytes"); // after the context blob
    QTest::addColumn<QString>("hook");                     // empty: none called
    QTest::addColumn<std::vector<unsigned char>>("value");
    QTest::addColumn<int>("warning");                      // -1: none

    const std::vector<unsigned char> ctx { 1, 2, 3 };
    const auto label = ProxyWire(OcaString("Lbl"));
    auto pc = [](std::uint16_t level, std::uint16_t index, std::vector<unsigned char> const &v,
                 unsigned char change = 1, bool trailing = false) {
        auto bytes = ProxyWire(Emitter, std::uint16_t(1), std::uint16_t(1));
        auto rest = propertyBytes(level, index, v, change, trailing);
        bytes.insert(bytes.end(), rest.begin(), rest.end());
        return bytes;
    };
    auto row = [](char const *name) { return &QTest::newRow(name); };
    auto add = [&](char const *name, QString kind, std::vector<unsigned char> context,
                   std::vector<unsigned char> bytes, QString hook,
                   std::vector<unsigned char> value, int warning) {
        *row(name) << kind << context << bytes << hook << value << warning;
    };
    auto event = [](std::uint16_t level, std::uint16_t index, std::vector<unsigned char> tail) {
        auto bytes = ProxyWire(Emitter, level, index);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        return bytes;
    };

    add("event 1.2", "agent", ctx, event(1, 2, {}), "", {}, 6);
    add("event 3.1 without own OnEvent", "network", ctx, event(3, 1, {}), "", {}, 2);
    add("level-1 property", "dante", ctx, pc(1, 1, label), "", {}, 6);
    add("byte after change type", "agent", ctx, pc(2, 1, label, 1, true), "", {}, 6);
    add("empty context", "agent", {}, pc(2, 1, label), "OnLabelChanged", label, -1);
    add("context of 300 bytes", "agent", std::vector<unsigned char>(300, 0xAB), pc(2, 1, label),
        "OnLabelChanged", label, -1);
    add("agent 2.3", "agent", ctx, pc(2, 3, ProxyWire(1u)), "", {}, 6);
    add("agent owner", "agent", ctx, pc(2, 2, ProxyWire(77u), 1), "OnOwnerChanged",
        ProxyWire(77u), -1);
    add("network label", "network", ctx, pc(2, 1, label), "OnLabelChanged", label, -1);
    add("clock label", "clock", ctx, pc(2, 1, label), "OnLabelChanged", label, -1);
    add("dante label", "dante", ctx, pc(2, 1, label), "OnLabelChanged", label, -1);
    const auto statistics = ProxyWire(7u, 9u);
    add("statistics tx then rx", "network", ctx, pc(3, 8, statistics), "OnStatisticsChanged",
        ProxyWire(OcaNetworkStatistics(7, 9)), -1);
    add("empty media ports", "network", ctx, pc(3, 7, ProxyWire(std::uint16_t(0)), 4),
        "OnMediaPortsChanged", ProxyWire(std::uint16_t(0)), -1);
    for (int index : { 1, 3, 4, 5 }) {
        QTest::addRow("network 3.%d refused", index)
            << QString("network") << ctx << pc(3, index, ProxyWire(std::uint8_t(1))) << QString()
            << std::vector<unsigned char>() << 6;
    }
    // Two flows sent in descending order arrive in ascending order.
    auto flows = ProxyWire(std::uint16_t(2), std::uint16_t(9), flow(9, { 4200 }), std::uint16_t(3),
                           flow(3, {}));
    OcaNetworkDanteProxy::FlowMap expectedFlows;
    expectedFlows.Add(OcaMapItem<unsigned short, OcaNetworkDanteFlow>(3, flow(3, {})));
    expectedFlows.Add(OcaMapItem<unsigned short, OcaNetworkDanteFlow>(9, flow(9, { 4200 })));
    add("dante flows", "dante", ctx, pc(4, 1, flows, 5), "OnFlowsChanged",
        ProxyWire(expectedFlows), -1);
    add("dante encoding 9", "dante", ctx, pc(4, 4, { 9 }), "OnEncodingChanged", { 9 }, -1);
    add("dante 4.5", "dante", ctx, pc(4, 5, { 1 }), "", {}, 6);
    add("dante media ports", "dante", ctx, pc(3, 7, ProxyWire(std::uint16_t(1), 4200u)),
        "OnMediaPortsChanged", ProxyWire(std::uint16_t(1), 4200u), -1);
    add("grouper empty groups", "grouper", ctx, pc(3, 2, ProxyWire(std::uint16_t(0))),
        "OnGroupsChanged", ProxyWire(std::uint16_t(0)), -1);
    add("grouper 3.1", "grouper", ctx, pc(3, 1, { 1 }), "", {}, 6);
    add("grouper 3.5", "grouper", ctx, pc(3, 5, { 1 }), "", {}, 6);
    add("grouper 3.4 trailing", "grouper", ctx, pc(3, 4, ProxyWire(std::uint16_t(0)), 1, true), "",
        {}, 6);
    add("grouper label", "grouper", ctx, pc(2, 1, label), "OnLabelChanged", label, -1);
    add("status change", "grouper", ctx,
        event(3, 1, ProxyWire(std::uint16_t(2), std::uint16_t(5), std::uint8_t(6))),
        "OnStatusChange", ProxyWire(std::uint16_t(2), std::uint16_t(5)), -1);
    add("status change trailing", "grouper", ctx,
        event(3, 1, ProxyWire(std::uint16_t(2), std::uint16_t(5), std::uint8_t(6), 0xFFFFu)),
        "OnStatusChange", ProxyWire(std::uint16_t(2), std::uint16_t(5)), -1);
    for (int change : { 0, 8 }) {
        QTest::addRow("status change type %d", change)
            << QString("grouper") << ctx
            << event(3, 1,
                     ProxyWire(std::uint16_t(2), std::uint16_t(5), std::uint8_t(change)))
            << QString() << std::vector<unsigned char>() << 6;
    }
    add("grouper event 3.2", "grouper", ctx, event(3, 2, {}), "", {}, 6);
    add("grouper level-2 event", "grouper", ctx, event(2, 1, {}), "", {}, 2);
    add("clock rates supported", "clock", ctx, pc(3, 3, ProxyWire(std::uint16_t(0))), "", {}, 6);
    const auto rate = ProxyWire(OcaMediaClockRate(48000.0f, 1.0f, 2.0f, 3.0f));
    add("clock current rate", "clock", ctx, pc(3, 4, rate), "OnCurrentRateChanged", rate, -1);
    add("clock lock state 5", "clock", ctx, pc(3, 5, { 5 }), "", {}, 6);
    add("clock lock state 4", "clock", ctx, pc(3, 5, { 4 }), "OnLockStateChanged", { 4 }, -1);
}

// Each notification goes through Execute of the handler, as the stack delivers it.
void TestOcaProxyHandlers::notifications()
{
    QFETCH(QString, kind);
    QFETCH(std::vector<unsigned char>, context);
    QFETCH(std::vector<unsigned char>, bytes);
    QFETCH(QString, hook);
    QFETCH(std::vector<unsigned char>, value);
    QFETCH(int, warning);

    Stack stack;
    auto handler = makeHandler(kind);
    OcaBlob blob(static_cast<unsigned short>(context.size()), context.data());
    auto wire = ProxyWire(blob);
    wire.insert(wire.end(), bytes.begin(), bytes.end());
    const OcaMessageParameters parameters = ProxyParameters(2, wire);
    Ocp1Reader reader;
    Ocp1Writer writer;
    const auto before = stack.sink.entries().size();
    QCOMPARE(handler->Execute(reader, writer, Session, OcaEventHandler::GetOnEventMethodID(),
                              parameters, nullptr),
             OCASTATUS_OK);

    const auto records = hooksOf(*handler).Records();
    const auto entries = stack.sink.entries();
    std::vector<std::string> warnings;
    for (std::size_t i = before; i < entries.size(); ++i) {
        if (entries[i].level <= IOcfLog::LevelWarning) {
            warnings.push_back(entries[i].line);
        }
    }
    if (hook.isEmpty()) {
        QVERIFY(records.empty());
    } else {
        QCOMPARE(records.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(records[0].hook), hook);
        QCOMPARE(records[0].sessionID, Session);
        QCOMPARE(records[0].context, context);
        QCOMPARE(records[0].emitterONo, Emitter);
        QCOMPARE(records[0].value, value);
    }
    if (warning < 0) {
        QVERIFY(warnings.empty());
    } else {
        QVERIFY(!warnings.empty());
        const std::string text = "Invalid event data (status = " + std::to_string(warning) + ")";
        QVERIFY2(warnings.back().find(text) != std::string::npos, warnings.back().c_str());
    }
}

void TestOcaProxyHandlers::eventIDsAreShared()
{
    std::vector<OcaEventID const *> property(8), status(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            property[i] = &OcaRootProxy::EventHandler::GetPropertyChangedEventID();
            status[i] = &OcaGrouperProxy::EventHandler::GetStatusChangeEventID();
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(property[i], property[0]);
        QCOMPARE(status[i], status[0]);
    }
    QCOMPARE(property[0]->GetDefLevel(), std::uint16_t(1));
    QCOMPARE(property[0]->GetIndex(), std::uint16_t(1));
    QCOMPARE(status[0]->GetDefLevel(), std::uint16_t(3));
    QCOMPARE(status[0]->GetIndex(), std::uint16_t(1));
}

// Every declaration against the method list of the proxied classes.
void TestOcaProxyHandlers::methodTable()
{
    struct Row
    {
        char const *name;
        OcaMethodID id;
        std::uint16_t level;
        std::uint16_t index;
        bool inputs;
        bool outputs;
    };
#define ROW(Proxy, Name, L, X, In, Out)                                                            \
    Row { #Proxy "::" #Name, Proxy::Name##Forms::MethodID(), L, X,                                 \
          typeid(Proxy::Name##Forms::Inputs) == typeid(std::tuple<OCA_PROXY_LIST_ In>),           \
          typeid(Proxy::Name##Forms::Outputs) == typeid(std::tuple<OCA_PROXY_LIST_ Out>) }
    using Vol = OcaLibVol<OcaLibVolData_ParamSet>;
    using VolMap = OcaMap<std::uint32_t, Vol>;
    using FlowMap = OcaMap<unsigned short, OcaNetworkDanteFlow>;
    const Row rows[] = {
        ROW(OcaRootProxy, GetClassIdentification, 1, 1, (), (OcaClassIdentification)),
        ROW(OcaRootProxy, GetLockable, 1, 2, (), (bool)),
        ROW(OcaRootProxy, Lock, 1, 3, (), ()),
        ROW(OcaRootProxy, Unlock, 1, 4, (), ()),
        ROW(OcaRootProxy, GetRole, 1, 5, (), (OcaString)),
        ROW(OcaAgentProxy, GetLabel, 2, 1, (), (OcaString)),
        ROW(OcaAgentProxy, SetLabel, 2, 2, (OcaString), ()),
        ROW(OcaAgentProxy, GetOwner, 2, 3, (), (std::uint32_t)),
        ROW(OcaNetworkProxy, GetLinkType, 3, 1, (), (OcaNetworkLinkType)),
        ROW(OcaNetworkProxy, GetIDAdvertised, 3, 2, (), (OcaNetworkNodeID)),
        ROW(OcaNetworkProxy, SetIDAdvertised, 3, 3, (OcaNetworkNodeID), ()),
        ROW(OcaNetworkProxy, GetControlProtocol, 3, 4, (), (OcaNetworkControlProtocol)),
        ROW(OcaNetworkProxy, GetMediaProtocol, 3, 5, (), (OcaNetworkMediaProtocol)),
        ROW(OcaNetworkProxy, GetStatus, 3, 6, (), (OcaNetworkStatus)),
        ROW(OcaNetworkProxy, GetStatistics, 3, 7, (), (OcaNetworkStatistics)),
        ROW(OcaNetworkProxy, ResetStatistics, 3, 8, (), ()),
        ROW(OcaNetworkProxy, GetSystemInterfaces, 3, 9, (),
            (OcaList<OcaNetworkSystemInterfaceID>)),
        ROW(OcaNetworkProxy, SetSystemInterfaces, 3, 10, (OcaList<OcaNetworkSystemInterfaceID>),
            ()),
        ROW(OcaNetworkProxy, GetMediaPorts, 3, 11, (), (OcaList<std::uint32_t>)),
        ROW(OcaNetworkProxy, Startup, 3, 12, (), ()),
        ROW(OcaNetworkProxy, Pause, 3, 13, (), ()),
        ROW(OcaNetworkProxy, Shutdown, 3, 14, (), ()),
        ROW(OcaGrouperProxy, AddGroup, 3, 1, (OcaString), (std::uint16_t, std::uint32_t)),
        ROW(OcaGrouperProxy, DeleteGroup, 3, 2, (std::uint16_t), ()),
        ROW(OcaGrouperProxy, GetGroupCount, 3, 3, (), (std::uint16_t)),
        ROW(OcaGrouperProxy, GetGroupList, 3, 4, (), (OcaList<OcaGrouperGroup>)),
        ROW(OcaGrouperProxy, AddCitizen, 3, 5, (OcaGrouperCitizen), (std::uint16_t)),
        ROW(OcaGrouperProxy, DeleteCitizen, 3, 6, (std::uint16_t), ()),
        ROW(OcaGrouperProxy, GetCitizenCount, 3, 7, (), (std::uint16_t)),
        ROW(OcaGrouperProxy, GetCitizenList, 3, 8, (), (OcaList<OcaGrouperCitizen>)),
        ROW(OcaGrouperProxy, GetEnrollment, 3, 9, (OcaGrouperEnrollment), (bool)),
        ROW(OcaGrouperProxy, SetEnrollment, 3, 10, (OcaGrouperEnrollment, bool), ()),
        ROW(OcaGrouperProxy, GetGroupMemberList, 3, 11, (std::uint16_t),
            (OcaList<OcaGrouperCitizen>)),
        ROW(OcaLibraryProxy, GetDataType, 3, 1, (), (OcaLibVolType)),
        ROW(OcaLibraryProxy, AddVolume, 3, 2, (), (std::uint32_t)),
        ROW(OcaLibraryProxy, ReplaceVolume, 3, 3, (), ()),
        ROW(OcaLibraryProxy, DeleteVolume, 3, 4, (std::uint32_t), ()),
        ROW(OcaLibraryProxy, GetVolume, 3, 5, (std::uint32_t), (Vol)),
        ROW(OcaLibraryProxy, GetVolumeCount, 3, 6, (), (std::uint16_t)),
        ROW(OcaLibraryProxy, GetVolumes, 3, 7, (), (VolMap)),
        ROW(OcaLibraryProxy, GetAccess, 3, 8, (), (OcaLibAccess)),
        ROW(OcaLibraryProxy, SetAccess, 3, 9, (OcaLibAccess), ()),
        ROW(OcaMediaClockProxy, GetType, 3, 1, (), (OcaMediaClockType)),
        ROW(OcaMediaClockProxy, SetType, 3, 2, (OcaMediaClockType), ()),
        ROW(OcaMediaClockProxy, GetDomainID, 3, 3, (), (std::uint16_t)),
        ROW(OcaMediaClockProxy, SetDomainID, 3, 4, (std::uint16_t), ()),
        ROW(OcaMediaClockProxy, GetRatesSupported, 3, 5, (), (OcaList<OcaMediaClockRate>)),
        ROW(OcaMediaClockProxy, GetRate, 3, 6, (), (OcaMediaClockRate)),
        ROW(OcaMediaClockProxy, SetRate, 3, 7, (OcaMediaClockRate), ()),
        ROW(OcaMediaClockProxy, GetLockState, 3, 8, (), (OcaMediaClockLockState)),
        ROW(OcaNetworkDanteProxy, CreateMulticastSourceFlow, 4, 1, (OcaList<unsigned int>),
            (std::uint16_t)),
        ROW(OcaNetworkDanteProxy, DeleteFlow, 4, 2, (std::uint16_t), ()),
        ROW(OcaNetworkDanteProxy, GetMaxRxLatency, 4, 3, (), (float)),
        ROW(OcaNetworkDanteProxy, GetMulticastFlow, 4, 4, (std::uint16_t), (OcaNetworkDanteFlow)),
        ROW(OcaNetworkDanteProxy, GetMulticastFlows, 4, 5, (), (FlowMap)),
        ROW(OcaNetworkDanteProxy, GetRxLatency, 4, 6, (), (float)),
        ROW(OcaNetworkDanteProxy, SetRxLatency, 4, 7, (float), ()),
        ROW(OcaNetworkDanteProxy, GetEncoding, 4, 8, (), (OcaEncoding)),
        ROW(OcaNetworkDanteProxy, SetEncoding, 4, 9, (OcaEncoding), ()),
    };
#undef ROW
    for (Row const &row : rows) {
        QVERIFY2(row.id.GetDefLevel() == row.level && row.id.GetIndex() == row.index, row.name);
        QVERIFY2(row.inputs, row.name);
        QVERIFY2(row.outputs, row.name);
    }
}

QTEST_GUILESS_MAIN(TestOcaProxyHandlers)
#include "tst_ocaproxyhandlers.moc"
