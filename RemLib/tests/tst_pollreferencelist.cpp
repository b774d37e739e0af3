// The poll reference list: its per-device keys stay those of the table through inserts,
// erases, moves (replacing or not) and a device's removal.
#include "CMonitorPropertyInfo.h"
#include "CPollReferenceList.h"

#include <QtTest>

#include <algorithm>

using quorvel::RemLib::CMonitorPropertyInfo;
using List = quorvel::RemLib::CPollReferenceList<CMonitorPropertyInfo>;

namespace {
quint64 deviceOf(quint64 key)
{
    return key >> 32;
}

quint64 key(quint64 device, quint32 object)
{
    return (device << 32) | object;
}

std::vector<quint64> sorted(std::vector<quint64> keys)
{
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The device's keys as a scan of the whole table finds them.
std::vector<quint64> scanned(const List &list, quint64 device)
{
    std::vector<quint64> keys;
    for (const auto &entry : list) {
        if (deviceOf(entry.first) == device)
            keys.push_back(entry.first);
    }
    return sorted(keys);
}

void checkIndex(const List &list)
{
    for (quint64 device = 1; device <= 4; ++device)
        QCOMPARE(sorted(list.keysOfDevice(device)), scanned(list, device));
}
} // namespace

class TestPollReferenceList : public QObject
{
    Q_OBJECT

private slots:
    void devicesFollowEveryChange()
    {
        List list(&deviceOf);
        for (quint64 device = 1; device <= 3; ++device) {
            for (quint32 object = 1; object <= 4; ++object)
                list.insert(key(device, object))->second->monitorCount = quint16(device * 10 + object);
        }
        // A second insert keeps the entry and its counts.
        QCOMPARE(list.insert(key(1, 1))->second->monitorCount, quint16(11));
        QCOMPARE(list.size(), std::size_t(12));
        checkIndex(list);

        list.erase(list.find(key(2, 2)));
        checkIndex(list);

        // Device 1's object 3 moves onto device 3's object 3, which gives way; device 1's object
        // 4 moves onto device 3's object 4, which stays (the moved one is dropped); object 1
        // moves to device 4, which had nothing.
        list.move(key(1, 3), key(3, 3), true);
        list.move(key(1, 4), key(3, 4), false);
        list.move(key(1, 1), key(4, 1), true);
        list.move(key(1, 9), key(4, 9), true); // nothing to move
        list.move(key(1, 2), key(1, 2), true); // onto itself: stays
        QCOMPARE(list.find(key(3, 3))->second->monitorCount, quint16(13));
        QCOMPARE(list.find(key(3, 4))->second->monitorCount, quint16(34));
        QCOMPARE(list.find(key(4, 1))->second->monitorCount, quint16(11));
        QVERIFY(list.find(key(4, 9)) == list.end());
        QCOMPARE(list.keysOfDevice(1), std::vector<quint64>{key(1, 2)});
        checkIndex(list);

        QCOMPARE(list.eraseDevice(3), 4);
        QCOMPARE(list.eraseDevice(3), 0);
        QVERIFY(list.keysOfDevice(3).empty());
        QCOMPARE(list.size(), std::size_t(5)); // 1/2, 2/1, 2/3, 2/4, 4/1
        checkIndex(list);

        // A device's last entry erased one by one leaves nothing listed for it.
        list.erase(list.find(key(1, 2)));
        QVERIFY(list.keysOfDevice(1).empty());
        list.insert(key(1, 7));
        checkIndex(list);

        list.clear();
        QCOMPARE(list.size(), std::size_t(0));
        QCOMPARE(list.eraseDevice(2), 0);
        list.insert(key(2, 5));
        QCOMPARE(list.keysOfDevice(2), std::vector<quint64>{key(2, 5)});
    }

    // A module holds an entry's counts through a pointer while it changes the list (a poll
    // switched on for one property while others are monitored or released): the counts stay
    // where they are through the table's growth and other entries' erases and moves, and a
    // device's keys stay exact when its first, middle or last key goes.
    void entriesStayPutWhileOthersChange()
    {
        List list(&deviceOf);
        CMonitorPropertyInfo *held = list.insert(key(1, 1))->second.get();
        held->pollingCount = 7;
        for (quint64 device = 1; device <= 4; ++device) {
            for (quint32 object = 2; object <= 600; ++object)
                list.insert(key(device, object))->second->monitorCount = quint16(object);
        }
        for (const quint32 object : { 2u, 300u, 600u })
            list.erase(list.find(key(1, object)));
        list.move(key(1, 3), key(2, 3), true);
        list.move(key(1, 4), key(4, 700), false);
        QCOMPARE(list.eraseDevice(3), 599);
        QCOMPARE(list.find(key(1, 1))->second.get(), held);
        QCOMPARE(held->pollingCount, quint16(7));
        QCOMPARE(list.find(key(2, 3))->second->monitorCount, quint16(3));
        QCOMPARE(list.find(key(4, 700))->second->monitorCount, quint16(4));
        QCOMPARE(list.keysOfDevice(1).size(), std::size_t(600 - 5));
        checkIndex(list);
        // A moved entry is a copy of the counts, not of the place: the old place is gone.
        QVERIFY(list.find(key(1, 3)) == list.end());
    }
};

QTEST_GUILESS_MAIN(TestPollReferenceList)
#include "tst_pollreferencelist.moc"
