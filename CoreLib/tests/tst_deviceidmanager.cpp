#include "dataTypes/CDeviceIdManager.h"

#include <QtTest>

using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::CoreLib::Tools::CDeviceIdManager;

class TestDeviceIdManager : public QObject
{
    Q_OBJECT

    static CRemId rid(const char *text) { return CRemId(QString::fromLatin1(text)); }

    static void expectPair(const CDeviceIdManager &manager, quint16 deviceId, const char *text)
    {
        const quint16 word = rid(text).id();
        QCOMPARE(manager.m_deviceIdMap.value(deviceId), quint32(word));
        QCOMPARE(manager.m_remIdMap.value(word), quint32(deviceId));
    }

private slots:
    void newIds()
    {
        CDeviceIdManager manager;
        QCOMPARE(manager.createNewUniqueId(0), quint16(1));
        QCOMPARE(manager.createNewUniqueId(500), quint16(500));
        QCOMPARE(manager.createNewUniqueId(65535), quint16(65535));
        QCOMPARE(manager.createNewUniqueId(0), quint16(1)); // nothing recorded

        manager.setRemId(rid("3.05"), 1);
        QCOMPARE(manager.createNewUniqueId(0), quint16(2));
        QCOMPARE(manager.createNewUniqueId(1), quint16(2));
        QCOMPARE(manager.createNewUniqueId(2), quint16(2));
        manager.setRemId(rid("3.06"), 2);
        manager.setRemId(rid("3.08"), 4);
        QCOMPARE(manager.createNewUniqueId(4), quint16(3)); // lowest gap
    }

    // Ids handed out one by one stay the lowest free ones whichever way an entry goes.
    void lowestFreeAfterRemovals()
    {
        CDeviceIdManager rig;
        for (quint16 id = 1; id <= 40; ++id) {
            QCOMPARE(rig.createNewUniqueId(0), id);
            rig.setRemId(CRemId(quint16(0x4000 + id)), id);
        }
        QCOMPARE(rig.createNewUniqueId(0), quint16(41));
        // The id free after the release, and the next one once that is taken again.
        const auto row = [&](const char *how, auto &&release, quint16 freed, quint16 next) {
            CDeviceIdManager manager = rig;
            release(manager);
            manager.setRemId(CRemId(quint16(0x4100)), 60); // as many entries as before
            QVERIFY2(manager.createNewUniqueId(0) == freed, how);
            manager.setRemId(CRemId(quint16(0x5000)), freed);
            QVERIFY2(manager.createNewUniqueId(0) == next, how);
        };
        row("by device id", [](CDeviceIdManager &m) { m.remove(quint16(7)); }, 7, 41);
        row("by remote id", [](CDeviceIdManager &m) { m.remove(CRemId(quint16(0x4007))); }, 7, 41);
        row("remote id moved to another device",
            [](CDeviceIdManager &m) { m.setId(50, CRemId(quint16(0x4007))); }, 7, 41);
        // An owner that empties a map itself and fills it again.
        row("map emptied by its owner", [](CDeviceIdManager &m) {
            m.m_deviceIdMap.clear();
            m.m_deviceIdMap.insert(5, 0x4005);
        }, 1, 2);
    }

    void exhausted()
    {
        CDeviceIdManager manager;
        for (quint32 id = 1; id <= 65534; ++id) {
            manager.m_deviceIdMap.insert(quint16(id), id);
        }
        QCOMPARE(manager.createNewUniqueId(65535), quint16(65535));
        QTest::ignoreMessage(QtCriticalMsg, "No more unique device ids available!");
        QCOMPARE(manager.createNewUniqueId(0), quint16(0));
        QTest::ignoreMessage(QtCriticalMsg, "No more unique device ids available!");
        QCOMPARE(manager.createNewUniqueId(17), quint16(0));
    }

    void setRemIdMovesDevice()
    {
        CDeviceIdManager manager;
        manager.setRemId(rid("3.05"), 7);
        manager.setRemId(rid("3.06"), 7);
        expectPair(manager, 7, "3.06");
        QVERIFY(!manager.m_remIdMap.contains(rid("3.05").id()));
        QCOMPARE(manager.m_deviceIdMap.size(), 1);
    }

    void setRemIdKeepsOldReverse()
    {
        CDeviceIdManager manager;
        manager.setRemId(rid("3.05"), 7);
        manager.setRemId(rid("3.05"), 8);
        expectPair(manager, 8, "3.05");
        QCOMPARE(manager.m_deviceIdMap.value(7), quint32(rid("3.05").id()));
    }

    void setIdKeepsOldReverse()
    {
        CDeviceIdManager manager;
        manager.setId(7, rid("3.05"));
        expectPair(manager, 7, "3.05");
        manager.setId(8, rid("3.05")); // the remote id moves to device 8
        expectPair(manager, 8, "3.05");
        QVERIFY(!manager.m_deviceIdMap.contains(7));
        manager.setId(8, rid("3.06")); // device 8 also gets 3.06; 3.05 keeps pointing at 8
        expectPair(manager, 8, "3.06");
        QCOMPARE(manager.m_remIdMap.value(rid("3.05").id()), quint32(8));
        manager.setId(8, rid("3.06")); // unchanged
        QCOMPARE(manager.m_remIdMap.size(), 2);
    }

    void removeById()
    {
        CDeviceIdManager manager;
        manager.setRemId(rid("3.05"), 7);
        manager.m_deviceIdMap.insert(9, 0); // remote id 0.00
        manager.m_remIdMap.insert(0, 9);
        manager.remove(quint16(9));
        QVERIFY(manager.m_deviceIdMap.contains(9));
        manager.remove(quint16(42));
        QCOMPARE(manager.m_deviceIdMap.size(), 2);
        QCOMPARE(manager.m_remIdMap.size(), 2);
        manager.remove(quint16(7));
        QVERIFY(!manager.m_deviceIdMap.contains(7));
        QVERIFY(!manager.m_remIdMap.contains(rid("3.05").id()));
    }

    void removeByRemId()
    {
        CDeviceIdManager manager;
        manager.setRemId(rid("3.05"), 7);
        manager.setRemId(rid("4.01"), 8);
        manager.remove(rid("9.09"));
        QCOMPARE(manager.m_deviceIdMap.size(), 2);
        manager.remove(rid("3.05"));
        QVERIFY(!manager.m_deviceIdMap.contains(7));
        QVERIFY(!manager.m_remIdMap.contains(rid("3.05").id()));
        expectPair(manager, 8, "4.01");
    }
};

QTEST_GUILESS_MAIN(TestDeviceIdManager)
#include "tst_deviceidmanager.moc"
