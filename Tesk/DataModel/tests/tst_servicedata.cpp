// Service ports and firmware lists: the port record and its columns, record writes that
// change and move ports, the firmware lists, and the data set's rows for both.
#include "DataModel/projectDataSet.h"
#include "DataModel/serviceData.h"
#include "MessageCapture.h"

#include <QPointer>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;
using namespace P7742::Controller;
using quorvel::CoreLib::DeviceType;
using Models = QList<DeviceType>;

namespace {
const char kUndefined[] = "Using undefined RecordType %d in %s %d";

CServicePortsRecord portRecord(const QString &name, DeviceType model = DeviceType::Holma,
                               const Models &choice = { DeviceType::Holma, DeviceType::Mirra },
                               ServicePortStatus status = SPS_Found)
{
    CServicePortsRecord r;
    r.setPort(name);
    r.setModel(model);
    r.setModelChoice(choice);
    r.setStatus(status);
    return r;
}

CFirmwareRecord firmware(DeviceType model, const QString &version,
                         const QString &notice = QString())
{
    CFirmwareRecord r;
    r.setModel(model);
    r.setVersion(version);
    r.setNotice(notice);
    r.setAvailability(CFirmwareRecord::AV_Local);
    r.setAction(CFirmwareRecord::AS_DownloadOffered);
    r.setReleaseNotesPresent(true);
    r.setProgress(30);
    return r;
}

// A request for the members of mask of the record stored under id.
template<typename R> R request(const QString &id, unsigned long long mask)
{
    R r(mask);
    r.setUniqueId(id);
    r.setValidMembers(mask);
    return r;
}
} // namespace

class TestServiceData : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_set = std::make_unique<CProjectDataSet>();
        m_data = m_set->serviceData();
        for (const QString &name : { QStringLiteral("ttyS0"), QStringLiteral("ttyS1") }) {
            const CServicePortsRecord r = portRecord(name);
            QVERIFY(m_set->addRecord(&r));
        }
    }

    void cleanup() { m_set.reset(); }

    // ---- records

    void portEqualityIsStatusAndModel()
    {
        CServicePortCommonData a;
        QCOMPARE(quint32(a.model()), 0xA7000000u);
        a.setPort(QStringLiteral("ttyS0"));
        a.setModelChoice({ DeviceType::Holma });
        CServicePortCommonData b;
        b.setPort(QStringLiteral("ttyUSB3"));
        QVERIFY(a == b);
        b.setStatus(SPS_Found);
        QVERIFY(a != b);

        const CServicePortsRecord r = portRecord(QStringLiteral("ttyS0"));
        QCOMPARE(r.uniqueId().toString(), QStringLiteral("ttyS0"));
        QCOMPARE(r.validMembers(), 0x2A0001ull);
        CServicePortsRecord renamed = r;
        renamed.setModelChoice({});
        QVERIFY(renamed == r);
        renamed.setPort(QStringLiteral("ttyS9"));
        QVERIFY(renamed != r); // the unique id differs
    }

    void portColumns_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<quint64>("bit");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QVariant>("set");
        QTest::addColumn<bool>("result");
        QTest::newRow("port") << 0 << quint64(0x1) << QVariant(QStringLiteral("ttyS0"))
                              << QVariant(QStringLiteral("ttyS5")) << true;
        QTest::newRow("info") << 1 << quint64(0) << QVariant() << QVariant(7) << false;
        QTest::newRow("model") << 2 << quint64(0x80000) << QVariant(quint32(DeviceType::Holma))
                               << QVariant(quint32(DeviceType::Ulvo)) << false;
        QTest::newRow("status") << 3 << quint64(0x20000) << QVariant(1) << QVariant(0) << false;
    }

    void portColumns()
    {
        QFETCH(int, column);
        QFETCH(quint64, bit);
        QFETCH(QVariant, shown);
        QFETCH(QVariant, set);
        QFETCH(bool, result);
        CServicePortsRecord r = portRecord(QStringLiteral("ttyS0"));
        QCOMPARE(r.columnValidMember(column), bit);
        QCOMPARE(r.columnValue(column), shown);
        r.clearValidMembers();
        QCOMPARE(r.setColumnValue(column, set), result);
        QCOMPARE(r.validMembers(), bit);
        if (bit)
            QCOMPARE(r.columnValue(column), set);
        else
            QCOMPARE(r, portRecord(QStringLiteral("ttyS0")));

        MessageCapture log;
        QVERIFY(!r.columnValue(4).isValid());
        QVERIFY(!r.setColumnValue(4, 1));
        QCOMPARE(log.count(QtCriticalMsg, "Invalid param column (%d) in %s(%d)",
                           { QStringLiteral("DataModel/serviceData") }),
                 2);
    }

    // ---- record writes

    void unchangedWriteReportsNothing()
    {
        CServicePortsRecord r = portRecord(QStringLiteral("ttyS0"));
        r.setValidMembers(0x20000);
        bool changed = true;
        QCOMPARE(m_data->setServicePortRecord(QStringLiteral("ttyS0"), &r, &changed), 0ull);
        QVERIFY(!changed);

        r.setStatus(SPS_None);
        changed = true;
        QCOMPARE(m_set->setRecord(QStringLiteral("ttyS0"), &r, &changed), 0x20000ull);
        QVERIFY(!changed); // service ports are no part of the project
        QCOMPARE(m_data->servicePortData(QStringLiteral("ttyS0"))->constData().status(),
                 ServicePortStatus(SPS_None));
    }

    void modelChoiceComparesInOrder_data()
    {
        QTest::addColumn<Models>("choice");
        QTest::addColumn<quint64>("mask");
        QTest::newRow("same order")
            << Models { DeviceType::Holma, DeviceType::Mirra } << quint64(0);
        QTest::newRow("swapped") << Models { DeviceType::Mirra, DeviceType::Holma }
                                 << quint64(0x200000);
        QTest::newRow("shorter") << Models { DeviceType::Holma } << quint64(0x200000);
        QTest::newRow("empty") << Models {} << quint64(0x200000);
    }

    void modelChoiceComparesInOrder()
    {
        QFETCH(Models, choice);
        QFETCH(quint64, mask);
        CServicePortsRecord r(0);
        r.setUniqueId(QStringLiteral("ttyS0"));
        r.setModelChoice(choice);
        r.setModel(DeviceType::Wendo);
        QCOMPARE(m_data->setServicePortRecord(QVariant(), &r, nullptr), mask | 0x80000);
        const CServicePortCommonData &stored =
            m_data->servicePortData(QStringLiteral("ttyS0"))->constData();
        QCOMPARE(stored.modelChoice(), choice);
        QCOMPARE(stored.model(), DeviceType::Wendo);
    }

    void renameMovesTheSameObject()
    {
        CServicePortData *port = m_data->servicePortData(QStringLiteral("ttyS0"));
        CServicePortsRecord r(0);
        r.setPort(QStringLiteral("ttyUSB0"));
        r.setStatus(SPS_None);
        bool changed = true;
        QCOMPARE(m_set->setRecord(QStringLiteral("ttyS0"), &r, &changed), 0x20001ull);
        QVERIFY(!changed);
        QVERIFY(!m_data->servicePortData(QStringLiteral("ttyS0")));
        QCOMPARE(m_data->servicePortData(QStringLiteral("ttyUSB0")), port);
        QCOMPARE(port->constData().port(), QStringLiteral("ttyUSB0"));
        QCOMPARE(m_data->portsCount(), 2);
    }

    void moveOntoAStoredPortIsRefused()
    {
        CServicePortData *first = m_data->servicePortData(QStringLiteral("ttyS0"));
        CServicePortData *second = m_data->servicePortData(QStringLiteral("ttyS1"));
        CServicePortsRecord r(0);
        r.setPort(QStringLiteral("ttyS1"));
        r.setModel(DeviceType::Ulvo);
        MessageCapture log;
        bool changed = true;
        QCOMPARE(m_data->setServicePortRecord(QStringLiteral("ttyS0"), &r, &changed), 0ull);
        QCOMPARE(
            log.count(QtWarningMsg,
                      "Service port %s cannot move to %s: that port is stored already in %s %d",
                      { QStringLiteral("ttyS0"), QStringLiteral("ttyS1"),
                        QStringLiteral("DataModel/serviceData") }),
            1);
        QCOMPARE(m_data->servicePortData(QStringLiteral("ttyS0")), first);
        QCOMPARE(m_data->servicePortData(QStringLiteral("ttyS1")), second);
        QCOMPARE(first->constData().port(), QStringLiteral("ttyS0"));
        QCOMPARE(first->constData().model(), DeviceType::Holma);
        QCOMPARE(m_data->portsCount(), 2);
    }

    void writesWithoutAMove_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("recordId");
        QTest::addColumn<quint64>("result");
        // No id: the record's own id is the key, so it can never name another port.
        QTest::newRow("invalid id")
            << QVariant() << QVariant(QStringLiteral("ttyS1")) << quint64(0x80000);
        QTest::newRow("unknown key")
            << QVariant(QStringLiteral("ttyS7")) << QVariant(QStringLiteral("ttyS0")) << quint64(0);
        // A record without a name of its own moves nothing to an empty name.
        QTest::newRow("no unique id")
            << QVariant(QStringLiteral("ttyS0")) << QVariant() << quint64(0x80000);
    }

    void writesWithoutAMove()
    {
        QFETCH(QVariant, id);
        QFETCH(QVariant, recordId);
        QFETCH(quint64, result);
        CServicePortsRecord r(0);
        r.setModel(DeviceType::Ulvo);
        r.setUniqueId(recordId);
        bool changed = true;
        QCOMPARE(m_data->setServicePortRecord(id, &r, &changed), result);
        QCOMPARE(changed, result == 0); // an unknown key leaves the flag alone
        QStringList ids;
        m_data->listPortIds(ids);
        ids.sort();
        QCOMPARE(ids, (QStringList { QStringLiteral("ttyS0"), QStringLiteral("ttyS1") }));
    }

    void refusedWrites()
    {
        CServicePortsRecord empty(0);
        empty.setUniqueId(QStringLiteral("ttyS0"));
        empty.clearValidMembers();
        QCOMPARE(m_data->setServicePortRecord(QStringLiteral("ttyS0"), &empty, nullptr), 0ull);
        QCOMPARE(m_data->setServicePortRecord(QStringLiteral("ttyS0"), nullptr, nullptr), 0ull);
        CFirmwareRecord other(0x80000);
        QCOMPARE(m_data->setRecord(QStringLiteral("ttyS0"), &other, nullptr), 0ull);
    }

    // ---- reads, lists, adds and removals

    void readFillsOnlyRequestedMembers()
    {
        auto r = request<CServicePortsRecord>(QStringLiteral("ttyS0"), 0x80000);
        QVERIFY(m_set->getRecord(&r));
        QCOMPARE(r.model(), DeviceType::Holma);
        QCOMPARE(r.validMembers(), 0x80000ull);
        QVERIFY(r.modelChoice().isEmpty());
        QVERIFY(r.port().isEmpty());

        auto unknown = request<CServicePortsRecord>(QStringLiteral("ttyS7"), 0x2A0001);
        QVERIFY(!m_set->getRecord(&unknown));
        QVERIFY(!m_data->servicePortRecord(nullptr));
    }

    void listsAppend()
    {
        QStringList ids { QStringLiteral("kept") };
        QVERIFY(m_data->listPortIds(ids));
        QCOMPARE(ids.size(), 3);
        QCOMPARE(ids.first(), QStringLiteral("kept"));
        QStringList byGroup { QStringLiteral("kept") };
        QVERIFY(m_set->listValueRecordIds(DG_ServicePort, byGroup));
        QCOMPARE(byGroup, ids);
        QList<quint64> numbers;
        QVERIFY(!m_set->listValueRecordIds(DG_ServicePort, numbers));
    }

    void duplicateAddIsRefusedWithoutLeak()
    {
        // Under LeakSanitizer a refused port that is not freed fails the program.
        const CServicePortsRecord duplicate = portRecord(QStringLiteral("ttyS0"), DeviceType::Ulvo);
        QVERIFY(!m_set->addRecord(&duplicate));
        QCOMPARE(m_data->servicePortData(QStringLiteral("ttyS0"))->constData().model(),
                 DeviceType::Holma);
        QVERIFY(!m_set->addRecord(nullptr));
        ARecord plain(ARecord::RT_ServicePorts, 0x1);
        QVERIFY(!m_set->addRecord(&plain));

        MessageCapture log;
        CFirmwareRecord firmwareRecord;
        QVERIFY(!m_set->addRecord(&firmwareRecord));
        QVERIFY(!m_set->removeRecord(ARecord::RT_Firmware, QStringLiteral("x")));
        QCOMPARE(log.count(QtWarningMsg, "Invalid recordtype %d in %s at %d",
                           { QStringLiteral("DataModel/projectDataSet") }),
                 2);

        QVERIFY(!m_data->addServicePort(nullptr));
        CServicePortData own(portRecord(QStringLiteral("ttyS1")));
        QVERIFY(!m_data->addServicePort(&own)); // stays the caller's
        QCOMPARE(m_data->portsCount(), 2);
    }

    void removals()
    {
        QPointer<CServicePortData> first = m_data->servicePortData(QStringLiteral("ttyS0"));
        QVERIFY(m_set->removeRecord(ARecord::RT_ServicePorts, QStringLiteral("ttyS0")));
        QVERIFY(!first);
        QVERIFY(m_set->removeRecord(ARecord::RT_ServicePorts, QStringLiteral("unknown")));
        bool removed = false;
        QVERIFY(m_set->removeRecord(DG_ServicePort, QStringLiteral("ttyS1"), &removed));
        QVERIFY(removed);
        QCOMPARE(m_data->portsCount(), 0);
    }

    // ---- firmware lists

    void knownFirmwareIdReturnsTheStoredRecord()
    {
        // The data set offers both adds as slots.
        for (const char *slot : {"addAmplifierFirmware(CFirmwareRecord)", "addInterfaceFirmware(CFirmwareRecord)"})
            QVERIFY2(m_set->metaObject()->indexOfSlot(slot) >= 0, slot);

        const CFirmwareRecord offered =
            firmware(DeviceType::Lx, QStringLiteral("2.0"), QStringLiteral("first"));
        CFirmwareRecord *stored = m_set->addAmplifierFirmware(offered);
        QVERIFY(stored);
        QCOMPARE(stored->parent(), m_data);
        QCOMPARE(*stored, offered);

        CFirmwareRecord second = offered;
        second.setNotice(QStringLiteral("second"));
        second.setProgress(90);
        QCOMPARE(m_set->addAmplifierFirmware(second), stored);
        QCOMPARE(stored->notice(), QStringLiteral("first"));
        QCOMPARE(stored->progress(), 30);
        QCOMPARE(m_data->amplifierFirmwaresCount(), 1);
        QCOMPARE(m_data->amplifierFirmwareData(offered.uniqueId().toString()), stored);
        QVERIFY(!m_data->interfaceFirmwareData(offered.uniqueId().toString()));
    }

    void storedFirmwareHasNoConnections()
    {
        quorvel::CoreLib::WebUpdate::CDownloadProperty download;
        CFirmwareRecord offered = firmware(DeviceType::Lx, QStringLiteral("2.0"));
        offered.setDownloadProperty(&download);
        offered.connectDownloadSignals(true);
        CFirmwareRecord *stored = m_set->addInterfaceFirmware(offered);
        QCOMPARE(stored->downloadProperty(), &download);
        QSignalSpy spy(stored, &CFirmwareRecord::loadingStateChanged);
        emit download.fileDownloadFinished();
        QCOMPARE(spy.count(), 0);
        stored->connectDownloadSignals(true);
        emit download.fileDownloadFinished();
        QCOMPARE(spy.count(), 1);
    }

    void firmwareReadLooksInBothLists()
    {
        const CFirmwareRecord amp = firmware(DeviceType::Lx, QStringLiteral("1"));
        const CFirmwareRecord box =
            firmware(DeviceType::Unknown, QStringLiteral("OSTRA-7"), QStringLiteral("box"));
        m_set->addAmplifierFirmware(amp);
        m_set->addInterfaceFirmware(box);

        auto r = request<CFirmwareRecord>(box.uniqueId().toString(), 0x2);
        QVERIFY(m_set->getRecord(&r));
        QCOMPARE(r.notice(), QStringLiteral("box"));

        // The model alone rebuilds the id from the stored model and the record's own version.
        CFirmwareRecord modelOnly;
        modelOnly.setVersion(QStringLiteral("other"));
        modelOnly.setUniqueId(amp.uniqueId());
        modelOnly.setValidMembers(0x80000);
        QVERIFY(m_data->firmwareRecord(&modelOnly));
        QCOMPARE(modelOnly.uniqueId().toString(),
                 CFirmwareRecord::buildUniqueId(DeviceType::Lx, QStringLiteral("other")));

        auto missing = request<CFirmwareRecord>(QStringLiteral("nothing_1"), 0x2);
        QVERIFY(!m_set->getRecord(&missing));
        QVERIFY(!m_data->firmwareRecord(nullptr));
    }

    void firmwareGroups()
    {
        m_set->addAmplifierFirmware(firmware(DeviceType::Lx, QStringLiteral("1")));
        m_set->addAmplifierFirmware(firmware(DeviceType::Pessa, QStringLiteral("1")));
        m_set->addInterfaceFirmware(firmware(DeviceType::Unknown, QStringLiteral("B1")));
        QStringList amps;
        QVERIFY(m_set->listValueRecordIds(DG_AmplifierFirmware, amps));
        amps.sort();
        QCOMPARE(amps,
                 (QStringList {
                     CFirmwareRecord::buildUniqueId(DeviceType::Lx, QStringLiteral("1")),
                     CFirmwareRecord::buildUniqueId(DeviceType::Pessa, QStringLiteral("1")) }));
        QStringList boxes;
        QVERIFY(m_set->listValueRecordIds(DG_InterfaceFirmware, boxes));
        QCOMPARE(boxes, QStringList { QStringLiteral("_B1") });

        MessageCapture log;
        QCOMPARE(m_set->count(DG_AmplifierFirmware), -1);
        QCOMPARE(m_set->count(DG_InterfaceFirmware), -1);
        QCOMPARE(m_set->count(DG_ServicePort), -1);
        QCOMPARE(
            log.count(QtCriticalMsg, kUndefined, { QStringLiteral("DataModel/projectDataSet") }),
            3);

        QPointer<CFirmwareRecord> box = m_data->interfaceFirmwareData(QStringLiteral("_B1"));
        QVERIFY(m_set->removeRecord(DG_InterfaceFirmware, QStringLiteral("_B1")));
        QVERIFY(!box);
        QVERIFY(m_set->removeRecord(DG_AmplifierFirmware, QStringLiteral("unknown")));
        QCOMPARE(m_data->amplifierFirmwaresCount(), 2);
    }

    void firmwareWritesStayRefused()
    {
        const CFirmwareRecord offered = firmware(DeviceType::Lx, QStringLiteral("1"));
        CFirmwareRecord *stored = m_set->addAmplifierFirmware(offered);
        CFirmwareRecord edit = offered;
        edit.setNotice(QStringLiteral("changed"));
        MessageCapture log;
        bool changed = false;
        QCOMPARE(m_set->setRecord(offered.uniqueId(), &edit, &changed), 0ull);
        QCOMPARE(log.count(QtWarningMsg,
                           "CProjectDataSet::setRecord does not support CFirmwareRecord. Use "
                           "CFimwareCtrl::firmwareRecord instead."),
                 1);
        QCOMPARE(stored->notice(), QString());
    }

    void clearFreesEverything()
    {
        QPointer<CFirmwareRecord> amp =
            m_set->addAmplifierFirmware(firmware(DeviceType::Lx, QStringLiteral("1")));
        QPointer<CFirmwareRecord> box =
            m_set->addInterfaceFirmware(firmware(DeviceType::Lx, QStringLiteral("1")));
        QPointer<CServicePortData> port = m_data->servicePortData(QStringLiteral("ttyS0"));
        m_data->clear();
        QVERIFY(!amp && !box && !port);
        QCOMPARE(m_data->portsCount() + m_data->amplifierFirmwaresCount() +
                     m_data->interfaceFirmwaresCount(),
                 0);
    }

    // ---- round trips through the entries

    void portRoundTrip()
    {
        const CServicePortsRecord offered =
            portRecord(QStringLiteral("ttyACM4"), DeviceType::Kelo,
                       { DeviceType::Kelo, DeviceType::Holma }, ServicePortStatus(0x5));
        QVERIFY(m_set->addRecord(&offered));
        auto back = request<CServicePortsRecord>(QStringLiteral("ttyACM4"), 0x2A0001);
        QVERIFY(m_set->getRecord(&back));
        QCOMPARE(back.port(), offered.port());
        QCOMPARE(back.model(), offered.model());
        QCOMPARE(back.modelChoice(), offered.modelChoice());
        QCOMPARE(back.status(), offered.status());
        QCOMPARE(back.uniqueId(), offered.uniqueId());
        QCOMPARE(back.validMembers(), offered.validMembers());
    }

    void firmwareRoundTrip()
    {
        const CFirmwareRecord offered =
            firmware(DeviceType::Ulvo, QStringLiteral("4.2.1"), QStringLiteral("fixes"));
        m_set->addAmplifierFirmware(offered);
        auto back = request<CFirmwareRecord>(offered.uniqueId().toString(), 0x74A0002);
        QVERIFY(m_set->getRecord(&back));
        QCOMPARE(back, offered);
        QCOMPARE(back.model(), offered.model());
        QCOMPARE(back.version(), offered.version());
        QCOMPARE(back.availability(), offered.availability());
        QCOMPARE(back.action(), offered.action());
        QCOMPARE(back.releaseNotesPresent(), offered.releaseNotesPresent());
        QCOMPARE(back.notice(), offered.notice());
        QCOMPARE(back.progress(), offered.progress());
    }

private:
    std::unique_ptr<CProjectDataSet> m_set;
    CServiceData *m_data = nullptr;
};

QTEST_MAIN(TestServiceData)
#include "tst_servicedata.moc"
