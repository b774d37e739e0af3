// Row removals kept by a deferral as plain values: a close keeps one for each of tens of
// thousands of rows, and holding a heap block for each costs the allocator as much again when
// they are all freed. Counted here with this executable's own operator new; the rows the kept
// removals take when run are those their entries name (keys of one and of two values).
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/group.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
// Blocks of operator new not yet deleted, over the whole process.
std::atomic<long> g_liveBlocks{0};
} // namespace

void *operator new(std::size_t size)
{
    void *block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    ++g_liveBlocks;
    return block;
}
void *operator new[](std::size_t size)
{
    return operator new(size);
}
void operator delete(void *block) noexcept
{
    if (block) {
        --g_liveBlocks;
        std::free(block);
    }
}
void operator delete[](void *block) noexcept
{
    operator delete(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    operator delete(block);
}
void operator delete[](void *block, std::size_t) noexcept
{
    operator delete(block);
}

using namespace P7742::DataModel;
using ChannelKey = CDeviceChannelRecord::DeviceChannelKey;

class TestRowRemovalStorage : public QObject
{
    Q_OBJECT

    static constexpr int kDevices = 40;
    static constexpr int kChannels = 8;

    // Devices 1..kDevices with kChannels channels each, groups 1..kDevices, and channel 1 of
    // device kDevices + 1, which no removal names.
    static bool fill(const ProjectDbFixture &db)
    {
        QStringList rows;
        for (int device = 1; device <= kDevices; ++device) {
            rows << QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) "
                                   "VALUES (%1, 'D', 'Kelo', 1, %1, 0, 0)")
                        .arg(device)
                 << QStringLiteral("INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) "
                                   "VALUES (%1, 'G', 0, 0, 0, 0, 0)")
                        .arg(device);
            for (int channel = 1; channel <= kChannels; ++channel)
                rows << QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) "
                                       "VALUES (%1, %2, 0, 'C')")
                            .arg(channel)
                            .arg(device);
        }
        rows << QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) "
                               "VALUES (1, %1, 0, 'C')")
                    .arg(kDevices + 1);
        return db.exec(rows.join(QLatin1Char(';')));
    }
    static QString counts(const ProjectDbFixture &db)
    {
        return db.value(QStringLiteral("SELECT (SELECT count(*) FROM Devices) || '/' || (SELECT count(*) FROM Groups) "
                                       "|| '/' || (SELECT group_concat(DeviceId || '.' || DeviceChannel) FROM DeviceChannels)"))
            .toString();
    }

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    // Every channel, device and group row of the fixture removed under a deferral: kept
    // without a block each, then run (the rows named go, the other stays), forgotten, or
    // ended with the deferral.
    void keptRemovalsHoldNoBlockEach_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("run") << QStringLiteral("run");
        QTest::newRow("discarded") << QStringLiteral("discard");
        QTest::newRow("deferral ends") << QStringLiteral("end");
    }
    void keptRemovalsHoldNoBlockEach()
    {
        QFETCH(QString, end);
        ProjectDbFixture db;
        QVERIFY(fill(db));
        const QString before = counts(db);
        const QString removed = QStringLiteral("0/0/%1.1").arg(kDevices + 1);
        std::vector<std::unique_ptr<CDeviceChannel>> channels;
        std::vector<std::unique_ptr<ADeviceData>> devices;
        std::vector<std::unique_ptr<CGroupNode>> groups;
        for (int device = 1; device <= kDevices; ++device) {
            for (int channel = 1; channel <= kChannels; ++channel)
                channels.push_back(std::make_unique<CDeviceChannel>(ChannelKey(quint16(device), channel), QStringLiteral("C"),
                                                                    0, QString()));
            devices.emplace_back(ADeviceData::createDevice(DeviceType(0xA7000005)));
            devices.back()->setDeviceId(ADeviceData::DeviceKey(quint16(device)));
            groups.push_back(std::make_unique<CGroupNode>());
            groups.back()->setUniqueId(quint64(device));
        }
        const int kept = kDevices * (kChannels + 2);
        MessageCapture capture;
        {
            CRowRemovalDeferral deferral(db.connection());
            const long live = g_liveBlocks;
            for (int device = 0; device < kDevices; ++device) {
                for (int channel = 0; channel < kChannels; ++channel)
                    channels[std::size_t(device * kChannels + channel)]->removeFromDatabase(db.connection());
                devices[std::size_t(device)]->removeFromDatabase(db.connection());
                QVERIFY(groups[std::size_t(device)]->removeDatabaseEntry(db.connection()));
            }
            QCOMPARE(deferral.keptCount(), kept);
            // The kept removals' storage grows in a few steps: nowhere near a block per row.
            QVERIFY2(g_liveBlocks - live <= 4, qPrintable(QStringLiteral("%1 blocks held for %2 kept removals")
                                                               .arg(g_liveBlocks - live)
                                                               .arg(kept)));
            QCOMPARE(counts(db), before);
            if (end == QLatin1String("run")) {
                QVERIFY(deferral.run());
                QCOMPARE(deferral.keptCount(), 0);
                QCOMPARE(counts(db), removed);
            } else if (end == QLatin1String("discard")) {
                deferral.discard();
                QCOMPARE(deferral.keptCount(), 0);
                QVERIFY(g_liveBlocks - live <= 0);
                QCOMPARE(counts(db), before);
                return;
            }
        }
        QCOMPARE(counts(db), removed);
        QCOMPARE(capture.texts(), QStringList());
    }
};

QTEST_MAIN(TestRowRemovalStorage)
#include "tst_rowremovalstorage.moc"
