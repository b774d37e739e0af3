#include "DanteHostInterface.h"
#include "DanteHostInterfaceLinuxFactory.h"
#include "DanteNodeHelper.h"
#include "OcfConfigurationHelper.h"
#include "OcfHostInterfaceBinaryWriter.h"

#include <QtTest>

#include <vector>

namespace {
class RecordingNodeHandler : public DanteNodeHelper::IDanteNodeChangedEventHandler
{
public:
    void OnTxFlowCreated(std::uint16_t flowId, std::uint8_t count,
                         const std::uint16_t *channels) override
    {
        calls.push_back("created " + std::to_string(flowId) + " " + std::to_string(count) + " " +
                        std::to_string(channels[count - 1]));
    }
    void OnTxFlowDeleted(std::uint16_t flowId) override
    {
        calls.push_back("deleted " + std::to_string(flowId));
    }
    void OnSubscriptionAdded(std::uint16_t id, const std::string &name) override
    {
        calls.push_back("added " + std::to_string(id) + " " + name);
    }
    void OnSubscriptionDeleted(std::uint16_t id) override
    {
        calls.push_back("unsubscribed " + std::to_string(id));
    }
    void OnReceiveStatusChanged(std::uint16_t id, DanteNodeHelper::ReceiverStatus status) override
    {
        calls.push_back("status " + std::to_string(id) + " " + std::to_string(int(status)));
    }
    std::vector<std::string> calls;
};

class NoConfigurationHandler : public OcfConfigurationHelper::IConfigurationChangedEventHandler
{
public:
    void OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatus) override { }
};
} // namespace

class TestHostDante : public QObject
{
    Q_OBJECT

private slots:
    void linuxHasNoDanteNode()
    {
        DanteHostInterfaceLinuxFactory factory;
        DanteHostInterface *dante = DanteHostInterface::GetInstance();
        QVERIFY(!dante->Initialize(factory, "node"));
        QVERIFY(dante->GetDanteNode() == nullptr);
        dante->Run();
        dante->Terminate();
        DanteHostInterface::FreeInstance();
    }

    void decodesNodeEvents()
    {
        RecordingNodeHandler handler;
        std::uint8_t data[128] = {};
        const OcfHostInterfaceBinaryWriter writer;

        std::uint8_t *cursor = data;
        writer.WriteUint16(cursor, 3);
        writer.WriteString(cursor, "Mix L");
        HandleDanteNodeEvent(&handler, 1, data);
        cursor = data;
        writer.WriteUint16(cursor, 3);
        writer.WriteString(cursor, "");
        HandleDanteNodeEvent(&handler, 1, data);
        // A name longer than the entry is dropped, not read past it.
        cursor = data;
        writer.WriteUint16(cursor, 4);
        writer.WriteUint16(cursor, 0xFFFF);
        HandleDanteNodeEvent(&handler, 1, data);

        cursor = data;
        writer.WriteUint16(cursor, 9);
        writer.WriteUint16(cursor, 30); // more than the 24 an entry holds
        for (std::uint16_t i = 1; i <= 30; ++i) {
            writer.WriteUint16(cursor, i);
        }
        HandleDanteNodeEvent(&handler, 2, data);
        cursor = data;
        writer.WriteUint16(cursor, 9);
        writer.WriteUint16(cursor, 0);
        HandleDanteNodeEvent(&handler, 2, data);

        cursor = data;
        writer.WriteUint16(cursor, 5);
        writer.WriteUint8(cursor, 2);
        HandleDanteNodeEvent(&handler, 3, data);
        HandleDanteNodeEvent(&handler, 4, data);
        HandleDanteNodeEvent(nullptr, 3, data);

        QCOMPARE(handler.calls,
                 (std::vector<std::string> { "added 3 Mix L", "unsubscribed 3", "unsubscribed 4",
                                             "created 9 24 24", "deleted 9", "status 5 2" }));
    }

    void oneHandlerPerHelper()
    {
        RecordingNodeHandler first;
        RecordingNodeHandler second;
        QVERIFY(DanteNodeHelper::RegisterEventHandler(first));
        QVERIFY(!DanteNodeHelper::RegisterEventHandler(second));
        DanteNodeHelper::UnregisterEventHandler(second);
        QVERIFY(!DanteNodeHelper::RegisterEventHandler(second));
        DanteNodeHelper::UnregisterEventHandler(first);
        QVERIFY(DanteNodeHelper::RegisterEventHandler(second));
        DanteNodeHelper::UnregisterEventHandler(second);

        NoConfigurationHandler a;
        NoConfigurationHandler b;
        QVERIFY(OcfConfigurationHelper::RegisterEventHandler(a));
        QVERIFY(!OcfConfigurationHelper::RegisterEventHandler(b));
        OcfConfigurationHelper::UnregisterEventHandler(a);
        QVERIFY(OcfConfigurationHelper::Initialize());
        OcfConfigurationHelper::Shutdown();
    }
};

QTEST_GUILESS_MAIN(TestHostDante)
#include "tst_hostdante.moc"
