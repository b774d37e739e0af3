// Interfaces: the record's columns and flags, the entries (plain and Ostra box), the
// common data's interface list and the data set's interface rows and slots.
#include "DataModel/commonData.h"
#include "DataModel/interface.h"
#include "DataModel/projectDataSet.h"
#include "MessageCapture.h"

#include <QPointer>
#include <QtTest>

using namespace P7742::DataModel;
using Info = CInterfaceRecord::Info;
using quorvel::RemLib::RIPT_TCP;
using quorvel::RemLib::RIPT_UDP;

namespace {
const char kInvalidColumn[] = "Invalid param column (%d) in %s(%d)";

Info info(const QString &name, const QString &port, int state = 1, const QString &type = QStringLiteral("OCA"),
          const QString &interfaceId = QString())
{
    Info d;
    d.name = name;
    d.portId = port;
    d.state = state;
    d.type = type;
    d.interfaceId = interfaceId;
    d.firmwareVersion = QStringLiteral("fw-") + name;
    return d;
}

Info socket(const QString &name, const QString &port = QStringLiteral("IP=10.0.0.5:30000:TCP"))
{
    return info(name, port, 1, QStringLiteral("Ostra"), name.section(QLatin1Char('?'), 0, 0));
}

CInterfaceRecord recordOf(const QVector<Info> &infos, int activeIndex = 0)
{
    CInterfaceRecord r;
    r.setInfos(infos);
    if (activeIndex < infos.size())
        r.setActiveIndex(infos.at(activeIndex).name);
    return r;
}

// Runs the posted deferred deletions; bounded by what is queued now.
void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestInterfaces : public QObject
{
    Q_OBJECT

private slots:
    // ---- record

    void portColumnShowsWhatTheUserReads_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ip") << "IP=10.0.0.5:30000:TCP" << "10.0.0.5";
        QTest::newRow("com") << "COM=/dev/ttyUSB0" << "/dev/ttyUSB0";
        QTest::newRow("other") << "CAN0" << "CAN0";
        QTest::newRow("ip, two parts") << "IP=10.0.0.5:30000" << "";
    }

    void portColumnShowsWhatTheUserReads()
    {
        QFETCH(QString, port);
        QFETCH(QString, shown);
        const CInterfaceRecord r = recordOf({info(QStringLiteral("a"), port)});
        QCOMPARE(r.columnValue(4).toString(), shown);
        QCOMPARE(r.columnValue(0).toString(), QStringLiteral("OCA"));
        QCOMPARE(r.columnValidMember(4), 0x6000000ull);
    }

    void flagsSetTheStateOfNetworkDescriptions_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("state");
        QTest::newRow("timeout and connected") << "IP=10.0.0.5:30000:TCP" << 0x18 << 3;
        QTest::newRow("connected") << "IP=10.0.0.5:30000:TCP" << 0x10 << 1;
        QTest::newRow("neither") << "IP=10.0.0.5:30000:TCP" << 0x1 << 2;
        QTest::newRow("com untouched") << "COM=/dev/ttyUSB0" << 0x18 << 7;
    }

    void flagsSetTheStateOfNetworkDescriptions()
    {
        QFETCH(QString, port);
        QFETCH(int, flags);
        QFETCH(int, state);
        CInterfaceRecord r = recordOf({info(QStringLiteral("a"), port, 7)});
        r.setValidMembers(0);
        r.setFlags(CInterfaceRecord::States(flags));
        QCOMPARE(int(r.flags()), flags);
        QCOMPARE(r.validMembers(), quint64(VM_Status));
        QCOMPARE(r.info()->state, state);
    }

    void timeoutKeepsTheOtherFlags()
    {
        CInterfaceRecord r = recordOf({info(QStringLiteral("a"), QStringLiteral("IP=1.2.3.4:30000:UDP"))});
        r.setFlags(CInterfaceRecord::States(0x11));
        r.setTimeout(true);
        QCOMPARE(int(r.flags()), 0x19);
        QCOMPARE(r.info()->state, 3);
    }

    void columnWrites()
    {
        CInterfaceRecord r = recordOf({info(QStringLiteral("a"), QStringLiteral("CAN0"))});
        r.setValidMembers(0);
        QVERIFY(r.setColumnValue(1, QStringLiteral("Box")));
        QCOMPARE(r.uniqueId(), QVariant(QStringLiteral("Box")));
        QCOMPARE(r.validMembers(), quint64(VM_UniqueId));

        QVERIFY(!r.setColumnValue(6, 3));
        QCOMPARE(int(r.busType()), 3);
        QCOMPARE(r.validMembers(), quint64(VM_UniqueId));
        QVERIFY(!r.setColumnValue(5, 40));
        QCOMPARE(r.busload(), 40);
        QCOMPARE(r.validMembers(), quint64(VM_UniqueId | CInterfaceRecord::VM_Busload));

        MessageCapture log;
        QVERIFY(!r.setColumnValue(2, true));
        QVERIFY(!r.setColumnValue(-1, true));
        QVERIFY(!r.columnValue(9).isValid());
        QCOMPARE(r.columnValidMember(9), 0ull);
        QCOMPARE(log.count(QtCriticalMsg, kInvalidColumn, {"*"}), 4);
        QCOMPARE(int(r.flags()), 0);
    }

    void equalityAndCopies()
    {
        CInterfaceRecord a = recordOf({info(QStringLiteral("a"), QStringLiteral("CAN0")),
                                       info(QStringLiteral("b"), QStringLiteral("CAN1"))},
                                      1);
        a.setUniqueId(QStringLiteral("a"));
        a.setFlags(CInterfaceRecord::IS_Open);
        a.setDisplayName(QStringLiteral("shown"));
        a.setBusload(12);
        CInterfaceRecord b;
        b.setUniqueId(QStringLiteral("a"));
        QVERIFY(a == b); // descriptions, names and flags take no part
        b.setBusType(quorvel::RemLib::RIBT_CAN);
        QVERIFY(a != b);

        const CInterfaceRecord copy(a);
        QCOMPARE(copy.validMembers(), a.validMembers());
        QCOMPARE(copy.infos(), a.infos());
        QCOMPARE(copy.activeIndex(), 1);
        QCOMPARE(copy.flags(), a.flags());
        QCOMPARE(copy.displayName(), QStringLiteral("shown"));
        QCOMPARE(copy.busload(), 12);
        QCOMPARE(copy.namesCount(), 2);
        QCOMPARE(copy.firmware(), QStringLiteral("fw-a")); // the first, whichever is active
        QCOMPARE(copy.model(), QStringLiteral("OCA"));
    }

    // Records and entries whose descriptions are missing or oddly named change nothing.
    void missingDescriptionsChangeNothing()
    {
        CInterfaceRecord empty;
        QVERIFY(!empty.info());
        QCOMPARE(empty.model(), QString());
        QCOMPARE(empty.port(), QString());
        QCOMPARE(empty.firmware(), QString());
        QCOMPARE(empty.columnValue(0).toString(), QString());
        QCOMPARE(empty.columnValue(4).toString(), QString());
        empty.setPort(QStringLiteral("COM=x"));
        QCOMPARE(empty.validMembers(), 0ull);
        empty.setFlags(CInterfaceRecord::IS_Timeout);
        QCOMPARE(int(empty.flags()), int(CInterfaceRecord::IS_Timeout));

        // Active index 5, then the descriptions shrink to one.
        QVector<Info> six;
        for (int i = 0; i < 6; ++i)
            six.append(info(QString::number(i), QStringLiteral("IP=1.2.3.4:1:TCP")));
        CInterfaceRecord far = recordOf(six, 5);
        QCOMPARE(far.activeIndex(), 5);
        far.setInfos(QVector<Info>{info(QStringLiteral("0"), QStringLiteral("IP=1.2.3.4:1:TCP"), 7)});
        QVERIFY(!far.info());
        far.setFlags(CInterfaceRecord::IS_Connected);
        far.setPort(QStringLiteral("COM=y"));
        QCOMPARE(far.port(), QString());
        QCOMPARE(far.infos().first().state, 7);
        QCOMPARE(far.infos().first().portId, QStringLiteral("IP=1.2.3.4:1:TCP"));

        // An entry takes nothing from the record's missing active description.
        AInterface filled;
        filled.setInfo(info(QStringLiteral("0"), QStringLiteral("x")));
        far.setValidMembers(CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex);
        QCOMPARE(filled.fillEntry(&far), 0ull);
        QCOMPARE(filled.infos().first()->portId, QStringLiteral("x"));

        AInterface entry;
        entry.setUniqueId(QStringLiteral("id"));
        AInterface::RenamePairs pairs;
        QVERIFY(!entry.rename(QStringLiteral("new"), pairs));
        QVERIFY(pairs.isEmpty());
        CInterfaceRecord asking(CInterfaceRecord::VM_ActiveInfo | CInterfaceRecord::VM_ActiveIndex);
        QCOMPARE(entry.fillEntry(&asking), 0ull);
        QVERIFY(entry.infos().isEmpty());
        QVERIFY(entry.activeName().isEmpty());
    }

    void ostraNamesWithoutSocketPartsChangeNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no ?") << "M";
        QTest::newRow("one field") << "M?box";
        QTest::newRow("two fields") << "M?a-b";
    }

    void ostraNamesWithoutSocketPartsChangeNothing()
    {
        QFETCH(QString, name);
        CInterfaceOstra box;
        box.setInfo(socket(name));
        QCOMPARE(box.displayName(), name.section(QLatin1Char('?'), 1, 1));
        AInterface::RenamePairs pairs;
        QVERIFY(!box.rename(QStringLiteral("M?new-x-y-z"), pairs));
        QVERIFY(pairs.isEmpty());
        QCOMPARE(box.infos().first()->name, name);
        QVERIFY(!box.rename(QStringLiteral("Mnew"), pairs));
        CInterfaceRecord r(VM_Name);
        QVERIFY(box.fillRecord(&r));
        QCOMPARE(r.displayNames(), QStringList{name.section(QLatin1Char('?'), 1, 1)});
    }

    // ---- entries

    void firstDescriptionBecomesActiveAndSetsFlags()
    {
        AInterface entry;
        entry.setState(CInterfaceRecord::IS_Connected);
        QVERIFY(entry.setInfo(info(QStringLiteral("a"), QStringLiteral("CAN0"), 3)));
        QCOMPARE(entry.displayName(), QStringLiteral("a"));
        // State 3 with IS_Timeout clear ends as state 1 (the controller's next write fixes it).
        QVERIFY(!entry.state().testFlag(CInterfaceRecord::IS_Timeout));
        QCOMPARE(entry.activeInfo()->state, 1);
        QVERIFY(!entry.setInfo(*entry.activeInfo()));
        QVERIFY(entry.setInfo(info(QStringLiteral("b"), QStringLiteral("CAN1"), 2)));
        AInterface lost;
        lost.setState(CInterfaceRecord::IS_Connected | CInterfaceRecord::IS_Open);
        lost.setInfo(info(QStringLiteral("c"), QStringLiteral("CAN1"), 2));
        QCOMPARE(int(lost.state()), int(CInterfaceRecord::IS_Open));
        Info changed = *entry.activeInfo();
        changed.portId = QStringLiteral("CAN9");
        QVERIFY(entry.setInfo(changed));
        QCOMPARE(entry.infos().first()->portId, QStringLiteral("CAN9"));
        QCOMPARE(entry.infos().size(), 2);

        QVERIFY(!entry.setActiveInfo(QStringLiteral("zz")));
        QCOMPARE(entry.activeName(), QStringLiteral("a"));
        entry.setInfos(QVector<Info>{info(QStringLiteral("c"), QStringLiteral("x")),
                                     info(QStringLiteral("d"), QStringLiteral("y"))});
        QCOMPARE(entry.activeName(), QStringLiteral("c"));

        const AInterface copy(entry);
        QCOMPARE(copy.infos().size(), 2);
        QVERIFY(copy.infos().first() != entry.infos().first());
        QCOMPARE(*copy.infos().first(), *entry.infos().first());
    }

    void ostraDisplayAndRename_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("same shape") << "M?new-x-y-z" << QStringList{"M?new-a-b-c", "M?new-d-e-f"};
        QTest::newRow("host with -") << "M?my-box-x-y-z" << QStringList{"M?my-box-a-b-c", "M?my-box-d-e-f"};
        QTest::newRow("host alone") << "M?new" << QStringList{"M?new-a-b-c", "M?new-d-e-f"};
    }

    void ostraDisplayAndRename()
    {
        QFETCH(QString, newName);
        QFETCH(QStringList, names);
        CInterfaceOstra box;
        box.setUniqueId(QStringLiteral("M"));
        box.setInfo(socket(QStringLiteral("M?old-a-b-c")));
        box.setInfo(socket(QStringLiteral("M?old-d-e-f")));
        QCOMPARE(box.displayName(), QStringLiteral("old-a-b-c"));
        AInterface::RenamePairs pairs;
        QVERIFY(box.rename(newName, pairs));
        QCOMPARE(pairs, (AInterface::RenamePairs{{"M?old-a-b-c", names.at(0)}, {"M?old-d-e-f", names.at(1)}}));
        QCOMPARE(box.activeName(), names.at(0));
        QCOMPARE(box.uniqueId(), QStringLiteral("M"));
    }

    void plainRenameTouchesTheFirstDescriptionOnly()
    {
        AInterface entry;
        entry.setUniqueId(QStringLiteral("a"));
        entry.setInfo(info(QStringLiteral("a"), QStringLiteral("x")));
        AInterface::RenamePairs pairs;
        QVERIFY(entry.rename(QStringLiteral("a"), pairs));
        QVERIFY(pairs.isEmpty());
        QVERIFY(entry.rename(QStringLiteral("b"), pairs));
        QCOMPARE(pairs, (AInterface::RenamePairs{{"a", "b"}}));
        QCOMPARE(entry.infos().first()->name, QStringLiteral("b"));
        QCOMPARE(entry.uniqueId(), QStringLiteral("a"));
    }

    void ostraIpKeepsPortAndProtocol()
    {
        CInterfaceOstra box;
        box.setInfo(socket(QStringLiteral("M?h-a-b-c"), QStringLiteral("IP=10.0.0.5:30000:TCP")));
        box.setInfo(socket(QStringLiteral("M?h-d-e-f"), QStringLiteral("IP=10.0.0.5:30001:UDP")));
        box.setInfo(socket(QStringLiteral("M?h-g-h-i"), QStringLiteral("COM=/dev/ttyUSB0")));
        QVERIFY(box.setInterfaceIp(QStringLiteral("10.1.1.9")));
        QCOMPARE(box.infos().at(0)->portId, QStringLiteral("IP=10.1.1.9:30000:TCP"));
        QCOMPARE(box.infos().at(1)->portId, QStringLiteral("IP=10.1.1.9:30001:UDP"));
        QCOMPARE(box.infos().at(2)->portId, QStringLiteral("COM=/dev/ttyUSB0"));

        AInterface plain;
        plain.setInfo(info(QStringLiteral("p"), QStringLiteral("IP=10.0.0.5:30000:TCP")));
        QVERIFY(!plain.setInterfaceIp(QStringLiteral("10.1.1.9")));
        QCOMPARE(plain.infos().at(0)->portId, QStringLiteral("IP=10.0.0.5:30000:TCP"));
    }

    void recordRoundTripThroughAnEntry()
    {
        AInterface entry;
        entry.setUniqueId(QStringLiteral("a"));
        entry.setInfo(info(QStringLiteral("a"), QStringLiteral("IP=10.0.0.5:30000:TCP")));
        entry.setInfo(info(QStringLiteral("b"), QStringLiteral("IP=10.0.0.6:30000:TCP")));
        CInterfaceRecord written(VM_Status | VM_Data | CInterfaceRecord::VM_Busload | CInterfaceRecord::VM_ActiveIndex);
        written.setInfos(QVector<Info>{*entry.infos().at(0), *entry.infos().at(1)});
        written.setActiveIndex(QStringLiteral("b"));
        written.setBusload(33);
        written.setFlags(CInterfaceRecord::IS_Open | CInterfaceRecord::IS_Connected);
        bool modified = true;
        const unsigned long long mask = entry.fillEntry(&written, &modified);
        QVERIFY(!modified);
        QCOMPARE(mask, quint64(VM_Status | VM_Data | CInterfaceRecord::VM_Busload | CInterfaceRecord::VM_ActiveIndex));

        CInterfaceRecord back(0xffffffffffffull);
        QVERIFY(entry.fillRecord(&back));
        QCOMPARE(back.uniqueId(), QVariant(QStringLiteral("a")));
        QCOMPARE(back.infos(), written.infos());
        QCOMPARE(back.activeIndex(), 1);
        QCOMPARE(back.flags(), written.flags());
        QCOMPARE(back.busload(), 33);
        QCOMPARE(back.names(), (QStringList{"a", "b"}));
        QCOMPARE(back.displayName(), QStringLiteral("b"));
        written.setUniqueId(QStringLiteral("a"));
        QVERIFY(back == written);
    }

    // ---- the list

    void boxSocketsShareOneEntry()
    {
        CCommonData common;
        QPointer<CInterfaceRecord> first = common.addInterface(socket(QStringLiteral("M?box-a-b-c")));
        QVERIFY(first);
        QCOMPARE(first->uniqueId(), QVariant(QStringLiteral("M")));
        QCOMPARE(first->displayName(), QStringLiteral("box-a-b-c"));
        QVERIFY(common.addInterface(socket(QStringLiteral("M?box-d-e-f"))));
        QVERIFY(!common.addInterface(socket(QStringLiteral("M?box-d-e-f"))));
        QCOMPARE(common.interfaceCount(), 1);
        QStringList ids;
        QVERIFY(common.listInterfaceIds(ids));
        QCOMPARE(ids, QStringList{"M"});
        QStringList ports;
        QVERIFY(common.listInterfacePortIds(ports));
        std::sort(ports.begin(), ports.end());
        QCOMPARE(ports, (QStringList{"M?box-a-b-c", "M?box-d-e-f"}));
        QVERIFY(first); // valid until the event loop runs
        runDeferredDeletes();
        QVERIFY(!first);

        // A plain interface is its first description's name.
        QVERIFY(common.addInterface(info(QStringLiteral("oca-1"), QStringLiteral("IP=10.0.0.9:65000:TCP"))));
        QVERIFY(common.interfaceList()->interfaceAt(QStringLiteral("oca-1")));
        QVERIFY(!common.setInterfaceIp(QStringLiteral("oca-1"), QStringLiteral("1.1.1.1")));
        QVERIFY(common.setInterfaceIp(QStringLiteral("M"), QStringLiteral("1.1.1.1")));
        CInterfaceRecord r(VM_Data);
        QVERIFY(common.interfaceRecord(QStringLiteral("M?box-d-e-f"), r));
        QCOMPARE(r.infos().at(1).portId, QStringLiteral("IP=1.1.1.1:30000:TCP"));
        QCOMPARE(common.interfaceCount(), 2);
        runDeferredDeletes();
    }

    void socketRemovalAndRenaming()
    {
        CCommonData common;
        common.addInterface(socket(QStringLiteral("M?box-a-b-c")));
        common.addInterface(socket(QStringLiteral("M?box-d-e-f")));
        runDeferredDeletes();
        QVERIFY(common.removeInterfaceSocket(QStringLiteral("M?box-a-b-c")));
        const AInterface *box = common.interfaceList()->interfaceAt(QStringLiteral("M"));
        QCOMPARE(box->infos().size(), 1);
        QCOMPARE(box->activeName(), QStringLiteral("M?box-d-e-f"));
        QVERIFY(!common.interfaceList()->interfaceAt(QStringLiteral("M?box-a-b-c")));

        QVERIFY(common.renameInterface(QStringLiteral("M"), QStringLiteral("M?hall-x-y-z")));
        QVERIFY(!common.interfaceList()->interfaceAt(QStringLiteral("M?box-d-e-f")));
        QCOMPARE(common.interfaceList()->interfaceAt(QStringLiteral("M?hall-d-e-f")), box);
        QCOMPARE(common.interfaceList()->interfaceAt(QStringLiteral("M")), box);
        QVERIFY(!common.renameInterface(QStringLiteral("nothing"), QStringLiteral("x")));

        QVERIFY(common.removeInterfaceSocket(QStringLiteral("M?hall-d-e-f")));
        QCOMPARE(common.interfaceCount(), 1); // the entry stays without sockets
        QVERIFY(box->infos().isEmpty());
        QVERIFY(common.removeInterface(QStringLiteral("M")));
        QCOMPARE(common.interfaceCount(), 0);
        QVERIFY(!common.removeInterface(QStringLiteral("M")));
    }

    void removalByBoxIdOrSocketName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("box id") << "M";
        QTest::newRow("socket") << "M?box-d-e-f";
    }

    void removalByBoxIdOrSocketName()
    {
        QFETCH(QString, name);
        CCommonData common;
        common.addInterface(socket(QStringLiteral("M?box-a-b-c")));
        common.addInterface(socket(QStringLiteral("M?box-d-e-f")));
        QPointer<AInterface> box = common.interfaceList()->interfaceAt(QStringLiteral("M"));
        QVERIFY(common.removeInterface(name));
        QVERIFY(!box);
        QCOMPARE(common.interfaceCount(), 0);
        QStringList ports;
        common.listInterfacePortIds(ports);
        QVERIFY(ports.isEmpty());
        QVERIFY(!common.interfaceList()->interfaceAt(QStringLiteral("M?box-a-b-c")));
        runDeferredDeletes();
    }

    // ---- the data set

    void dataSetRowsAndSlots()
    {
        CProjectDataSet set;
        CCommonData *common = set.commonData();
        const Info oca = info(QStringLiteral("oca-1"), QStringLiteral("IP=10.0.0.9:65000:TCP"), 1);
        QVERIFY(common->addInterface(oca));
        runDeferredDeletes();

        // The current state: nothing is written (a write would give the description state 2).
        const AInterface *entry = common->interfaceList()->interfaceAt(QStringLiteral("oca-1"));
        set.setInterfaceTimeout(QStringLiteral("oca-1"), false);
        QCOMPARE(entry->activeInfo()->state, 1);
        set.setInterfaceTimeout(QStringLiteral("oca-1"), true);
        QVERIFY(entry->state().testFlag(CInterfaceRecord::IS_Timeout));
        QCOMPARE(entry->activeInfo()->state, 3);
        CInterfaceRecord r(VM_Status);
        r.setUniqueId(QStringLiteral("oca-1"));
        QVERIFY(set.getRecord(&r));
        QVERIFY(r.isTimeout());

        // By the description when the id is empty.
        CInterfaceRecord byInfo(VM_Name);
        Info probe = oca;
        QVERIFY(set.getRecord(&byInfo, &probe));
        QCOMPARE(byInfo.uniqueId(), QVariant(QStringLiteral("oca-1")));

        CInterfaceRecord load(CInterfaceRecord::VM_Busload);
        load.setBusload(5);
        bool changed = true;
        QCOMPARE(set.setRecord(QStringLiteral("oca-1"), &load, &changed), quint64(CInterfaceRecord::VM_Busload));
        QVERIFY(!changed);
        changed = true;
        QCOMPARE(set.setRecord(QStringLiteral("none"), &load, &changed), 0ull);
        QVERIFY(changed);

        QCOMPARE(set.count(P7742::Controller::DG_Interface), 1);
        QStringList ids;
        QVERIFY(set.listValueRecordIds(P7742::Controller::DG_Interface, ids));
        QCOMPARE(ids, QStringList{"oca-1"});
        QVERIFY(set.renameInterface(QStringLiteral("oca-1"), QStringLiteral("oca-2")));
        QVERIFY(common->interfaceList()->interfaceAt(QStringLiteral("oca-2")));
        QVERIFY(!set.setInterfaceIp(QStringLiteral("oca-2"), QStringLiteral("1.2.3.4")));
        QVERIFY(set.removeRecord(P7742::Controller::DG_Interface, QStringLiteral("oca-2")));
        QCOMPARE(set.count(P7742::Controller::DG_Interface), 0);
    }
};

QTEST_MAIN(TestInterfaces)
#include "tst_interfaces.moc"
