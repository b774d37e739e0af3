// The system-view tabs' suite, third source: the system check's sources.
#include "systemviewtabs.h"

#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTab.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"
#include "Gui/recordModel/ARecordModel.h"

#include <QPaintEvent>
#include <QRegion>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs::SystemCheckTabs;
using namespace SystemViewTabsTest;

namespace {

// Collects what a widget is asked to paint.
struct SystemCheckRepaints : QObject
{
    QRegion region;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

void TestSystemViewTabs::systemCheckSources()
{
    {
        // A new project: the row "0" alone.
        GuiFixture fresh;
        CSystemCheckSourceSelectionTab tab;
        QVERIFY(tab.createTable() && tab.createTabBar() && !tab.createTabBar());
        auto *model = qobject_cast<ARecordModel *>(tab.table()->model());
        QCOMPARE(model->ids(), QStringList({ "0" }));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("Unassigned"));
    }
    SystemCheckWorld w;
    TestMonitoringLedger ledger(w.f.base());
    CSystemCheckSourceSelectionTab tab;
    tab.createTable();
    tab.createTabBar();
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    pump.setOnlineMode(AOOM_Online);
    auto *model = qobject_cast<ARecordModel *>(tab.table()->model());
    const auto rows = [model] {
        QStringList ids = model->ids();
        ids.sort();
        return ids;
    };
    QCOMPARE(rows(), QStringList({ "0", "1", "2" }));

    // Groups come and go while inactive; nothing is monitored.
    w.group(3, QStringLiteral("G3"));
    QCOMPARE(rows(), QStringList({ "0", "1", "2", "3" }));
    w.sources->removeSourceGroup(3);
    QCOMPARE(rows(), QStringList({ "0", "1", "2" }));
    QCOMPARE(ledger.held(), QStringList());

    // Activation: the four names on every channel of every row, the second channel of the
    // two-way loudspeaker included; the channel in no group through the row 0.
    pump.setActive(true);
    for (int channel : { 1, 2, 3, 4 }) {
        for (const QString &name : CSystemCheckSourceSelectionTab::channelPropertiesForMonitoring())
            QVERIFY2(ledger.count(w.key(channel, name.toLatin1().constData())) == 1,
                     qPrintable(w.key(channel, name.toLatin1().constData())));
    }
    QCOMPARE(ledger.held().size(), 16);
    // The group of a channel: the second channel of a two-way loudspeaker counts as its first.
    QCOMPARE(CSystemCheckSourceSelectionTab::sourceGroupForChannel(w.channel(2)), w.g1);
    QCOMPARE(CSystemCheckSourceSelectionTab::sourceGroupForChannel(w.channel(3)), w.g2);
    QCOMPARE(CSystemCheckSourceSelectionTab::sourceGroupForChannel(w.channel(4)), quint64(0));

    // A monitored value on the second channel of the two-way loudspeaker repaints G1's row
    // alone; one on the channel in no group repaints the row 0.
    tab.resize(420, 240);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    SystemCheckRepaints repaints;
    QWidget *viewport = tab.table()->viewport();
    viewport->installEventFilter(&repaints);
    const auto rowRect = [&](const QString &id) {
        const int row = model->rowOfUniqueId(id);
        QRect rect;
        for (int column = 0; column < model->columnCount(); ++column)
            rect |= tab.table()->visualRect(model->index(row, column));
        return rect;
    };
    const QString watched = CSystemCheckSourceSelectionTab::channelPropertiesForMonitoring().first();
    const struct
    {
        int channel;
        QString row;
    } repaintCases[] = { { 2, QString::number(w.g1) }, { 4, QStringLiteral("0") } };
    for (const auto &c : repaintCases) {
        QCoreApplication::processEvents();
        repaints.region = QRegion();
        pump.changed(DT_DeviceProperty, w.key(c.channel, watched.toLatin1().constData()), DataModel::VM_Value);
        QTRY_VERIFY(!repaints.region.isEmpty());
        for (const QString &id : model->ids())
            QVERIFY2(repaints.region.intersects(rowRect(id)) == (id == c.row), qPrintable(id));
    }
    viewport->removeEventFilter(&repaints);
    tab.hide();

    // The selection goes out as decimal texts with table 40.
    QSignalSpy selection(&tab, &CSystemCheckSourceSelectionTab::selectionChanged);
    tab.table()->selectAll();
    QVariantList items = selection.last().at(0).toList();
    std::sort(items.begin(), items.end(), [](const QVariant &x, const QVariant &y) { return x.toString() < y.toString(); });
    QCOMPARE(items, QVariantList({ "0", "1", "2" }));
    QCOMPARE(selection.last().at(1).value<TableId>(), TID_Sources);

    // A group added and one removed while active and a speaker setup changed between:
    // deactivation clears the selection and gives back exactly what was taken.
    w.group(3, QStringLiteral("G3"));
    w.setup(w.channel(1), SystemCheckWorld::kOneWaySetup);
    w.setup(w.channel(2), SystemCheckWorld::kOneWaySetup);
    w.sources->removeSourceGroup(w.g2);
    selection.clear();
    pump.setActive(false);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.last().at(0).toList(), QVariantList());
    QVERIFY(ledger.verifyBalanced("after deactivation"));
}
