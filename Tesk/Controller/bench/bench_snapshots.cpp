// The snapshot manager on the real data model. Measured in one run:
// - the preparation of a system-settings storing over 50 amplifiers of four channels with the
//   107 names: the time to "Requesting device data...", the process's peak memory, and the
//   longest gap between two event-processing points (a zero timer ticks at each of them;
//   reference: under 100 ms), against building, filtering and shuffling the same property
//   list with plain containers in the same run;
// - storing and recalling a view of 500 faders over 64 channels (16 amplifiers), against the
//   same number of record reads and setProperty calls issued directly.
// Not pass/fail.
// Usage: tesk-snapshot-bench [--runs N]   (default 5)
#include "BenchTiming.h"
#include "BenchDriver.h"
#include "RemoteItemsRig.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CRemLib.h"
#include "Controller/CSnapshotManager.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/snapshot.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CSnapshotKey.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

const QString kLevel = QStringLiteral("Config_PotiLevel");

// The process's peak resident memory in KiB (VmHWM).
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void acceptMonitoring(RemoteItemsRig &rig)
{
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(rig.fixture().can),
                                      static_cast<FakeRemoteModule *>(rig.fixture().oca) }) {
        module->answers.insert(QStringLiteral("monitorDeviceProperty"), true);
        module->answers.insert(QStringLiteral("setDevicePropertyPolling"), true);
    }
}

void systemSettings(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int runs)
{
    RemoteItemsRig rig(driver, 50);
    acceptMonitoring(rig);
    CSnapshotManager *snapshots = CSnapshotManager::getInstance();
    CProgressHandler *progress = rig.controller().progressHandler();
    const long before = peakKiB();

    // The plain list: built, filtered and shuffled with no progress and no event processing.
    int plainCount = 0;
    std::mt19937 random(1);
    const BenchTiming::Stats plain = BenchTiming::timed(runs, [&] {
        QList<CDeviceProperty> properties;
        const QStringList names = CSnapshotManager::propertiesForMonitoring();
        for (const quint16 device : qAsConst(rig.devices))
            rig.controller().remLib()->createDevicePropertiesList(names, device, properties);
        snapshots->RemoveMultiWayProperties(properties);
        snapshots->RemoveUnsupportedProperties(properties);
        std::shuffle(properties.begin(), properties.end(), random);
        plainCount = properties.size();
    });

    std::vector<double> toRequesting, gaps;
    int awaited = 0;
    for (int run = 0; run < runs; ++run) {
        CSnapshotRecord record;
        record.setName(QStringLiteral("System"));
        record.setSnapshotType(CSnapshotRecord::ST_SystemSettings);
        const quint64 id = snapshots->addSnapshot(record);
        QElapsedTimer clock;
        double requesting = -1;
        const auto seen = QObject::connect(rig.fixture().gui.get(), &AGuiInterface::progressUpdate, [&] {
            CProgressInformation info;
            progress->progressInformation(info);
            if (requesting < 0 && info.statusText() == QLatin1String("Requesting device data..."))
                requesting = double(clock.nsecsElapsed()) / 1e6;
        });
        // A zero timer ticks at every event-processing point.
        qint64 lastTick = 0, longestGap = 0;
        QTimer ticker;
        ticker.setInterval(0);
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        });
        ticker.start();
        clock.start();
        snapshots->fillSystemSettingsSnapshot(id);
        longestGap = std::max(longestGap, clock.nsecsElapsed() - lastTick);
        ticker.stop();
        QObject::disconnect(seen);
        toRequesting.push_back(requesting);
        gaps.push_back(double(longestGap) / 1e6);
        awaited = snapshots->awaitedProperties().size();
        // Cancel releases every request and erases the snapshot.
        progress->progressAbort();
    }
    std::sort(toRequesting.begin(), toRequesting.end());
    std::sort(gaps.begin(), gaps.end());
    std::printf("system settings, 50 x 4 channels: %d properties (%d requested)\n", plainCount, awaited);
    std::printf("  plain list (build, filter, shuffle)   p50 %8.2f ms  max %8.2f ms\n", plain.p50, plain.max);
    std::printf("  preparation to \"Requesting...\"        p50 %8.2f ms  max %8.2f ms\n",
                toRequesting[toRequesting.size() / 2], toRequesting.back());
    std::printf("  longest gap between event points      p50 %8.2f ms  max %8.2f ms (reference < 100)\n",
                gaps[gaps.size() / 2], gaps.back());
    std::printf("  peak memory %ld KiB (%ld KiB before the runs)\n", peakKiB(), before);
}

void controlSettings(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int runs)
{
    constexpr int kItems = 500;
    RemoteItemsRig rig(driver, 16);
    CSnapshotManager *snapshots = CSnapshotManager::getInstance();
    QList<CDevicePropertyKey> keys;
    for (int d = 0; d < 16; ++d)
        for (int ch = 1; ch <= 4; ++ch) {
            keys << CDevicePropertyKey(rig.devices.at(d), ch, kLevel);
            rig.storeValue(keys.last(), double(-ch));
        }
    for (int i = 0; i < kItems; ++i) {
        const quint64 item = rig.addItem(quorvel::Gui::RCT_Fader, quorvel::Gui::TT_DirectAccess,
                                         keys.at(i % keys.size()), rig.viewInUse);
        CRemoteControlRecord change;
        change.setControlFlags(quorvel::Gui::ControlFlags(quorvel::Gui::CF_Enabled | quorvel::Gui::CF_Visible));
        change.setState(quorvel::Gui::StateFlags(0));
        rig.controller().currentProject()->dataSet().setRecord(QVariant::fromValue(item), &change);
    }
    quint64 stored = 0;
    int entries = 0;
    const BenchTiming::Stats store = BenchTiming::timed(runs, [&] {
        if (stored != 0)
            snapshots->removeSnapshot(stored);
        CSnapshotRecord record;
        record.setName(QStringLiteral("View"));
        record.setSnapshotType(CSnapshotRecord::ST_ControlSettings);
        stored = snapshots->createSnapshot(record, { rig.viewInUse });
    });
    entries = snapshots->listSnapshotEntries(quorvel::CoreLib::DataTypes::CSnapshotKey(stored)).size();
    bool recalled = true;
    const BenchTiming::Stats recall = BenchTiming::timed(runs, [&] { recalled = snapshots->sendSnapshot(stored) && recalled; });
    const BenchTiming::Stats reads = BenchTiming::timed(runs, [&] {
        for (int i = 0; i < kItems; ++i) {
            DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value);
            record.setUniqueId(keys.at(i % keys.size()).toString());
            rig.controller().getRecord(&record);
        }
    });
    const BenchTiming::Stats writes = BenchTiming::timed(runs, [&] {
        for (int i = 0; i < keys.size(); ++i)
            rig.controller().setProperty(keys.at(i), double(-(i % 4) - 1));
    });
    std::printf("control settings, %d faders over 64 channels: %d entries, recall %s\n", kItems, entries,
                recalled ? "complete" : "refused");
    std::printf("  store (createSnapshot)                p50 %8.2f ms  max %8.2f ms\n", store.p50, store.max);
    std::printf("  %d record reads directly             p50 %8.2f ms  max %8.2f ms\n", kItems, reads.p50, reads.max);
    std::printf("  recall (sendSnapshot)                 p50 %8.2f ms  max %8.2f ms\n", recall.p50, recall.max);
    std::printf("  %d setProperty calls directly         p50 %8.2f ms  max %8.2f ms\n", int(keys.size()), writes.p50,
                writes.max);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = BenchTiming::countArgument(app.arguments(), QStringLiteral("--runs"), 5);
    const std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> driver =
        BenchDriver::shipping(QStringLiteral(SHIPPING_DB));
    if (!driver) {
        std::fprintf(stderr, "no driver database\n");
        return 1;
    }
    systemSettings(driver.get(), runs);
    controlSettings(driver.get(), runs);
    return 0;
}
