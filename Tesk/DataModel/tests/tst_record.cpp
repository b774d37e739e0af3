// Records: mask rules, generic member access, value list, copying and the dump.
#include "DataModel/group.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"

#include <QtTest>

using namespace P7742::DataModel;

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void oneArgumentConstructorHasNoType()
    {
        ARecord record(0x1);
        QCOMPARE(int(record.type()), -1);
        QCOMPARE(record.validMembers(), 0x1ull);
        QVERIFY(record.isSerializable());
        QVERIFY(record.processModifyProject());
        QVERIFY(!record.uniqueId().isValid());
    }

    void checkValidMembers_data()
    {
        QTest::addColumn<quint64>("mask");
        QTest::addColumn<quint64>("asked");
        QTest::addColumn<bool>("expected");
        QTest::newRow("nothing asked") << quint64(0) << quint64(0) << true;
        QTest::newRow("nothing asked of a set mask") << quint64(0x1) << quint64(0) << true;
        QTest::newRow("one of two bits") << quint64(0x1) << quint64(0x80001) << false;
        QTest::newRow("both bits") << quint64(0x80001) << quint64(0x80001) << true;
        QTest::newRow("above 32 bits") << quint64(0x100000000) << quint64(0x100000000) << true;
    }
    void checkValidMembers()
    {
        QFETCH(quint64, mask);
        QFETCH(quint64, asked);
        QFETCH(bool, expected);
        ARecord record(mask);
        QCOMPARE(record.checkValidMembers(asked), expected);
        QCOMPARE(record.isValid(asked), expected);
    }

    void genericMemberAccess()
    {
        CGroupRecord record;
        record.setUniqueId(7);
        record.setSerializable(false);
        QCOMPARE(record.memberValue(VM_UniqueId).toInt(), 7);
        QCOMPARE(record.memberValue(VM_Serializable).toBool(), false);
        // Combined bits never name one member, even when both are valid.
        QVERIFY(!record.memberValue(VM_UniqueId | VM_Serializable).isValid());

        record.removeValidMembers(VM_UniqueId);
        QVERIFY(!record.memberValue(VM_UniqueId).isValid());
        QVERIFY(record.setMemberValue(VM_UniqueId, 9));
        QVERIFY(record.checkValidMembers(VM_UniqueId));
        QCOMPARE(record.uniqueId().toInt(), 9);

        // Members of the record class go through its table.
        QVERIFY(!record.memberValue(VM_Name).isValid());
        QVERIFY(record.setMemberValue(VM_Name, QStringLiteral("Front fill")));
        QCOMPARE(record.displayName(), QStringLiteral("Front fill"));
        QCOMPARE(record.memberValue(VM_Name).toString(), QStringLiteral("Front fill"));
        QVERIFY(record.setMemberValue(VM_ParentId, QVariant::fromValue(quint64(0x100000001))));
        QCOMPARE(record.parentId(), quint64(0x100000001));
        QVERIFY(!record.setMemberValue(VM_Value, 1));
        QVERIFY(!record.checkValidMembers(VM_Value));
        QVERIFY(!ARecord().setMemberValue(VM_Name, QStringLiteral("x")));
    }

    void valueList()
    {
        ARecord record;
        QList<QVariant> list{QVariant(42)};
        QVERIFY(!record.hasValueList());
        QVERIFY(!record.valueList(list));
        QCOMPARE(list.size(), 1); // left alone
        QVERIFY(!record.removeFromValueList(1));

        QVERIFY(record.addToValueList(5));
        QVERIFY(record.checkValidMembers(VM_ValueList));
        QVERIFY(!record.removeFromValueList(6));
        QVERIFY(record.removeFromValueList(5));
        QVERIFY(record.hasValueList()); // empty, still there
        QVERIFY(record.checkValidMembers(VM_ValueList));
        QVERIFY(record.valueList(list));
        QVERIFY(list.isEmpty());

        record.clearValueList();
        QVERIFY(!record.hasValueList());
        QVERIFY(!record.checkValidMembers(VM_ValueList));
    }

    void copyAndEquality()
    {
        QObject owner;
        CGroupRecord source(0, &owner);
        source.setUniqueId(3);
        source.setDisplayName(QStringLiteral("Delays"));
        source.setDeviceChannel(CGroupRecord::DeviceChannelKey(12, 2));
        source.setGroupType(GT_DeviceChannel);
        source.setCollapsed(true);
        source.addToValueList(QStringLiteral("a"));

        const CGroupRecord copy(source);
        QCOMPARE(copy.parent(), nullptr);
        QVERIFY(copy.sameMembers(source));
        QVERIFY(copy == source);

        CGroupRecord target;
        target.addToValueList(1);
        target = source;
        QCOMPARE(target.parent(), nullptr);
        QVERIFY(target.sameMembers(source));
        target.setFlags(GF_Locked);
        QVERIFY(!target.sameMembers(source));
        QVERIFY(target == source); // equality looks at type, id and list only

        // Assigning from a record without a list frees the target's.
        ARecord noList(ARecord::RT_Group, 0);
        noList.setUniqueId(3);
        ARecord withList(ARecord::RT_Group, 0);
        withList.addToValueList(1);
        withList = noList;
        QVERIFY(!withList.hasValueList());
        QVERIFY(withList == noList);

        // An empty list is not the same as no list.
        ARecord emptyList(ARecord::RT_Group, 0);
        emptyList.setUniqueId(3);
        emptyList.addToValueList(1);
        emptyList.removeFromValueList(1);
        QVERIFY(emptyList != noList);
        ARecord otherType(ARecord::RT_Picture, 0);
        otherType.setUniqueId(3);
        QVERIFY(otherType != noList);
    }

    void dumpWritesSixWarningLines()
    {
        ARecord record(ARecord::RT_Group, 0x1001);
        record.setUniqueId(QStringLiteral("77"));
        record.setProcessModifyProject(false);
        MessageCapture capture;
        record.dump(0);
        const QStringList expected{
            QStringLiteral("** An ARecord at 0x%1 **").arg(quintptr(&record), 0, 16),
            QStringLiteral("m_type:                    9"),
            QStringLiteral("m_uniqueId:                77"),
            QString::asprintf("m_validMembers:            %#llX", 0x1001ull),
            QStringLiteral("m_serializable:            1"),
            QStringLiteral("m_processModifyProject:    0"),
        };
        QCOMPARE(capture.messages().size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(capture.messages().at(i).type, QtWarningMsg);
            QCOMPARE(capture.messages().at(i).text, expected.at(i));
        }
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
