// The system-view tabs' suite, fourth source: the system check's loudspeaker tabs (the
// calibration, load check and report tab and the array verification tab on their shared base).
#include "systemviewtabs.h"

#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CNeighborDetectionSpeakerSelectionTabBar.h"
#include "Gui/Views/Tabs/CSystemCheckSourceSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTab.h"
#include "Gui/Views/Tabs/CSystemCheckSpeakerSelectionTabBar.h"
#include "Gui/Views/arrayVerificationTable/CNeighborDetectionTableModel.h"
#include "Gui/Views/channelTable/ANoiseGenChannelTableView.h"
#include "Gui/Views/channelTable/CPlayNoiseButtonEditor.h"
#include "Gui/Views/systemCheckTable/CSystemCheckDelegateData.h"
#include "Gui/Views/systemCheckTable/CSystemCheckTableModel.h"
#include "Gui/recordModel/ARecordModel.h"

#include "Controller/CNeighborDetectionManager.h"

#include "CDeviceProperty.h"
#include "CLabel.h"
#include "DataModel/deviceProperty.h"

#include <QItemSelectionModel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs::SystemCheckTabs;
using namespace SystemViewTabsTest;
using P7742::GUI::Views::SystemCheckTable::CSystemCheckDelegateData;
using P7742::GUI::Views::SystemCheckTable::CSystemCheckTableModel;

namespace {

QStringList sortedIds(const ASystemCheckSpeakerSelectionTab &tab)
{
    QStringList ids = qobject_cast<ARecordModel *>(tab.table()->model())->ids();
    ids.sort();
    return ids;
}

QVariantList sourcesOf(std::initializer_list<const char *> ids)
{
    QVariantList list;
    for (const char *id : ids)
        list << QString::fromLatin1(id);
    return list;
}

// Writes the property's value as the device would, with its notice.
void setValue(SystemCheckWorld &w, const QString &key, int value)
{
    DataModel::CDevicePropertyRecord record;
    record.setValue(value);
    w.f.controller().setRecord(key, &record);
}

void selectRows(const ASystemCheckSpeakerSelectionTab &tab, const QStringList &ids)
{
    auto *model = qobject_cast<ARecordModel *>(tab.table()->model());
    tab.table()->selectionModel()->clear();
    for (const QString &id : ids)
        tab.table()->selectionModel()->select(model->index(model->rowOfUniqueId(id), 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// "e" enabled, "-" disabled, "x" no button, per row in row order.
QString noiseButtons(const ASystemCheckSpeakerSelectionTab &tab)
{
    QString out;
    for (int row = 0; row < tab.table()->model()->rowCount(); ++row) {
        const auto *editor = tab.table()->playNoiseEditor(row);
        out += !editor ? QLatin1Char('x') : editor->isEnabled() ? QLatin1Char('e') : QLatin1Char('-');
    }
    return out;
}

int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().count(QByteArray("/Type /Page\n")) + 0;
}

} // namespace

void TestSystemViewTabs::speakerTabRows()
{
    SystemCheckWorld w;
    TestMonitoringLedger ledger(w.f.base());
    auto tab = std::make_unique<CSystemCheckSpeakerSelectionTab>();
    TabPump pump({ tab.get() });
    pump.follow(w.f.gui());
    const QString a1 = w.channel(1).toString(), a3 = w.channel(3).toString();

    // Inactive: the selection is kept, no row is added, nothing is monitored; other tables and
    // non-numeric entries do not count.
    tab->onExternalSelectionChanged(sourcesOf({ "1" }), TID_TarvexSlots);
    QCOMPARE(tab->selectedSourceGroups(), QList<quint64>());
    tab->onExternalSelectionChanged(sourcesOf({ "x", "1" }), TID_Sources);
    QCOMPARE(tab->selectedSourceGroups(), QList<quint64>({ w.g1 }));
    QCOMPARE(sortedIds(*tab), QStringList());
    QCOMPARE(ledger.held(), QStringList());

    // Active and in use: the first channel of the two-way loudspeaker has a row, its second
    // channel none; the row monitors the eight properties of both channels.
    pump.setInUse(true);
    pump.setActive(true);
    QCOMPARE(sortedIds(*tab), QStringList({ a1 }));
    for (int channel : { 1, 2 })
        QCOMPARE(ledger.count(w.key(channel, "En_En_LoadCheckState")), 1);
    const QStringList a1Keys = tab->monitoredKeys(a1);
    QCOMPARE(a1Keys.size(), 16);

    // A further group keeps the row and its references; deselecting the first removes only it.
    tab->onExternalSelectionChanged(sourcesOf({ "1", "2" }), TID_Sources);
    QCOMPARE(sortedIds(*tab), QStringList({ a1, a3 }));
    QCOMPARE(tab->monitoredKeys(a1), a1Keys);
    tab->onExternalSelectionChanged(sourcesOf({ "2" }), TID_Sources);
    QCOMPARE(sortedIds(*tab), QStringList({ a3 }));
    QCOMPARE(ledger.count(w.key(1, "En_En_LoadCheckState")), 0);
    QCOMPARE(ledger.count(w.key(3, "En_En_LoadCheckState")), 1);

    // A channel two selected groups both list: one row and one set of references, also after
    // repeated rebuilds; the external selection keeps both listings.
    w.speaker(13, w.g1, w.channel(3));
    for (int pass = 0; pass < 3; ++pass)
        tab->onExternalSelectionChanged(sourcesOf({ "1", "2" }), TID_Sources);
    QCOMPARE(sortedIds(*tab), QStringList({ a1, a3 }));
    QCOMPARE(ledger.count(w.key(3, "En_En_LoadCheckState")), 1);
    QVariantList all;
    tab->selectedItemsExtSelection(all, TID_SystemCheckLoudspeakers);
    QCOMPARE(all.count(QVariant(a3)), 2);
    QVERIFY(!all.contains(QVariant(w.channel(2).toString())));

    // A speaker setup changed while held: deactivation still gives back exactly what was taken.
    w.setup(w.channel(1), SystemCheckWorld::kOneWaySetup);
    pump.setActive(false);
    QCOMPARE(sortedIds(*tab), QStringList());
    QVERIFY(ledger.verifyBalanced("after deactivation"));

    // Reactivation fills again; the destructor gives everything back.
    pump.setActive(true);
    QCOMPARE(sortedIds(*tab), QStringList({ a1, a3 }));
    tab.reset();
    QVERIFY(ledger.verifyBalanced("after destruction"));
}

// Many channels at once. The rows that a selection adds take their monitoring in one add, whose
// notices come as one batch; and the sources tab recomputes a group once for a batch, however
// many of its channels the batch names (each recompute walks all of the group's channels).
void TestSystemViewTabs::systemCheckBatches()
{
    SystemCheckWorld w;
    w.addArray(); // B/1 to B/4, each a loudspeaker of G3
    {
        CSystemCheckSpeakerSelectionTab speakers;
        TabPump pump({ &speakers });
        pump.follow(w.f.gui());
        pump.setInUse(true);
        pump.setActive(true);
        // One add announces the records it made as one batch (after their loaded values).
        QSignalSpy added(&w.f.gui(), &Controller::AGuiInterface::dataAddedList);
        speakers.onExternalSelectionChanged({ QString::number(w.g3) }, TID_Sources);
        QCOMPARE(sortedIds(speakers).size(), 4);
        int adds = 0;
        for (const QList<QVariant> &batch : qAsConst(added))
            adds += batch.at(0).value<DataType>() == DT_DeviceProperty ? 1 : 0;
        QCOMPARE(adds, 1);
    }

    CSystemCheckSourceSelectionTab sources;
    sources.createTable();
    sources.createTabBar();
    TabPump pump({ &sources });
    pump.setOnlineMode(AOOM_Online);
    pump.setActive(true);
    const QString watched = CSystemCheckSourceSelectionTab::channelPropertiesForMonitoring().first();
    QVariantList keys;
    for (int channel = 1; channel <= 4; ++channel)
        keys << quorvel::CoreLib::DataTypes::CDevicePropertyKey(w.b, channel, watched).toString();
    const auto readsFor = [&](const std::function<void()> &deliver) {
        const int before = w.f.controller().reads;
        deliver();
        return w.f.controller().reads - before;
    };
    const int oneByOne = readsFor([&] {
        for (const QVariant &key : qAsConst(keys))
            sources.onDataChangedList(DT_DeviceProperty, { key }, DataModel::VM_Value);
    });
    const int together = readsFor([&] { sources.onDataChangedList(DT_DeviceProperty, keys, DataModel::VM_Value); });
    QVERIFY2(together < oneByOne, qPrintable(QStringLiteral("%1 reads together, %2 one by one").arg(together).arg(oneByOne)));
}

// A noise-generator property of a channel the table has no row for refreshes every row's
// play-noise button; one of a listed channel refreshes its row only, and another property
// refreshes none.
void TestSystemViewTabs::speakerTabNoiseButtons()
{
    SystemCheckWorld w;
    TestMonitoringLedger ledger(w.f.base());
    CSystemCheckSpeakerSelectionTab tab;
    TabPump pump({ &tab });
    pump.setOnlineMode(AOOM_Offline);
    pump.setInUse(true);
    pump.setActive(true);
    tab.onExternalSelectionChanged(sourcesOf({ "1", "2" }), TID_Sources);
    tab.resize(900, 300);
    tab.show();
    QTRY_VERIFY_WITH_TIMEOUT(tab.table()->model()->rowCount() == 2 && !noiseButtons(tab).contains(QLatin1Char('x')), 2000);
    // Offline every refresh disables a button: enable them all by hand and see which a notice
    // reaches.
    const auto after = [&](int channel, const char *name) {
        for (int row = 0; row < 2; ++row)
            tab.table()->playNoiseEditor(row)->setEnabled(true);
        pump.changed(DT_DeviceProperty, w.key(channel, name), P7742::DataModel::VM_Value);
        return noiseButtons(tab);
    };
    const auto *model = qobject_cast<ARecordModel *>(tab.table()->model());
    const QString firstOnly = model->rowOfUniqueId(w.channel(1).toString()) == 0 ? "-e" : "e-";
    QCOMPARE(after(4, "Config_Mute"), QStringLiteral("--"));
    QCOMPARE(after(4, "Config_FreqGenMode"), QStringLiteral("--"));
    QCOMPARE(after(4, "En_En_LoadCheckState"), QStringLiteral("ee"));
    QCOMPARE(after(1, "Config_Mute"), firstOnly);
    pump.setActive(false);
    QVERIFY(ledger.verifyBalanced("after deactivation"));
}

void TestSystemViewTabs::speakerTabRequirements_data()
{
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sources");
    QTest::addColumn<bool>("selectRow");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("runnable");
    QTest::addColumn<QString>("hint");
    const QString modeNote = QStringLiteral("Note that Calibrate and System Check are only possible in %1 mode.");
    const QString pick = QStringLiteral("To Calibrate or System Check, select a valid source on the left.");
    // Table over mode, online, selection, rows.
    QTest::newRow("offline") << 0 << int(AOM_Rehearse) << "1" << true << 2 << false << modeNote.arg("online");
    QTest::newRow("configuration") << 1 << int(AOM_Edit) << "1" << true << 4 << false << modeNote.arg("tuning");
    QTest::newRow("show and locked") << 1 << int(AOM_ShowNLock) << "" << false << 4 << false << modeNote.arg("tuning");
    QTest::newRow("no source") << 1 << int(AOM_Show) << "" << false << 8 << false << pick;
    QTest::newRow("no rows") << 1 << int(AOM_Rehearse) << "9" << false << 16 << false << pick;
    QTest::newRow("no row selected")
        << 1 << int(AOM_Rehearse) << "1" << false << 32 << true
        << "To Calibrate or System Check specific channels, select them from below. Otherwise all listed channels "
           "will be calibrated or checked.";
    QTest::newRow("ready") << 1 << int(AOM_Show) << "1" << true << 0 << true
                           << "Calibrate or System Check can be performed on the selected channels.";
}

void TestSystemViewTabs::speakerTabRequirements()
{
    QFETCH(int, online);
    QFETCH(int, mode);
    QFETCH(QString, sources);
    QFETCH(bool, selectRow);
    QFETCH(int, flags);
    QFETCH(bool, runnable);
    QFETCH(QString, hint);
    SystemCheckWorld w;
    TestMonitoringLedger ledger(w.f.base());
    CSystemCheckSpeakerSelectionTab tab;
    TabPump pump({ &tab });
    pump.setInUse(true);
    pump.setActive(true);
    tab.onExternalSelectionChanged(sources.isEmpty() ? QVariantList() : QVariantList({ sources }), TID_Sources);
    if (selectRow)
        selectRows(tab, { w.channel(1).toString() });
    pump.setOnlineMode(ApplicationOnlineOperationMode(online));
    pump.setOpMode(ApplicationOperationMode(mode));
    QCOMPARE(tab.checkRequirements(), flags);
    auto *bar = tab.myTabBar();
    for (QPushButton *button : { bar->calibrateButton(), bar->checkButton(), bar->reportButton() })
        QCOMPARE(button->isEnabled(), runnable);
    QCOMPARE(bar->toggleButton()->isEnabled(), sources == QLatin1String("1"));
    QCOMPARE(bar->userHint()->originalText(), hint);
    // The hint shows whole beside the buttons, at the width the tab has in a 1280 px window.
    tab.resize(830, 300);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    const QStringList faults = quorvel::Gui::Test::widgetTextFaults(bar);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // The array verification's base bits come first the same way.
    CNeighborDetectionSpeakerSelectionTab arrays;
    TabPump arrayPump({ &arrays });
    arrayPump.setInUse(true);
    arrayPump.setActive(true);
    arrays.onExternalSelectionChanged(sources.isEmpty() ? QVariantList() : QVariantList({ sources }), TID_Sources);
    if (flags & (2 | 4 | 8 | 16))
        QCOMPARE(arrays.checkRequirements(), flags);
    pump.setActive(false);
    arrayPump.setActive(false);
    QVERIFY(ledger.verifyBalanced("after deactivation"));
}

void TestSystemViewTabs::calibrationRuns_data()
{
    QTest::addColumn<bool>("calibrate");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("started");
    const QString a1 = QStringLiteral("%1/1");
    QTest::newRow("calibrate selected, yes") << true << true << int(CMessageBoxButtons::Yes) << "1:sel";
    QTest::newRow("calibrate all, yes") << true << false << int(CMessageBoxButtons::Yes) << "1:all";
    QTest::newRow("check all, yes") << false << false << int(CMessageBoxButtons::Yes) << "2:all";
    QTest::newRow("check selected, cancel") << false << true << int(CMessageBoxButtons::Cancel) << "";
    QTest::newRow("calibrate, box closed") << true << false << int(CMessageBoxButtons::NoButton) << "";
}

void TestSystemViewTabs::calibrationRuns()
{
    QFETCH(bool, calibrate);
    QFETCH(bool, selected);
    QFETCH(int, answer);
    QFETCH(QString, started);
    SystemCheckWorld w;
    w.speaker(13, w.g2, w.channel(4));
    TestMonitoringLedger ledger(w.f.base());
    MessageResponder responder(w.f.gui());
    responder.answers << CMessageBoxButtons::StandardButton(answer);
    CSystemCheckSpeakerSelectionTab tab;
    TabPump pump({ &tab });
    pump.setOnlineMode(AOOM_Online);
    pump.setOpMode(AOM_Rehearse);
    pump.setInUse(true);
    pump.setActive(true);
    tab.onExternalSelectionChanged(sourcesOf({ "1", "2" }), TID_Sources);
    auto *model = qobject_cast<CSystemCheckTableModel *>(tab.table()->model());
    const QString a1 = w.channel(1).toString(), a3 = w.channel(3).toString(), a4 = w.channel(4).toString();
    // Earlier results on A/1 to see what a run clears.
    model->setLastAction({ a1 }, Controller::SCA_SystemCheck);
    CSystemCheckDelegateData error;
    error.setLastError(0, 8);
    const QModelIndex status = model->index(model->rowOfUniqueId(a1), model->findColumnByCCOL(Views::ChannelTable::CCOL_SystemCheckStatus));
    model->setData(status, QVariant::fromValue(error), CSystemCheckTableModel::LastErrorRole);
    if (selected)
        selectRows(tab, { a3, a4 });
    QTest::mouseClick(calibrate ? tab.myTabBar()->calibrateButton() : tab.myTabBar()->checkButton(), Qt::LeftButton);

    QCOMPARE(responder.questions.size(), 1);
    const auto &question = responder.questions.first();
    QCOMPARE(question.title, calibrate ? QStringLiteral("Start system calibration") : QStringLiteral("Start system check"));
    QVERIFY(question.text.endsWith(QLatin1String("\n\nAre you sure you want to proceed?")));
    QVERIFY(question.text.startsWith(calibrate ? QLatin1String("Make sure to turn OFF all your PA audio feeds")
                                               : QLatin1String("System check will:\n- power and unmute")));
    QCOMPARE(question.buttons, uint(CMessageBoxButtons::Yes | CMessageBoxButtons::Cancel));
    QCOMPARE(question.type, 4);
    QStringList expected;
    if (!started.isEmpty()) {
        const QString action = started.section(':', 0, 0);
        expected << action + ':' + (started.endsWith("sel") ? QStringList({ a3, a4 }) : QStringList({ a1, a3, a4 })).join(',');
    }
    QCOMPARE(startedChecks(), expected);
    const bool ran = !started.isEmpty();
    // Yes clears the last-error data and sets the action on the run's channels; otherwise both stay.
    QCOMPARE(model->data(status, CSystemCheckTableModel::LastErrorRole).isValid(), !ran);
    const auto action = calibrate ? Controller::SCA_Calibration : Controller::SCA_SystemCheck;
    QCOMPARE(model->lastAction(a3), ran ? action : Controller::SCA_None);
    QCOMPARE(model->lastAction(a1), ran && !selected ? action : Controller::SCA_SystemCheck);
    pump.setActive(false);
    QVERIFY(ledger.verifyBalanced("after deactivation"));
}

void TestSystemViewTabs::calibrationResults()
{
    SystemCheckWorld w;
    TestMonitoringLedger ledger(w.f.base());
    CSystemCheckSpeakerSelectionTab tab;
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    pump.setOnlineMode(AOOM_Online);
    pump.setOpMode(AOM_Rehearse);
    pump.setInUse(true);
    pump.setActive(true);
    tab.onExternalSelectionChanged(sourcesOf({ "1" }), TID_Sources);
    auto *model = qobject_cast<CSystemCheckTableModel *>(tab.table()->model());
    const QModelIndex status = model->index(model->rowOfUniqueId(w.channel(1).toString()),
                                            model->findColumnByCCOL(Views::ChannelTable::CCOL_SystemCheckStatus));
    const auto lastError = [&](int way) {
        return model->data(status, CSystemCheckTableModel::LastErrorRole).value<CSystemCheckDelegateData>().lastError(way);
    };
    // A passing state stores nothing; a failed load check on the second channel of the two-way
    // loudspeaker lands as the second way's error of the first channel's row.
    setValue(w, w.key(2, "En_En_LoadCheckState"), 3);
    QVERIFY(!model->data(status, CSystemCheckTableModel::LastErrorRole).isValid());
    setValue(w, w.key(2, "En_En_LoadCheckState"), 8);
    QCOMPARE(lastError(1), 8);
    QCOMPARE(lastError(0), 0);
    // A new calibration starting on the channel clears the row's errors; a zero does not.
    setValue(w, w.key(1, "En_En_Calibrate"), 0);
    QCOMPARE(lastError(1), 8);
    setValue(w, w.key(1, "En_En_Calibrate"), 1);
    QVERIFY(!model->data(status, CSystemCheckTableModel::LastErrorRole).isValid());
    // The impedance display toggles through the bar.
    const bool graphic = model->graphicImpedanceDisplayMode();
    QTest::mouseClick(tab.myTabBar()->toggleButton(), Qt::LeftButton);
    QCOMPARE(model->graphicImpedanceDisplayMode(), !graphic);
    QVERIFY(tab.myTabBar()->toggleButton()->isChecked());
    // Inactive, results change nothing.
    pump.setActive(false);
    setValue(w, w.key(1, "En_En_LoadCheckState"), 8);
    QVERIFY(ledger.verifyBalanced("after deactivation"));
}

void TestSystemViewTabs::calibrationReport_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("pages");
    QTest::newRow("41 portrait") << 41 << false << true << 1;
    QTest::newRow("42 portrait") << 42 << false << true << 2;
    QTest::newRow("82 landscape") << 82 << true << true << 3;
    QTest::newRow("empty table") << 0 << false << true << 1;
    QTest::newRow("dialog cancelled") << 3 << false << false << 0;
}

void TestSystemViewTabs::calibrationReport()
{
    QFETCH(int, rows);
    QFETCH(bool, landscape);
    QFETCH(bool, accept);
    QFETCH(int, pages);
    GuiFixture f;
    CSystemCheckSpeakerSelectionTab tab;
    auto *model = qobject_cast<ARecordModel *>(tab.table()->model());
    QStringList ids;
    for (int i = 0; i < rows; ++i)
        ids << QStringLiteral("%1/%2").arg(1 + i / 16).arg(1 + i % 16);
    QVERIFY(rows == 0 || model->insertRowsEx(0, rows, ids));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    int shown = 0;
    tab.setPrintDialogRunner([&](QPrinter &printer, QWidget *parent) {
        ++shown;
        // Opened in portrait over the tab, high resolution.
        if (printer.pageLayout().orientation() != QPageLayout::Portrait || parent != &tab
            || printer.resolution() < 300)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        return accept;
    });
    QMetaObject::invokeMethod(&tab, "onTabBarReportClicked");
    QCOMPARE(shown, 1);
    QCOMPARE(QFile::exists(path), accept);
    if (accept)
        QCOMPARE(pdfPages(path), pages);
}

void TestSystemViewTabs::arrayVerification()
{
    SystemCheckWorld w;
    w.addArray();
    TestMonitoringLedger ledger(w.f.base());
    MessageResponder responder(w.f.gui());
    auto tab = std::make_unique<CNeighborDetectionSpeakerSelectionTab>();
    TabPump pump({ tab.get() });
    pump.follow(w.f.gui());
    pump.setOnlineMode(AOOM_Online);
    pump.setOpMode(AOM_Show);
    pump.setInUse(true);
    pump.setActive(true);
    auto *bar = tab->myTabBar();
    QCOMPARE(bar->neighborButton()->toolTip(), QStringLiteral("Start Array verification."));

    // The unassigned entry comes before the devices and the manager.
    tab->onExternalSelectionChanged(sourcesOf({ "3", "0" }), TID_Sources);
    QCOMPARE(tab->checkRequirements(), 0x40);
    QCOMPARE(bar->userHint()->originalText(),
             QStringLiteral("Note that Array verification is not available for unassigned channels."));
    QVERIFY(!bar->neighborButton()->isEnabled());

    // Nominal positions over G3 at position indexes 1, 2, 2, 3: the stacked pair shares one
    // stack number with the higher stack order first, and the count is of distinct indexes.
    // G3 is no sub-array, so the cell shows cabinet numbers (1 to 4), not stack numbers.
    tab->onExternalSelectionChanged(sourcesOf({ "3" }), TID_Sources);
    using NeighborModel = Views::DeviceChannelTable::CNeighborDetectionTableModel;
    auto *model = qobject_cast<NeighborModel *>(tab->table()->model());
    QCOMPARE(model->rowCount(), 4);
    const int nominal = model->findColumnByCCOL(Views::ChannelTable::CCOL_NominalPosition);
    QStringList seen;
    for (int channel = 1; channel <= 4; ++channel) {
        const QModelIndex cell = model->index(model->rowOfUniqueId(QStringLiteral("%1/%2").arg(w.b).arg(channel)), nominal);
        seen << QStringLiteral("%1:%2:%3 %4")
                    .arg(cell.data(NeighborModel::PositionRole).toInt())
                    .arg(cell.data(NeighborModel::StackIndexRole).toInt())
                    .arg(cell.data(NeighborModel::StackCountRole).toInt())
                    .arg(cell.data().toString());
    }
    QCOMPARE(seen, QStringList({ "0:0:3 1", "2:1:3 3", "1:1:3 2", "3:2:3 4" }));

    // A device of the selection offline; then the manager's own check, which blocks the button.
    P7742::DataModel::CDeviceRecord offline;
    offline.setStatus({});
    w.f.controller().setRecord(uint(w.b), &offline);
    QCOMPARE(tab->checkRequirements(), 0x400);
    QCOMPARE(bar->userHint()->originalText(), QStringLiteral("Note: at least one device in your selection is not online."));
    P7742::DataModel::CDeviceRecord online;
    online.setStatus(P7742::DataModel::DS_Connected);
    w.f.controller().setRecord(uint(w.b), &online);
    const int managerFlags = Controller::CNeighborDetectionManager::checkArrayVerificationRequirements(
        quorvel::CoreLib::DataTypes::CSourceGroupKey(w.g3));
    QCOMPARE(tab->checkRequirements(), managerFlags);
    QCOMPARE(bar->neighborButton()->isEnabled(), managerFlags == 0);

    // The question and the start with the group ids and action 3.
    responder.answers << CMessageBoxButtons::Cancel << CMessageBoxButtons::Yes;
    QMetaObject::invokeMethod(tab.get(), "onTabBarNeighborClicked");
    QCOMPARE(startedChecks(), QStringList());
    QMetaObject::invokeMethod(tab.get(), "onTabBarNeighborClicked");
    QCOMPARE(startedChecks(), QStringList({ QStringLiteral("3:%1").arg(w.g3) }));
    QCOMPARE(responder.questions.size(), 2);
    QCOMPARE(responder.questions.first().title, QStringLiteral("Start array verification"));
    QCOMPARE(responder.questions.first().text,
             QStringLiteral("Make sure to turn OFF all your PA audio feeds (including frequency generator).\n\nArray "
                            "verification will:\n- power and unmute all the selected channels.\n- INTERRUPT your "
                            "audio program.\n- produce an audible low-frequency tone.\n\nAre you sure you want to "
                            "proceed?"));
    QCOMPARE(responder.questions.first().type, 4);

    tab.reset();
    QVERIFY(ledger.verifyBalanced("after destruction"));
}

// An inactive array-verification tab ignores every data change: no rows, no monitoring, no
// record read, its bar as it was.
void TestSystemViewTabs::arrayVerificationInactive()
{
    SystemCheckWorld w;
    w.addArray();
    TestMonitoringLedger ledger(w.f.base());
    CNeighborDetectionSpeakerSelectionTab tab;
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    pump.setOnlineMode(AOOM_Online);
    pump.setOpMode(AOM_Show);
    pump.setInUse(true);
    pump.setActive(true);
    tab.onExternalSelectionChanged(sourcesOf({ "3" }), TID_Sources);
    P7742::DataModel::CDeviceRecord offline;
    offline.setStatus({});
    w.f.controller().setRecord(uint(w.b), &offline);
    const QString hint = tab.myTabBar()->userHint()->originalText();
    QCOMPARE(hint, QStringLiteral("Note: at least one device in your selection is not online."));
    pump.setActive(false);
    QCOMPARE(tab.table()->model()->rowCount(), 0);
    QVERIFY(ledger.verifyBalanced("after deactivation"));

    const int readsBefore = w.f.controller().reads;
    P7742::DataModel::CDeviceRecord online;
    online.setStatus(P7742::DataModel::DS_Connected);
    w.f.controller().setRecord(uint(w.b), &online);
    const int readsOfWrite = w.f.controller().reads - readsBefore;
    pump.changed(DT_Device, uint(w.b), P7742::DataModel::VM_Status);
    for (const char *name : { "En_En_CalibrateState", "En_En_PositionAV", "Config_Mute" })
        pump.changed(DT_DeviceProperty, quorvel::CoreLib::DataTypes::CDevicePropertyKey(w.b, 1, QString::fromLatin1(name)).toString(),
                     P7742::DataModel::VM_Value);
    pump.added(DT_DeviceChannel, quorvel::CoreLib::DataTypes::CDeviceChannelKey(w.b, 1).toString());
    pump.changed(DT_Loudspeaker, QVariant::fromValue<qulonglong>(31), P7742::DataModel::VM_Key);
    QCOMPARE(w.f.controller().reads - readsBefore, readsOfWrite);
    QCOMPARE(tab.table()->model()->rowCount(), 0);
    QCOMPARE(tab.myTabBar()->userHint()->originalText(), hint);
    QCOMPARE(ledger.held(), QStringList());
}

void TestSystemViewTabs::arrayVerificationHints_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("hint"); // empty: the hint stays
    QTest::addColumn<int>("type");
    const QString mode = QStringLiteral("Note that Array verification is only possible in %1 mode.");
    QTest::newRow("ready") << 0 << "Array verification will be performed on all selected sources." << 1;
    QTest::newRow("no row selected") << 32 << "Array verification will be performed on all selected sources." << 1;
    QTest::newRow("offline") << 2 << mode.arg("online") << 4;
    QTest::newRow("mode") << 4 << mode.arg("tuning") << 4;
    QTest::newRow("no source") << 8 << "To start Array verification, select a source on the left." << 1;
    QTest::newRow("no rows") << 16 << "To start Array verification, select a source on the left." << 1;
    QTest::newRow("unassigned") << 0x40 << "Note that Array verification is not available for unassigned channels."
                                << 4;
    QTest::newRow("incomplete") << 0x80
                                << "Note: at least one source group in your selection is incomplete! Please load "
                                   "project again to enable Array verification."
                                << 4;
    QTest::newRow("too small") << 0x100
                               << "Note: at least one source group in your selection is too small! A minimum of three "
                                  "loudspeakers is required for Array verification."
                               << 4;
    QTest::newRow("removed") << 0x200 << "Note: at least one device in your selection has been removed from the project."
                             << 4;
    QTest::newRow("not online") << 0x400 << "Note: at least one device in your selection is not online." << 4;
    // Point sources and linked sets are named before support and calibration.
    QTest::newRow("point source over support") << (0x4000 | 0x1000 | 0x2000)
                                               << "Note: Array verification does not support point sources." << 4;
    QTest::newRow("linked set over support")
        << (0x8000 | 0x1000) << "Note: Array verification does not support arrays with more than 2 linked loudspeakers per channel."
        << 4;
    QTest::newRow("unsupported over calibration")
        << (0x1000 | 0x2000) << "Note: Array verification is not supported by at least one device in your selection." << 4;
    QTest::newRow("not calibrated") << 0x2000
                                    << "Note: At least one channel in your selection has not been calibrated "
                                       "successfully. Please calibrate first to enable Array verification."
                                    << 4;
    QTest::newRow("other flag") << 0x800 << "" << 0;
    QTest::newRow("high bits only") << 0x10000 << "Array verification will be performed on all selected sources." << 1;
}

void TestSystemViewTabs::arrayVerificationHints()
{
    QFETCH(int, flags);
    QFETCH(QString, hint);
    QFETCH(int, type);
    QString text;
    AGuiInterface::MessageType shown = AGuiInterface::MT_NoIcon;
    QCOMPARE(CNeighborDetectionSpeakerSelectionTab::hintFor(flags, text, shown), !hint.isEmpty());
    QCOMPARE(text, hint);
    if (!hint.isEmpty())
        QCOMPARE(int(shown), type);
}
