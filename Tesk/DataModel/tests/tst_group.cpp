// Group record and group node: validity, XML form, record exchange and the "Groups" rows.
#include "DataModel/group.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include <QDomDocument>
#include <QtTest>

using namespace P7742::DataModel;
using Key = CGroupRecord::DeviceChannelKey;

namespace {
const char kUnit[] = "DataModel/group";

CGroupRecord fullRecord(quint64 id, GroupType type)
{
    CGroupRecord record;
    record.setUniqueId(QVariant::fromValue(id));
    record.setDisplayName(QStringLiteral("Delay line ") + QString::number(id));
    record.setParentId(1);
    record.setGroupType(type);
    if (type == GT_DeviceChannel)
        record.setDeviceChannel(Key(quint16(40 + id), 2));
    record.setFlags(GF_Locked | GF_Collapsed);
    return record;
}

// A node as the tree creates it: id and kind first, then the record.
std::unique_ptr<CGroupNode> nodeFor(const CGroupRecord &record)
{
    auto node = std::make_unique<CGroupNode>();
    node->setUniqueId(record.uniqueId().toULongLong());
    node->setGroupType(record.groupType());
    node->fillEntry(&record);
    return node;
}
} // namespace

class TestGroup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void recordValidity_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("valid");
        QTest::newRow("unset kind") << -1 << "5" << 3 << false;
        QTest::newRow("unknown kind") << 2 << "5" << 3 << false;
        QTest::newRow("group") << 0 << "5" << 0 << true;
        QTest::newRow("group without id") << 0 << "" << 0 << false;
        QTest::newRow("channel") << 1 << "5" << 3 << true;
        QTest::newRow("channel of device 0") << 1 << "5" << 0 << false;
    }
    void recordValidity()
    {
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(int, device);
        QFETCH(bool, valid);
        CGroupRecord record;
        if (!id.isEmpty())
            record.setUniqueId(id);
        record.setGroupType(GroupType(type));
        record.setDeviceChannel(Key(quint16(device), 1));
        QCOMPARE(record.isValid(), valid);
    }

    void xmlOfFreshRecord()
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("clip"));
        doc.appendChild(root);
        const QDomElement element = CGroupRecord().toXML(root);
        QCOMPARE(element.tagName(), QStringLiteral("CGroupRecord"));
        QCOMPARE(element.parentNode(), QDomNode(root));
        QStringList children;
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            children << e.tagName() + QLatin1Char('=') + e.text();
        QCOMPARE(children, (QStringList{"m_displayName=", "m_deviceChannel=0/0", "m_parentId=0", "m_flags=0",
                                        "m_groupType=-1"}));
    }

    void xmlRoundTripAndRefusal()
    {
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("clip"));
        doc.appendChild(root);
        const CGroupRecord source = fullRecord(12, GT_DeviceChannel);
        QDomElement element = source.toXML(root);
        QCOMPARE(element.attribute(QStringLiteral("id")), QStringLiteral("12"));

        // The id attribute is not read.
        element.setAttribute(QStringLiteral("id"), QStringLiteral("99"));
        CGroupRecord copy;
        copy.setUniqueId(QVariant::fromValue(quint64(12)));
        QVERIFY(copy.fromXML(element));
        QVERIFY(copy.sameMembers(source));

        // A child of another name stops the walk; what came before stays set.
        QDomElement extra = doc.createElement(QStringLiteral("m_color"));
        element.insertAfter(extra, element.firstChildElement(QStringLiteral("m_deviceChannel")));
        CGroupRecord partial;
        QVERIFY(!partial.fromXML(element));
        QCOMPARE(partial.displayName(), source.displayName());
        QCOMPARE(partial.deviceChannel(), source.deviceChannel());
        QCOMPARE(partial.validMembers(), quint64(VM_Name | VM_Key));
        QCOMPARE(partial.parentId(), quint64(0));

        CGroupRecord untouched;
        QVERIFY(!untouched.fromXML(doc.createElement(QStringLiteral("cgrouprecord"))));
        QCOMPARE(untouched.validMembers(), 0ull);
    }

    void fillEntryRules()
    {
        CGroupNode node;
        node.setUniqueId(5);
        node.setGroupType(GT_Group);
        CGroupRecord record;
        record.setUniqueId(6);
        record.setGroupType(GT_DeviceChannel);
        record.setDeviceChannel(Key(3, 1));
        record.setDisplayName(QStringLiteral("Main"));
        MessageCapture capture;
        QCOMPARE(node.fillEntry(&record), quint64(VM_Name));
        QCOMPARE(capture.count(QtWarningMsg, "%s changing uniqueId is not allowed.", {"fillEntry"}), 1);
        QCOMPARE(capture.count(QtWarningMsg, "%s changing groupType of a record is not allowed.", {"fillEntry"}), 1);
        QCOMPARE(node.uniqueId(), quint64(5));
        QCOMPARE(node.groupType(), GT_Group);
        QCOMPARE(node.deviceChannel(), Key());
        QCOMPARE(node.fillEntry(&record), 0ull); // nothing changes a second time
        QCOMPARE(node.fillEntry(nullptr), 0ull);

        node.setDeviceChannel(Key(3, 1));
        QCOMPARE(capture.count(QtWarningMsg, "Trying to set deviceChannel to an non DeviceChannel Node in %s %d", {kUnit}),
                 1);
        QCOMPARE(node.deviceChannel(), Key(3, 1)); // stored all the same
    }

    void rootReportsNoParent()
    {
        CGroupNode root;
        root.setUniqueId(1);
        root.setGroupType(GT_Group);
        root.setParentGroup(8);
        CGroupRecord record(VM_ParentId | VM_UniqueId);
        QVERIFY(root.fillRecord(&record));
        QCOMPARE(record.parentId(), quint64(0));
        QCOMPARE(record.uniqueId().toULongLong(), quint64(1));
        QVERIFY(!root.fillRecord(nullptr));
    }

    void updateOfKindWritesChannel()
    {
        ProjectDbFixture db;
        CGroupNode node;
        node.setUniqueId(3);
        node.setGroupType(GT_DeviceChannel);
        node.setDeviceChannel(Key(9, 2));
        QVERIFY(node.serialize(true, 0xC9041, db.connection()));
        QVERIFY(db.exec(QStringLiteral("UPDATE Groups SET TargetId = 0, TargetChannel = 0, Name = 'outside'")));
        quint64 done = 0;
        QVERIFY(node.serialize(true, VM_Type, db.connection(), &done));
        QCOMPARE(done, quint64(VM_Type | VM_Key));
        QCOMPARE(db.value(QStringLiteral("SELECT TargetId || '/' || TargetChannel || '/' || Name FROM Groups")).toString(),
                 QStringLiteral("9/2/outside"));
    }

    void readMissingAndInvalidRows()
    {
        ProjectDbFixture db;
        CGroupNode missing;
        missing.setUniqueId(44);
        missing.setDisplayName(QStringLiteral("kept"));
        quint64 done = 0xdead;
        QVERIFY(missing.serialize(false, 0xC9041, db.connection(), &done));
        QCOMPARE(missing.displayName(), QStringLiteral("kept"));
        QCOMPARE(done, quint64(0xdead));

        QVERIFY(db.exec(QStringLiteral("INSERT INTO Groups VALUES (7, 'Broken', 1, 0, 2, 1, 0)")));
        CGroupNode broken;
        broken.setUniqueId(7);
        QVERIFY(!broken.serialize(false, 0xC9041, db.connection(), &done));
        QCOMPARE(broken.displayName(), QStringLiteral("Broken")); // read before the channel
        QCOMPARE(broken.groupType(), GT_DeviceChannel);
    }

    void readsOlderLayout()
    {
        ProjectDbFixture db(QStringLiteral("v02"));
        QVERIFY(db.isValid());
        CGroupNode node;
        node.setUniqueId(2);
        quint64 done = 0;
        MessageCapture capture;
        QVERIFY(node.serialize(false, 0xC9041, db.connection(), &done));
        QCOMPARE(done, quint64(0xC9000));
        QCOMPARE(node.displayName(), QStringLiteral("Left hang"));
        QCOMPARE(node.parentGroup(), quint64(1));
        QCOMPARE(node.groupType(), GT_DeviceChannel);
        QCOMPARE(node.deviceChannel(), Key(3 * 64 + 5, 2));
        QCOMPARE(capture.messages().size(), 0);

        QVERIFY(!node.loadFromDatabaseV02(VM_Name, QString()));
        QCOMPARE(capture.count(QtWarningMsg, "Trying to serialize to unknown database connection in %s %d", {kUnit}), 1);
        CGroupNode absent;
        absent.setUniqueId(99);
        QVERIFY(!absent.loadFromDatabaseV02(VM_Name, db.connection()));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("group") << int(GT_Group);
        QTest::newRow("channel") << int(GT_DeviceChannel);
    }
    void roundTrip()
    {
        QFETCH(int, type);
        ProjectDbFixture db;
        const CGroupRecord source = fullRecord(5, GroupType(type));
        auto node = nodeFor(source);
        quint64 done = 0;
        QVERIFY(node->serialize(true, 0xC9041, db.connection(), &done));
        QCOMPARE(done, quint64(0xC9041));

        CGroupNode fresh;
        fresh.setUniqueId(5);
        QVERIFY(fresh.serialize(false, 0xC9041, db.connection(), &done));
        QCOMPARE(done, quint64(0xC9040));
        QVERIFY(fresh == *node);
        CGroupRecord back(source.validMembers());
        QVERIFY(fresh.fillRecord(&back));
        QVERIFY(back.sameMembers(source));

        QVERIFY(fresh.removeDatabaseEntry(db.connection()));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Groups")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestGroup)
#include "tst_group.moc"
