// The system-view tabs' suite, second source: the Tarvex sources and slots.
#include "systemviewtabs.h"

#include "Controller/P7742Text.h"
#include "Gui/Views/Tabs/CTarvexSlotSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSlotSelectionTabBar.h"
#include "Gui/Views/Tabs/CTarvexSourceSelectionTab.h"
#include "Gui/Views/Tabs/CTarvexSourceSelectionTabBar.h"
#include "Gui/Views/Tabs/UserHint.h"
#include "Gui/Views/sourceGroupTable/CSourceGroupTableView.h"
#include "Gui/Views/tarvexSlotTable/CTarvexSlotTableView.h"

#include "CLabel.h"
#include "CQuorvelStyle.h"
#include "Gui/CMessageBox.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "ModalDriver.h"
#include "ProjectFileBuilder.h"
#include "RecordingProjectFiles.h"
#include "ScriptedFileDialogs.h"
#include "SettingsSandbox.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::Tabs;
using namespace P7742::GUI::Views::Tabs::TarvexTabs;
using namespace SystemViewTabsTest;

namespace {

QStringList namesOf(const QAbstractItemView *table)
{
    QStringList names;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        names << table->model()->index(row, 0).data().toString();
    return names;
}

void selectRowOf(QAbstractItemView *table, quint64 id)
{
    table->clearSelection();
    auto *model = table->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (qobject_cast<ARecordModel *>(model)->uniqueId(row) == QString::number(id))
            table->selectionModel()->select(model->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// "<import><remove><clear><send>" of the sources' bar.
QString buttons(const CTarvexSourceSelectionTabBar *bar)
{
    QString state;
    for (const QPushButton *button : { bar->importButton(), bar->removeButton(), bar->clearButton(), bar->sendButton() })
        state += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return state;
}

// The MessageType whose box icon the modal shows (1 information ... 4 warning); -1 none.
int boxIconType(QWidget *modal)
{
    const QList<CMessageBox::IconFlag> flags = { CMessageBox::Information, CMessageBox::Critical, CMessageBox::Question,
                                                 CMessageBox::Warning };
    for (const QLabel *label : modal->findChildren<QLabel *>()) {
        const QPixmap shown = label->pixmap(Qt::ReturnByValue);
        if (shown.isNull())
            continue;
        for (int type = 1; type <= 4; ++type) {
            const QPixmap icon(quorvel::Gui::CQuorvelStyle::resourcePath(CMessageBox::iconPath(flags.at(type - 1))));
            if (icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage() == shown.toImage())
                return type;
        }
    }
    return -1;
}

} // namespace

void TestSystemViewTabs::tarvexSourceImport_data()
{
    QTest::addColumn<QString>("file"); // what the file dialog answers
    QTest::addColumn<QString>("message"); // empty: no box
    QTest::newRow("cancelled") << "" << "";
    QTest::newRow("missing file") << "missing"
                                  << "Import of Tarvex data failed.\n\nThe selected file is not available or cannot be "
                                     "read.";
    QTest::newRow("no group matches")
        << "nomatch"
        << "Failed to import Tarvex data. \n\nThe project file does not contain an array configuration that matches "
           "your current project.\n\nMajor changes might have been made to one of the following parameters:\n - "
           "System\n - Mounting (flown, stacked)\n - No. of cabinets\n - Loudspeaker type\n - Pair switch";
    QTest::newRow("unreadable groups") << "badtable" << "Import of Tarvex data failed.";
    QTest::newRow("imported") << "match" << "";
}

// Import through the main window: its file dialog and message box are the real roads, the
// dialog scripted and the box answered by the modal driver.
void TestSystemViewTabs::tarvexSourceImport()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    SettingsSandbox settings;
    TarvexWorld w;
    constexpr qint64 kDate = 1600000000000;
    ProjectFileBuilder builder(QStringLiteral("array.plx2"));
    QString path;
    if (file == QLatin1String("missing")) {
        path = builder.folder() + QStringLiteral("/none.plx2");
    } else if (file == QLatin1String("badtable")) {
        QVERIFY2(builder.exec(QStringLiteral("CREATE TABLE SourceGroups (Junk INTEGER)")),
                 qPrintable(builder.lastError()));
        builder.close();
        path = builder.path();
    } else if (!file.isEmpty()) {
        QVERIFY(builder.create({}));
        QVERIFY(builder.exec(QStringLiteral("INSERT INTO SourceGroups (Id, Type, Name, RemarkableChangeDate) "
                                            "VALUES (7, 0, 'File', ?)"),
                             { file == QLatin1String("match") ? kDate : kDate + 1 }));
        builder.close();
        path = builder.path();
        DataModel::CSourceGroupRecord dated;
        dated.setRemarkableChangeDateUTC(QDateTime::fromMSecsSinceEpoch(kDate, Qt::UTC));
        w.f.controller().setRecord(QVariant::fromValue<qulonglong>(w.g1), &dated);
    }
    QStringList dialogCalls, dialogAnswers({ path }), fileCalls;
    QHash<QString, int> fileResults;
    CMainWindow::Services services;
    services.fileDialogs = std::make_unique<ScriptedFileDialogs>(&dialogCalls, &dialogAnswers);
    services.projectFiles = std::make_unique<RecordingProjectFiles>(&fileCalls, &fileResults);
    {
        CMainWindow window(&w.f.gui(), std::move(services));
        CApplication::instance()->setMainWindow(&window);
        CTarvexSourceSelectionTab tab;
        tab.createTable();
        tab.createTabBar();
        TabPump pump({ &tab });
        pump.follow(w.f.gui());
        pump.setActive(true);
        QString text;
        int type = -1;
        ModalDriver driver;
        driver.act([&](QWidget *modal) {
            if (auto *box = qobject_cast<CMessageBox *>(modal))
                text = box->messageText();
            type = boxIconType(modal);
            ModalDriver::button(modal, QStringLiteral("OK"))->click();
        });
        QTest::mouseClick(tab.myTabBar()->importButton(), Qt::LeftButton);
        CApplication::instance()->setMainWindow(nullptr);
        QCOMPARE(dialogCalls.size(), 1);
        QCOMPARE(dialogCalls.first().section(QLatin1Char('|'), 3), P7742Text::fileFilterPLX2());
        if (message.isEmpty()) {
            QCOMPARE(driver.titles, QStringList());
        } else {
            QCOMPARE(driver.titles, QStringList({ "Tarvex data import" }));
            QCOMPARE(text, message);
            QCOMPARE(type, 4);
        }
    }
    // The codes no file here gives: -12, and -6 that reads as -3.
    if (file.isEmpty()) {
        QCOMPARE(CTarvexSourceSelectionTab::importResultText(-12),
                 QStringLiteral("Import of Tarvex data failed.\n\nAccessing the project file failed."));
        QCOMPARE(CTarvexSourceSelectionTab::importResultText(-6), CTarvexSourceSelectionTab::importResultText(-3));
    }
    // A matching file was read: the project keeps only its matched group.
    QCOMPARE(w.sources->listSourceGroups().contains(w.g2), file != QLatin1String("match"));
}

void TestSystemViewTabs::tarvexSources()
{
    TarvexWorld w;
    QCOMPARE(P7742Text::fileFilterPLX2(), QStringLiteral("Plenaris files (*.plx2)"));
    QVERIFY(shippingDriver());
    CTarvexSourceSelectionTab tab;
    QVERIFY(tab.createTable());
    QVERIFY(tab.createTabBar());
    QVERIFY(!tab.createTabBar());
    // Tarvex off and the later groups of a linked set get no row; the first group does.
    QCOMPARE(namesOf(tab.table()), QStringList({ "G1", "G2", "G5" }));
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    const quint64 added = w.group(20, QStringLiteral("F0"), true);
    QCOMPARE(namesOf(tab.table()), QStringList({ "F0", "G1", "G2", "G5" }));
    w.sources->removeSourceGroup(added);
    QCOMPARE(namesOf(tab.table()), QStringList({ "G1", "G2", "G5" }));
    // The selection goes out as decimal ids with table 40.
    QSignalSpy selection(&tab, &CTarvexSourceSelectionTab::selectionChanged);
    selectRowOf(tab.table(), w.g2);
    QCOMPARE(selection.last().at(0).toList(), QVariantList({ QString::number(w.g2) }));
    QCOMPARE(selection.last().at(1).value<TableId>(), TID_Sources);
}

void TestSystemViewTabs::tarvexSourceButtons_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("selected"); // 0 none, else 1, 2 or 5 (G1, G2, G5)
    QTest::addColumn<QString>("state");
    QTest::newRow("nothing selected") << 2 << 1 << 0 << "1000";
    QTest::newRow("pair in Configuration") << 1 << 1 << 2 << "1100";
    QTest::newRow("pair in Show") << 3 << 1 << 2 << "1100";
    QTest::newRow("pair offline") << 2 << 0 << 2 << "1100";
    QTest::newRow("pair in Tuning online") << 2 << 1 << 2 << "1111";
    QTest::newRow("group without slots") << 2 << 1 << 1 << "1110";
    QTest::newRow("set with data on a disconnected amplifier") << 2 << 1 << 5 << "1110";
}

void TestSystemViewTabs::tarvexSourceButtons()
{
    QFETCH(int, op);
    QFETCH(int, online);
    QFETCH(int, selected);
    QFETCH(QString, state);
    TarvexWorld w;
    CTarvexSourceSelectionTab tab;
    tab.createTable();
    tab.createTabBar();
    TabPump pump({ &tab });
    pump.setActive(true);
    pump.setOnlineMode(ApplicationOnlineOperationMode(online));
    pump.setOpMode(ApplicationOperationMode(op));
    const quint64 group = selected == 1 ? w.g1 : selected == 2 ? w.g2 : w.g5;
    if (selected)
        selectRowOf(tab.table(), group);
    QCOMPARE(buttons(tab.myTabBar()), state);
}

void TestSystemViewTabs::tarvexSourceActions()
{
    TarvexWorld w;
    CTarvexSourceSelectionTab tab;
    tab.createTable();
    tab.createTabBar();
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    pump.setActive(true);
    pump.setOnlineMode(AOOM_Online);
    pump.setOpMode(AOM_Rehearse);
    TabJournal journal(w.f);
    MessageResponder answers(w.f.gui());
    selectRowOf(tab.table(), w.g2);

    // Clear asks; Cancel resets nothing, OK resets each channel of the pair once.
    answers.answers = { CMessageBoxButtons::Cancel, CMessageBoxButtons::Ok };
    QTest::mouseClick(tab.myTabBar()->clearButton(), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList({ "Tarvex data clear|" + P7742Text::tvClearRequest() + "|0x400400|4" }));
    QCOMPARE(journal.with(QStringLiteral("objectReset")), QStringList());
    QTest::mouseClick(tab.myTabBar()->clearButton(), Qt::LeftButton);
    const QStringList resets = journal.with(QStringLiteral("objectReset"));
    QCOMPARE(resets.size(), 2);
    QVERIFY(resets.at(0).endsWith(QLatin1String(" 9 1")) && resets.at(1).endsWith(QLatin1String(" 9 2")));

    // Send: G3 #4 has a target-profile mismatch: asked once; Cancel sends nothing.
    answers.questions.clear();
    const int before = DeviceRig::calls(w.f.base(), QStringLiteral("setDeviceProperty")).size();
    answers.answers = { CMessageBoxButtons::Cancel };
    QTest::mouseClick(tab.myTabBar()->sendButton(), Qt::LeftButton);
    QCOMPARE(answers.texts(),
             QStringList({ "Target profile mismatch|" + P7742Text::tvTargetProfileMismatchWarning() + "|0x400400|4" }));
    QCOMPARE(DeviceRig::calls(w.f.base(), QStringLiteral("setDeviceProperty")).size(), before);
    // OK sends every collected slot: G2 #2, G3 #2 and G3 #4 (G2 #3 has flag bit 0).
    answers.answers = { CMessageBoxButtons::Ok };
    QTest::mouseClick(tab.myTabBar()->sendButton(), Qt::LeftButton);
    QCOMPARE(DeviceRig::calls(w.f.base(), QStringLiteral("setDeviceProperty")).size() - before, 3);

    // Remove takes every slot of both groups without a question; the groups stay listed.
    answers.questions.clear();
    QTest::mouseClick(tab.myTabBar()->removeButton(), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(w.slotsOf(w.g2) + w.slotsOf(w.g3), QList<quint64>());
    QCOMPARE(w.slotsOf(w.g6), QList<quint64>({ w.s61 }));
    QCOMPARE(namesOf(tab.table()), QStringList({ "G1", "G2", "G5" }));
    QCOMPARE(buttons(tab.myTabBar()), QStringLiteral("1110"));
}

void TestSystemViewTabs::tarvexSlots()
{
    TarvexWorld w;
    TestMonitoringLedger ledger(w.f.base());
    CTarvexSlotSelectionTab tab;
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    CTarvexSlotSelectionTabBar *bar = tab.myTabBar();
    QCOMPARE(bar->userHint()->originalText(), QStringLiteral("To send Tarvex data, select a source on the left."));
    QVERIFY(!bar->sendButton()->isEnabled());

    // Inactive: the selection is kept (with siblings) but nothing is listed or monitored.
    tab.onExternalSelectionChanged({ QString::number(w.g2) }, TID_Channels);
    QVERIFY(tab.shownSourceGroups().isEmpty());
    tab.onExternalSelectionChanged({ QString::number(w.g3) }, TID_Sources);
    QCOMPARE(tab.shownSourceGroups(), QList<quint64>({ w.g3, w.g2 }));
    QCOMPARE(tab.table()->model()->rowCount(), 0);
    QCOMPARE(ledger.held(), QStringList());

    // Active: flag-bit-0 slots are never listed; G3 #2 shares G2 #2's row (hidden) and both
    // carry the worse status of the two.
    pump.setActive(true);
    auto *model = qobject_cast<ARecordModel *>(tab.table()->model());
    const QStringList rowIds = model->ids();
    QCOMPARE(QSet<QString>(rowIds.begin(), rowIds.end()),
             QSet<QString>({ QString::number(w.s22), QString::number(w.s32), QString::number(w.s34) }));
    const int row22 = model->rowOfUniqueId(QString::number(w.s22));
    const int row32 = model->rowOfUniqueId(QString::number(w.s32));
    QVERIFY(tab.table()->isRowHidden(row22) != tab.table()->isRowHidden(row32));
    QVERIFY(!tab.table()->isRowHidden(model->rowOfUniqueId(QString::number(w.s34))));
    int worst = 0;
    for (quint64 sibling : w.tarvex->listTarvexSlotSiblings(w.s22))
        worst = w.tarvex->tarvexStatusPriority(worst, w.tarvex->tarvexSlotStatus(sibling));
    QCOMPARE(w.tarvex->listTarvexSlotSiblings(w.s22).size(), 2);
    QVERIFY(worst != 0);
    auto *slotModel = qobject_cast<Views::TarvexSlotTable::CTarvexSlotTableModel *>(model);
    QCOMPARE(slotModel->sortingString(row22, Views::TarvexSlotTable::TVSCOL_Status), QString::number(worst));
    QCOMPARE(slotModel->sortingString(row32, Views::TarvexSlotTable::TVSCOL_Status), QString::number(worst));
    // One session-id key per loudspeaker channel, the slot number as record.
    const auto key = [&w](int channel, int record) {
        return quorvel::CoreLib::DataTypes::CDevicePropertyKey(w.a, channel, QStringLiteral("Tarvex_SessionId"),
                                                               quint16(record));
    };
    QCOMPARE(tab.monitoredKeys(w.s22), QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>({ key(1, 2) }));
    QCOMPARE(tab.monitoredKeys(w.s34).size(), 2); // two loudspeakers on A/2
    QVERIFY(tab.monitoredKeys(w.s34).contains(key(2, 4)));

    // G2's loudspeaker moved to A/2: the group's slots give back A/1 and monitor A/2.
    P7742::DataModel::CLoudspeakerRecord moved;
    moved.setDeviceChannelKey(TarvexWorld::channel(w.a, 2));
    w.f.controller().setRecord(QVariant::fromValue<qulonglong>(w.speakerA1), &moved);
    QCOMPARE(tab.monitoredKeys(w.s22), QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>({ key(2, 2) }));
    QCOMPARE(ledger.count(key(1, 2).toString()), 0);
    QCOMPARE(ledger.count(key(2, 2).toString()), 3); // G3 #2's two loudspeakers on A/2 besides

    // A data entry added to G3 #2 recomputes the pair's status: both rows as the siblings give.
    QSignalSpy statusWrites(slotModel, &QAbstractItemModel::dataChanged);
    w.data(w.s32, w.speakerA2, TarvexWorld::channel(w.a, 2));
    QVERIFY(!statusWrites.isEmpty());
    worst = 0;
    for (quint64 sibling : w.tarvex->listTarvexSlotSiblings(w.s22))
        worst = w.tarvex->tarvexStatusPriority(worst, w.tarvex->tarvexSlotStatus(sibling));
    QCOMPARE(slotModel->sortingString(model->rowOfUniqueId(QString::number(w.s22)), Views::TarvexSlotTable::TVSCOL_Status),
             QString::number(worst));
    QCOMPARE(slotModel->sortingString(model->rowOfUniqueId(QString::number(w.s32)), Views::TarvexSlotTable::TVSCOL_Status),
             QString::number(worst));

    // A flags change removes the row and its references; clearing it adds both back.
    const QStringList heldBefore = ledger.held();
    w.setSlotFlags(w.s34, DataModel::TSF_Hidden);
    QCOMPARE(model->rowOfUniqueId(QString::number(w.s34)), -1);
    QVERIFY(tab.monitoredKeys(w.s34).isEmpty());
    w.setSlotFlags(w.s34, {});
    QVERIFY(model->rowOfUniqueId(QString::number(w.s34)) >= 0);
    QCOMPARE(ledger.held(), heldBefore);

    // A slot whose record cannot be read any more still gives back what it took.
    w.f.controller().failReads(DataModel::ARecord::RT_TarvexSlot, QString::number(w.s34));
    tab.onDataAboutToBeRemoved(DT_TarvexSlot, QVariant::fromValue<qulonglong>(w.s34), QVariant());
    w.f.controller().clearFailingReads();
    QVERIFY(tab.monitoredKeys(w.s34).isEmpty());

    // The visible row of #2 removed: its hidden sibling shows, so the number stays listed.
    const bool firstShown = !tab.table()->isRowHidden(model->rowOfUniqueId(QString::number(w.s22)));
    const quint64 visible = firstShown ? w.s22 : w.s32;
    const quint64 hidden = firstShown ? w.s32 : w.s22;
    QVERIFY(w.tarvex->removeTarvexSlot(visible));
    QCOMPARE(model->rowOfUniqueId(QString::number(visible)), -1);
    QVERIFY(!tab.table()->isRowHidden(model->rowOfUniqueId(QString::number(hidden))));

    // Deactivating drops every row and every reference; the groups stay for the next time.
    pump.setActive(false);
    QCOMPARE(tab.table()->model()->rowCount(), 0);
    QCOMPARE(tab.shownSourceGroups().size(), 2);
    QVERIFY(ledger.verifyBalanced("after deactivation"));
}

// A device notice recomputes only the rows whose siblings hold data on that amplifier, through
// the index the tab keeps from the data entries and their notices; every row ends as the full
// recompute over all siblings gives.
void TestSystemViewTabs::tarvexSlotDeviceNotices()
{
    TarvexWorld w;
    TestMonitoringLedger ledger(w.f.base());
    CTarvexSlotSelectionTab tab;
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    pump.setActive(true);
    tab.onExternalSelectionChanged({ QString::number(w.g2), QString::number(w.g6) }, TID_Sources);
    auto *model = qobject_cast<Views::TarvexSlotTable::CTarvexSlotTableModel *>(tab.table()->model());
    const auto shown = [&] {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->uniqueId(row) + QLatin1Char(':')
                    + model->sortingString(row, Views::TarvexSlotTable::TVSCOL_Status);
        out.sort();
        return out;
    };
    const auto fullRecompute = [&] {
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row) {
            int worst = 0;
            for (quint64 sibling : w.tarvex->listTarvexSlotSiblings(model->uniqueId(row).toULongLong()))
                worst = w.tarvex->tarvexStatusPriority(worst, w.tarvex->tarvexSlotStatus(sibling));
            out << model->uniqueId(row) + QLatin1Char(':') + QString::number(worst);
        }
        out.sort();
        return out;
    };
    QCOMPARE(model->rowCount(), 4); // G2 #2 (G3 #2 hidden beside it), G3 #4, G6 #1
    const QList<quint64> onA = tab.slotsOfDevice(w.a);
    QCOMPARE(QSet<quint64>(onA.begin(), onA.end()), QSet<quint64>({ w.s22, w.s32, w.s34 }));
    QCOMPARE(shown(), fullRecompute());

    // A goes offline: its slots' rows change, and all rows match the full recompute.
    const QStringList before = shown();
    w.device(w.a, QStringLiteral("CAN-1"), {});
    QCOMPARE(shown(), fullRecompute());
    QVERIFY(shown() != before);

    // An entry added while active is indexed from its notice: A's next change reaches G6 #1.
    QVERIFY(!tab.slotsOfDevice(w.a).contains(w.s61));
    w.data(w.s61, w.speakerA1, TarvexWorld::channel(w.a, 1));
    QVERIFY(tab.slotsOfDevice(w.a).contains(w.s61));
    const QStringList offline = shown();
    w.device(w.a, QStringLiteral("OCA-1"), DataModel::DS_Connected);
    QCOMPARE(shown(), fullRecompute());
    QVERIFY(shown().filter(QString::number(w.s61) + QLatin1Char(':')) != offline.filter(QString::number(w.s61) + QLatin1Char(':')));

    // An amplifier without entries costs no read; deactivation forgets the index.
    const int readsBefore = w.f.controller().reads;
    pump.changed(DT_Device, uint(w.b), DataModel::VM_Status);
    QCOMPARE(w.f.controller().reads, readsBefore);
    pump.setActive(false);
    QVERIFY(tab.slotsOfDevice(w.a).isEmpty());
    QVERIFY(ledger.verifyBalanced("after deactivation"));
}

void TestSystemViewTabs::tarvexSlotSend_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("select"); // 0 none, 22 G2 #2 (G2 shown), 61 G6 #1 (G5 shown)
    QTest::addColumn<bool>("sendable");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<int>("type");
    const QString ready = "Send selected Tarvex data using either 'Send all slot data' or 'Send selected slot data' "
                          "buttons.";
    QTest::newRow("no slot selected") << 2 << 1 << 0 << false
                                      << "To send Tarvex data, select slots from below or choose 'Send all slot data'."
                                      << 1;
    QTest::newRow("Tuning") << 2 << 1 << 22 << true << ready << 1;
    QTest::newRow("Show") << 3 << 1 << 22 << true << ready << 1;
    QTest::newRow("Configuration") << 1 << 1 << 22 << false
                                   << "Note that sending data is only possible in tuning mode." << 4;
    QTest::newRow("Show + locked") << 4 << 1 << 22 << false
                                   << "Note that sending data is only possible in tuning mode." << 4;
    QTest::newRow("offline") << 2 << 0 << 22 << false << "Note that sending data is only possible in online mode."
                             << 4;
    QTest::newRow("a sibling's data on the CAN amplifier")
        << 2 << 1 << 61 << false
        << "Note that sending data is only possible when all devices involved are connected and use the OCA protocol."
        << 4;
}

void TestSystemViewTabs::tarvexSlotSend()
{
    QFETCH(int, op);
    QFETCH(int, online);
    QFETCH(int, select);
    QFETCH(bool, sendable);
    QFETCH(QString, hint);
    QFETCH(int, type);
    TarvexWorld w;
    TestMonitoringLedger ledger(w.f.base());
    {
        CTarvexSlotSelectionTab tab;
        TabPump pump({ &tab });
        pump.setOnlineMode(ApplicationOnlineOperationMode(online));
        pump.setOpMode(ApplicationOperationMode(op));
        pump.setActive(true);
        tab.onExternalSelectionChanged({ QString::number(select == 61 ? w.g5 : w.g2) }, TID_Sources);
        if (select)
            selectRowOf(tab.table(), select == 61 ? w.s61 : w.s22);
        CTarvexSlotSelectionTabBar *bar = tab.myTabBar();
        QCOMPARE(bar->sendButton()->isEnabled(), sendable);
        QCOMPARE(bar->userHint()->originalText(), hint);
        QCOMPARE(bar->userHintIcon()->property("userHintIcon").toString(), userHintIconPath(type));
        if (sendable) {
            // The send list holds every sibling; no mismatch among them: no question.
            MessageResponder answers(w.f.gui());
            const int before = DeviceRig::calls(w.f.base(), QStringLiteral("setDeviceProperty")).size();
            QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
            QCOMPARE(answers.texts(), QStringList());
            QCOMPARE(DeviceRig::calls(w.f.base(), QStringLiteral("setDeviceProperty")).size() - before, 2);
        }
    }
    // The tab's destruction gives back what its rows held.
    QVERIFY(ledger.verifyBalanced());
}
