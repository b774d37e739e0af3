// The system-view tabs' lookups, not pass/fail:
// - snapshot names: the next free default name of the snapshot list among 1,000 snapshots
//   ("Snapshot", "Snapshot 1" to "Snapshot 999" but "Snapshot 500"), record reads counted,
//   against the same search over a QSet of the names;
// - Tarvex sources: the sources tab built over 256 source groups (every second one with Tarvex
//   on), record reads counted, against inserting the same names into a QStandardItemModel.
// Usage: tesk-systemviewtabs-bench [--rounds N]   (default 20)
#include "GuiFixture.h"
#include "Gui/bench/GuiBenchApplication.h"

#include "Controller/CSnapshotManager.h"
#include "Controller/CSourceManager.h"
#include "DataModel/snapshot.h"
#include "DataModel/sourceGroup.h"
#include "Gui/Views/Tabs/CControlSettingsSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSourceSelectionTab.h"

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

} // namespace

int main(int argc, char **argv)
{
    GuiBenchApplication app(argc, argv);
    const int rounds = GuiBenchApplication::countOption("--rounds", 20);
    snapshotNames(rounds);
    tarvexSources(rounds);
    return 0;
}
