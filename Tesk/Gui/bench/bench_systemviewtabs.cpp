// The system-view tabs' lookups, not pass/fail:
// - snapshot names: the next free default name of the snapshot list among 1,000 snapshots
//   ("Snapshot", "Snapshot 1" to "Snapshot 999" but "Snapshot 500"), record reads counted,
//   against the same search over a QSet of the names;
// - Tarvex sources: the sources tab built over 256 source groups (every second one with Tarvex
//   on), record reads counted, against inserting the same names into a QStandardItemModel.
// - system check: one monitored state change into an active calibration tab of 100 and 500
//   rows, sorted by the status column and not, and a calibration run of 200 channels with four
//   state changes each, record reads counted, against a QStandardItemModel doing the same row
//   lookup, update and re-sort (the rows name channels without records: every cell read and
//   sort key is a failed record read, the tab's worst case of reads per change).
// - Tarvex slots: 64 devices connecting (one status notice each) into an active slot tab of
//   16 source groups x 16 slots x 24 data entries spread over the 64 devices, the slowest
//   handler and record reads counted, against refreshing the status cells of an item model
//   of the 256 rows for every device.
// Usage: tesk-systemviewtabs-bench [--rounds N]   (default 20)
#include "GuiFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "Controller/CSnapshotManager.h"
#include "Controller/CSourceManager.h"
#include "DataModel/snapshot.h"
#include "DataModel/sourceGroup.h"
#include "Gui/Views/Tabs/CControlSettingsSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSourceSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSlotSelectionTab.h"
#include "Gui/Views/tarvexSlotTable/CTarvexSlotTableView.h"
#include "Controller/CTarvexManager.h"
#include "DataModel/loudspeaker.h"
#include "dataTypes/CSourceGroupKey.h"
#include "DataModel/tarvex.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"
#include "Gui/recordModel/ARecordModel.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QHeaderView>

#include <QElapsedTimer>
#include <QSet>
#include <QStandardItemModel>

#include <cstdio>

using namespace P7742;
using namespace P7742::GUI::Views::Tabs;

namespace {

void snapshotNames(int rounds)
{
    GuiFixture f;
    auto *snapshots = Controller::CSnapshotManager::getInstance();
    QSet<QString> names;
    for (int i = 0; i < 1000; ++i) {
        const QString name = i == 0 ? QStringLiteral("Snapshot") : QStringLiteral("Snapshot %1").arg(i == 500 ? 1000 : i);
        DataModel::CSnapshotRecord record;
        record.setName(name);
        record.setSnapshotType(DataModel::CSnapshotRecord::ST_ControlSettings);
        snapshots->addSnapshot(record);
        names.insert(name);
    }
    SnapshotTabs::CControlSettingsSelectionTab tab;
    QElapsedTimer clock;
    const int readsBefore = f.controller().reads;
    clock.start();
    QString found;
    for (int r = 0; r < rounds; ++r)
        found = tab.createUniqueSnapshotName();
    const double tabMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
    const int reads = (f.controller().reads - readsBefore) / rounds;
    clock.restart();
    QString baseline;
    for (int r = 0; r < rounds; ++r) {
        baseline = QStringLiteral("Snapshot");
        for (int n = 1; names.contains(baseline); ++n)
            baseline = QStringLiteral("Snapshot %1").arg(n);
    }
    const double setMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
    std::printf("snapshot names: 1000 snapshots, next name \"%s\" (QSet \"%s\"): %.3f ms, %d record reads; QSet %.3f ms\n",
                qPrintable(found), qPrintable(baseline), tabMs, reads, setMs);
}

void tarvexSources(int rounds)
{
    GuiFixture f;
    auto *sources = Controller::CSourceManager::getInstance();
    QStringList shown;
    for (int i = 1; i <= 256; ++i) {
        DataModel::CSourceGroupRecord group;
        group.setUniqueId(QVariant::fromValue(quint64(i)));
        group.setName(QStringLiteral("Group %1").arg(i, 3, 10, QLatin1Char('0')));
        group.setTarvexEnable(i % 2 == 0);
        sources->addSourceGroup(group);
        if (i % 2 == 0)
            shown << group.name();
    }
    QElapsedTimer clock;
    const int readsBefore = f.controller().reads;
    clock.start();
    for (int r = 0; r < rounds; ++r) {
        TarvexTabs::CTarvexSourceSelectionTab tab;
        tab.createTable();
    }
    const double tabMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
    const int reads = (f.controller().reads - readsBefore) / rounds;
    clock.restart();
    for (int r = 0; r < rounds; ++r) {
        QStandardItemModel model;
        for (const QString &name : qAsConst(shown))
            model.appendRow(new QStandardItem(name));
        model.sort(0);
    }
    const double itemMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
    std::printf("Tarvex sources: 256 groups, 128 listed: %.3f ms, %d record reads; QStandardItemModel %.3f ms\n", tabMs,
                reads, itemMs);
}

// The tab with rows for channels 1/1 to n, active and in use, sorted by the status column
// when asked.
struct SystemCheckBenchTab
{
    SystemCheckBenchTab(int rows, bool sortedByStatus)
    {
        tab.onViewInUseChanged(true);
        tab.onViewActiveChanged(true);
        auto *model = qobject_cast<P7742::GUI::ARecordModel *>(tab.table()->model());
        QStringList ids;
        for (int i = 0; i < rows; ++i)
            ids << channel(i);
        model->insertRowsEx(0, rows, ids);
        const int column = sortedByStatus ? tab.findColumnByCCOL(GUI::Views::ChannelTable::CCOL_SystemCheckStatus)
                                          : tab.findColumnByCCOL(GUI::Views::ChannelTable::CCOL_Name);
        tab.table()->sortByColumn(column, Qt::AscendingOrder);
    }
    static QString channel(int i) { return QStringLiteral("%1/%2").arg(1 + i / 16).arg(1 + i % 16); }
    static QString property(int i, const char *name)
    {
        return quorvel::CoreLib::DataTypes::CDevicePropertyKey(quint16(1 + i / 16), 1 + i % 16, QLatin1String(name))
            .toString();
    }
    void change(int i, const char *name)
    {
        tab.onDataChanged(DT_DeviceProperty, property(i, name), DataModel::VM_Value, QVariant());
    }
    SystemCheckTabs::CSystemCheckSpeakerSelectionTab tab;
};

// The same lookup, cell update and (when sorted) re-sort on an item model of the rows.
double itemModelChanges(int rows, int changes, bool sorted)
{
    QStandardItemModel model;
    for (int i = 0; i < rows; ++i)
        model.appendRow({ new QStandardItem(SystemCheckBenchTab::channel(i)), new QStandardItem(QString()) });
    QElapsedTimer clock;
    clock.start();
    for (int c = 0; c < changes; ++c) {
        const QList<QStandardItem *> found = model.findItems(SystemCheckBenchTab::channel(c % rows));
        if (!found.isEmpty())
            model.item(found.first()->row(), 1)->setText(QString::number(c % 5));
        if (sorted)
            model.sort(1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
}

void systemCheckChanges(int rounds)
{
    GuiFixture f;
    for (int rows : { 100, 500 }) {
        for (bool sorted : { false, true }) {
            SystemCheckBenchTab bench(rows, sorted);
            const int readsBefore = f.controller().reads;
            QElapsedTimer clock;
            clock.start();
            for (int r = 0; r < rounds; ++r)
                bench.change(r % rows, "En_En_LoadCheckState");
            const double tabMs = double(clock.nsecsElapsed()) / 1e6 / rounds;
            const int reads = (f.controller().reads - readsBefore) / rounds;
            const double itemMs = itemModelChanges(rows, rounds, sorted) / rounds;
            std::printf("system check: %d rows, %s, one state change: %.3f ms, %d record reads; "
                        "QStandardItemModel %.3f ms\n",
                        rows, sorted ? "sorted by status" : "sorted by name", tabMs, reads, itemMs);
        }
    }
    // A calibration run: 200 channels, each state going through four values.
    SystemCheckBenchTab bench(200, true);
    const int readsBefore = f.controller().reads;
    QElapsedTimer clock;
    clock.start();
    double slowest = 0;
    for (int step = 0; step < 4; ++step) {
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer one;
            one.start();
            bench.change(i, "En_En_CalibrateState");
            slowest = qMax(slowest, double(one.nsecsElapsed()) / 1e6);
        }
    }
    const double runMs = double(clock.nsecsElapsed()) / 1e6;
    const int reads = f.controller().reads - readsBefore;
    std::printf("calibration run: 200 channels x 4 state changes, sorted by status: %.1f ms (slowest change %.2f ms), "
                "%d record reads; QStandardItemModel %.1f ms\n",
                runMs, slowest, reads, itemModelChanges(200, 800, true));
}

void tarvexDevicesConnecting()
{
    GuiFixture f;
    auto *sources = Controller::CSourceManager::getInstance();
    auto *tarvex = Controller::CTarvexManager::getInstance();
    QVariantList groups;
    int entry = 0;
    for (int g = 1; g <= 16; ++g) {
        DataModel::CSourceGroupRecord group;
        group.setUniqueId(QVariant::fromValue(quint64(g)));
        group.setName(QStringLiteral("Group %1").arg(g));
        group.setTarvexEnable(true);
        sources->addSourceGroup(group);
        groups << QString::number(g);
        for (int n = 1; n <= 16; ++n) {
            DataModel::CTarvexSlotRecord slot;
            slot.setSourceGroupId(quint64(g));
            slot.setSlotNumber(n);
            slot.setName(QStringLiteral("Slot %1").arg(n));
            const quint64 slotId = tarvex->addTarvexSlot(slot);
            for (int e = 0; e < 24; ++e, ++entry) {
                DataModel::CTarvexDataRecord data;
                data.setSlotId(slotId);
                // An entry reads its amplifier channel through its loudspeaker: one per entry.
                const quorvel::CoreLib::DataTypes::CDeviceChannelKey channel(quint16(1 + entry % 64), 1 + e % 4);
                DataModel::CLoudspeakerRecord speaker;
                speaker.setUniqueId(QVariant::fromValue(quint64(entry + 1)));
                speaker.setSourceGroupKey(quorvel::CoreLib::DataTypes::CSourceGroupKey(quint64(g)));
                speaker.setDeviceChannelKey(channel);
                sources->addLoudspeaker(speaker);
                data.setLoudspeakerId(quint64(entry + 1));
                data.setDeviceChannelKey(channel);
                data.setSlotNumber(n);
                data.setTarvexData(QByteArray(64, char(0x11)));
                tarvex->addTarvexData(data);
            }
        }
    }
    TarvexTabs::CTarvexSlotSelectionTab tab;
    tab.onViewInUseChanged(true);
    tab.onViewActiveChanged(true);
    tab.onExternalSelectionChanged(groups, GUI::TID_Sources);
    const int rows = tab.table() && tab.table()->model() ? tab.table()->model()->rowCount() : 0;
    const int readsBefore = f.controller().reads;
    QElapsedTimer clock;
    clock.start();
    double slowest = 0;
    for (int d = 1; d <= 64; ++d) {
        QElapsedTimer one;
        one.start();
        tab.onDataChanged(DT_Device, QVariant(uint(d)), DataModel::VM_Status, QVariant());
        slowest = qMax(slowest, double(one.nsecsElapsed()) / 1e6);
    }
    const double tabMs = double(clock.nsecsElapsed()) / 1e6;
    const int reads = f.controller().reads - readsBefore;
    QStandardItemModel model;
    for (int r = 0; r < 256; ++r)
        model.appendRow({ new QStandardItem(QString::number(r)), new QStandardItem(QString()) });
    clock.restart();
    for (int d = 1; d <= 64; ++d) {
        for (int r = 0; r < model.rowCount(); ++r)
            model.item(r, 1)->setText(QString::number((r + d) % 7));
    }
    const double itemMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("Tarvex slots: 64 devices connecting, %d rows of 16 groups x 16 slots x 24 entries: %.1f ms (slowest "
                "handler %.2f ms), %d record reads; QStandardItemModel %.1f ms\n",
                rows, tabMs, slowest, reads, itemMs);
}

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int rounds = GuiBenchApplication::countOption("--rounds", 20);
    snapshotNames(rounds);
    tarvexSources(rounds);
    systemCheckChanges(rounds);
    tarvexDevicesConnecting();
    return 0;
}
