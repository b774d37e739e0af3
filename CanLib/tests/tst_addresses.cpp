// Device keys, idents and address-conflict counting.
#include "CanDevice/CCanDeviceAddress.h"
#include "CanDevice/CCanDeviceIdent.h"
#include "CanDevice/CScanHelper.h"

#include <QtTest>

using namespace quorvel::RemLib::CanLib::CanDevice;

class TestAddresses : public QObject
{
    Q_OBJECT
private slots:
    void keyText_data();
    void keyText();
    void validateAndClassCut();
    void filterCoversClass();
    void broadcastList();
    void conflicts_data();
    void conflicts();
    void noConflicts();
    void identPackedAndCompared();
};

void TestAddresses::keyText_data()
{
    QTest::addColumn<quint32>("key");
    QTest::addColumn<QString>("text");
    auto row = [](const char *name, quint32 key, const char *text) {
        QTest::newRow(name) << key << QString::fromLatin1(text);
    };
    row("zero", 0, " 0:0.00");
    row("all interfaces", CCanDeviceAddress(0, 0, 255).key(), "255:0.00");
    row("ifc 3 class 1 id 5", CCanDeviceAddress(1, 5, 3).key(), " 3:1.05");
    row("ifc 12 class 0 id 42", CCanDeviceAddress(0, 42, 12).key(), "12:0.42");
}

void TestAddresses::keyText()
{
    QFETCH(quint32, key);
    QFETCH(QString, text);
    QCOMPARE(CCanDeviceAddress::deviceKeyToString(key), text);
    QCOMPARE(CCanDeviceAddress(key).toString(), text);
}

void TestAddresses::validateAndClassCut()
{
    QCOMPARE(CCanDeviceAddress::validate(8, 64), 3);
    QCOMPARE(CCanDeviceAddress::validate(7, 63), 0);
    QCOMPARE(CCanDeviceAddress::validate(8, 1), 1);
    QCOMPARE(CCanDeviceAddress::validate(1, 64), 2);
    const CCanDeviceAddress cut(9, 5, 1);
    QCOMPARE(int(cut.deviceClass()), 1);
    QCOMPARE(int(cut.id()), 5);
    QCOMPARE(cut.key(), 0x10045u);
    // The identifier's message class is dropped.
    QCOMPARE(CCanDeviceAddress(quorvel::CoreLib::DataTypes::CCanId(quint16(0x487)), 2).key(),
             0x20087u);
    QVERIFY(CCanDeviceAddress::m_metaId != 0);
    QCOMPARE(QMetaType::type("CCanDeviceAddress"), CCanDeviceAddress::m_metaId);
}

void TestAddresses::filterCoversClass()
{
    const CCanDeviceAddress filter(2, 0, 255);
    for (quint8 ifc : { 1, 7, 252 }) {
        for (quint8 id : { 1, 17, 63 })
            QVERIFY(CCanDeviceAddress::filter(CCanDeviceAddress(2, id, ifc), filter));
        QVERIFY(!CCanDeviceAddress::filter(CCanDeviceAddress(3, 1, ifc), filter));
    }
    QVERIFY(!CCanDeviceAddress::filter(CCanDeviceAddress(2, 5, 1), CCanDeviceAddress(2, 0, 2)));
    QVERIFY(!CCanDeviceAddress::filter(CCanDeviceAddress(2, 5, 1), CCanDeviceAddress(2, 6, 1)));
    QVERIFY(CCanDeviceAddress::filter(CCanDeviceAddress(2, 5, 1), CCanDeviceAddress(2, 5, 1)));
}

void TestAddresses::broadcastList()
{
    QList<unsigned int> keys;
    QVERIFY(CCanDeviceAddress::appendBroadcastKey(CCanDeviceAddress(2, 7, 1), keys));
    QCOMPARE(keys, QList<unsigned int>({ CCanDeviceAddress(2, 0, 1).key() }));
    QVERIFY(CCanDeviceAddress::appendBroadcastKey(CCanDeviceAddress(2, 9, 1), keys));
    QCOMPARE(keys.size(), 1);
    QVERIFY(CCanDeviceAddress::appendBroadcastKey(CCanDeviceAddress(3, 9, 1), keys));
    QCOMPARE(keys,
             QList<unsigned int>(
                 { CCanDeviceAddress(2, 0, 1).key(), CCanDeviceAddress(3, 0, 1).key() }));
    // An entry for every interface absorbs the class on any interface.
    QList<unsigned int> wide { CCanDeviceAddress(4, 0, 255).key() };
    CCanDeviceAddress::appendBroadcastKey(CCanDeviceAddress(4, 3, 9), wide);
    QCOMPARE(wide.size(), 1);
}

void TestAddresses::conflicts_data()
{
    // Answers as (key, guid, random 1); the expected count of address 0x87 at the end.
    QTest::addColumn<QList<QList<quint32>>>("answers");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<bool>>("revealed");
    const quint32 k1 = CCanDeviceAddress(2, 7, 1).key();
    const quint32 k2 = CCanDeviceAddress(2, 7, 2).key();
    QTest::newRow("same device again")
        << QList<QList<quint32>> { { k1, 0xA7000004, 0x11 }, { k1, 0xA7000004, 0x11 } } << 0
        << QList<bool> { false, false };
    QTest::newRow("same guid, other random")
        << QList<QList<quint32>> { { k1, 0xA7000004, 0x11 }, { k1, 0xA7000004, 0x22 } } << 2
        << QList<bool> { false, true };
    QTest::newRow("one address on two interfaces")
        << QList<QList<quint32>> { { k1, 0xA7000004, 0x11 }, { k2, 0xA7000005, 0x33 } } << 2
        << QList<bool> { false, true };
    QTest::newRow("second device repeats") << QList<QList<quint32>> {
        { k1, 0xA7000004, 0x11 }, { k1, 0xA7000004, 0x22 }, { k1, 0xA7000004, 0x22 }
    } << 3 << QList<bool> { false, true, true };
}

void TestAddresses::conflicts()
{
    QFETCH(QList<QList<quint32>>, answers);
    QFETCH(int, count);
    QFETCH(QList<bool>, revealed);
    CScanHelper helper;
    for (int i = 0; i < answers.size(); ++i) {
        const auto &a = answers[i];
        QCOMPARE(helper.onScanned(a[0], a[1], quint8(a[2]), false), revealed[i]);
    }
    helper.stopAddressConflictCount();
    QCOMPARE(helper.addressConflictCount(0x87), count);
    QCOMPARE(helper.addressConflictCount(0), count);
    QList<QPair<unsigned short, int>> list;
    QCOMPARE(helper.addressConflictedDevices(list), count);
    QCOMPARE(list.size(), count ? 1 : 0);
}

void TestAddresses::noConflicts()
{
    CScanHelper helper;
    helper.stopAddressConflictCount();
    QCOMPARE(helper.addressConflictCount(0), 0);
    QList<QPair<unsigned short, int>> list { { 1, 1 } };
    QCOMPARE(helper.addressConflictedDevices(list), 0);
    QCOMPARE(list.size(), 1);
}

void TestAddresses::identPackedAndCompared()
{
    QCOMPARE(sizeof(CCanDeviceIdent), size_t(7));
    const CCanDeviceIdent a(0xA7000004, 1, 2, 3);
    CCanDeviceIdent b(a);
    QVERIFY(a == b);
    b.m_random2 = 4;
    QVERIFY(a != b);
    QVERIFY(CCanDeviceIdent() == CCanDeviceIdent(0, 0, 0, 0));
}

QTEST_GUILESS_MAIN(TestAddresses)
#include "tst_addresses.moc"
