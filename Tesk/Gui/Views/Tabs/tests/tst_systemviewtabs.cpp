// The system-view tabs: the user-hint line and the snapshot tabs (lists, properties, tiles,
// edits, Recall and Store).
#include "systemviewtabs.h"

#include "Controller/CViewManager.h"
#include "Gui/CMiniView.h"
#include "Gui/CMiniViewManager.h"
#include "Gui/Views/SnapshotView/CSnapshotDetailsArea.h"
#include "Gui/Views/SnapshotView/CSnapshotSelectionArea.h"
#include "Gui/Views/SnapshotView/CSnapshotView.h"
#include "Gui/Views/Tabs/ASnapshotSelectionTabBar.h"
#include "Gui/Views/Tabs/CControlSettingsSelectionTab.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTab.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTabBar.h"
#include "Gui/Views/Tabs/CSnapshotPropertiesTabContent.h"
#include "Gui/Views/Tabs/CSystemSettingsSelectionTab.h"
#include "Gui/Views/Tabs/UserHint.h"
#include "Gui/Views/snapshotTable/CSnapshotTableView.h"

#include "CLabel.h"
#include "dataTypes/CoreLibFunctions.h"
#include "CPushButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using namespace P7742::GUI::Views::Tabs;
using namespace P7742::GUI::Views::Tabs::SnapshotTabs;
using namespace SystemViewTabsTest;
using DataModel::CSnapshotRecord;
using MT = AGuiInterface::MessageType;

namespace {

QString iconOf(const QLabel *icon)
{
    return icon->property("userHintIcon").toString();
}

// "<hint>|<icon>" of a hint line.
QString hintOf(const quorvel::Gui::CLabel *text, const QLabel *icon)
{
    return text->originalText() + QLatin1Char('|') + iconOf(icon);
}

QString hint(const QString &text, int type)
{
    return text + QLatin1Char('|') + userHintIconPath(type);
}

QStringList namesOf(SnapshotWorld &w, int type)
{
    QStringList names;
    for (quint64 id : w.snapshots->listSnapshots()) {
        const CSnapshotRecord record = w.read(id, DataModel::VM_Name | DataModel::VM_Type);
        if (record.uniqueId().isValid() && record.snapshotType() == type)
            names << record.name();
    }
    return names;
}

} // namespace

void TestSystemViewTabs::cleanup()
{
    appOpMode = AOM_Undefined;
    appOnlineMode = AOOM_Undefined;
}

void TestSystemViewTabs::userHintLine_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    const QString base = QStringLiteral(":/quorvel/icons/images/ic_status_%1_15x15.png");
    QTest::newRow("message") << 0 << base.arg("information");
    QTest::newRow("information") << 1 << base.arg("information");
    QTest::newRow("critical") << 2 << base.arg("critical");
    QTest::newRow("question") << 3 << base.arg("question");
    QTest::newRow("warning") << 4 << base.arg("warning");
    QTest::newRow("none") << 5 << QString();
    QTest::newRow("unknown") << 9 << QString();
}

void TestSystemViewTabs::userHintLine()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    QCOMPARE(userHintIconPath(type), icon);
    QLabel iconLabel;
    quorvel::Gui::CLabel text;
    QVERIFY(showUserHint(&iconLabel, &text, QStringLiteral("Hint"), MT(type)));
    QCOMPARE(text.originalText(), QStringLiteral("Hint"));
    QCOMPARE(!iconLabel.pixmap(Qt::ReturnByValue).isNull(), !icon.isEmpty());
    if (!icon.isEmpty())
        QCOMPARE(iconLabel.pixmap(Qt::ReturnByValue).width(), QApplication::style()->pixelMetric(QStyle::PM_ToolBarIconSize));
    // The same text with another type keeps the icon; another text replaces both.
    QVERIFY(!showUserHint(&iconLabel, &text, QStringLiteral("Hint"), MT::MT_Critical));
    QCOMPARE(iconOf(&iconLabel), icon);
    QVERIFY(showUserHint(&iconLabel, &text, QString(), MT::MT_Critical));
    QCOMPARE(iconOf(&iconLabel), userHintIconPath(MT::MT_Critical));
}

void TestSystemViewTabs::snapshotNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("controlNames");
    QTest::addColumn<QStringList>("systemNames");
    QTest::addColumn<bool>("firstUnreadable");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0 << QStringList() << QStringList() << false << "Snapshot";
    QTest::newRow("gap") << 0 << QStringList({ "Snapshot 3", "Snapshot", "Snapshot 1" }) << QStringList() << false
                         << "Snapshot 2";
    QTest::newRow("number alone") << 0 << QStringList({ "Snapshot 2" }) << QStringList() << false << "Snapshot";
    QTest::newRow("case counts") << 0 << QStringList({ "snapshot" }) << QStringList() << false << "Snapshot";
    QTest::newRow("other type never counts") << 0 << QStringList() << QStringList({ "Snapshot" }) << false
                                             << "Snapshot";
    QTest::newRow("unreadable skipped") << 0 << QStringList({ "Snapshot" }) << QStringList() << true << "Snapshot";
    QTest::newRow("system settings") << 1 << QStringList({ "System settings" })
                                     << QStringList({ "System settings", "System settings 1" }) << false
                                     << "System settings 2";
}

void TestSystemViewTabs::snapshotNames()
{
    QFETCH(int, type);
    QFETCH(QStringList, controlNames);
    QFETCH(QStringList, systemNames);
    QFETCH(bool, firstUnreadable);
    QFETCH(QString, expected);
    SnapshotWorld w;
    QList<quint64> ids;
    for (const QString &name : controlNames)
        ids << w.add(name, 0);
    for (const QString &name : systemNames)
        ids << w.add(name, 1);
    if (firstUnreadable)
        w.f.controller().failReads(DataModel::ARecord::RT_Snapshot, QString::number(ids.first()));
    std::unique_ptr<ASnapshotSelectionTab> tab;
    if (type == 0)
        tab = std::make_unique<CControlSettingsSelectionTab>();
    else
        tab = std::make_unique<CSystemSettingsSelectionTab>();
    QVERIFY(tab->createTable());
    QCOMPARE(tab->createUniqueSnapshotName(), expected);
    // The list shows its own type only (an unreadable snapshot not at all), sorted by name.
    QStringList listed;
    for (int row = 0; row < tab->table()->model()->rowCount(); ++row)
        listed << tab->table()->model()->index(row, 0).data().toString();
    QStringList own = type == 0 ? controlNames : systemNames;
    if (firstUnreadable)
        own.removeFirst();
    own.sort();
    QCOMPARE(listed, own);
    QVERIFY(tab->createTable());
    QCOMPARE(tab->table()->model()->rowCount(), own.size());
}

void TestSystemViewTabs::snapshotList_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("kind");
    QTest::newRow("snapshots") << 0 << "Snapshot" << "Snapshots";
    QTest::newRow("system settings") << 1 << "System settings" << "System settings";
}

void TestSystemViewTabs::snapshotList()
{
    QFETCH(int, type);
    QFETCH(QString, base);
    QFETCH(QString, kind);
    SnapshotWorld w;
    const quint64 kept = w.add(QStringLiteral("Kept"), type, 1);
    w.add(QStringLiteral("Other type"), 1 - type, 1);
    SnapshotView::CSnapshotView view;
    auto *area = view.selectionArea();
    TabPump pump({ area->controlSettingsTab(), area->systemSettingsTab(), view.detailsArea()->tab() });
    pump.follow(w.f.gui());
    ASnapshotSelectionTab *list = type == 0 ? static_cast<ASnapshotSelectionTab *>(area->controlSettingsTab())
                                            : area->systemSettingsTab();
    area->setCurrentTableId(list->currentTableId());
    CSnapshotPropertiesTab *properties = view.detailsArea()->tab();
    ASnapshotSelectionTabBar *bar = list->myTabBar();
    QVERIFY(bar);
    QVERIFY(!list->createTabBar());
    QCOMPARE(list->tableIds(), QList<TableId>({ TableId(38 + type) }));
    QVERIFY(bar->importButton()->isHidden());

    // Outside Tuning: no add; remove follows the selection in every mode.
    pump.setOpMode(AOM_Edit);
    QVERIFY(!bar->addButton()->isEnabled());
    QVERIFY(!bar->removeButton()->isEnabled());
    list->table()->selectRow(0);
    QVERIFY(bar->removeButton()->isEnabled());
    QVERIFY(!bar->importButton()->isEnabled());
    pump.setOpMode(AOM_Rehearse);
    QVERIFY(bar->addButton()->isEnabled());

    // Add selects the new snapshot; a second add discards the first while it is still empty.
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    const quint64 first = list->newSnapshotId();
    QVERIFY(first != 0);
    QCOMPARE(properties->selectedSnapshots().keys(), QList<quint64>({ first }));
    QCOMPARE(namesOf(w, type), QStringList({ QStringLiteral("Kept"), base }));
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    const quint64 second = list->newSnapshotId();
    QCOMPARE(namesOf(w, type), QStringList({ QStringLiteral("Kept"), base + QStringLiteral(" 1") }));
    QVERIFY(!w.snapshots->listSnapshots().contains(first));
    // A new name keeps it past the next selection change.
    properties->myContent()->nameEdit()->setText(QStringLiteral("Named"));
    QCOMPARE(list->newSnapshotId(), quint64(0));
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    const quint64 third = list->newSnapshotId();
    QCOMPARE(namesOf(w, type), QStringList({ QStringLiteral("Kept"), QStringLiteral("Named"), base }));
    list->table()->selectRow(0);
    QVERIFY(w.snapshots->listSnapshots().contains(second));
    QVERIFY(!w.snapshots->listSnapshots().contains(third));
    QCOMPARE(list->table()->model()->rowCount(), 2);

    // Remove asks once for all selected; Cancel keeps them, OK removes them.
    MessageResponder answers(w.f.gui());
    list->table()->selectAll();
    answers.answers = { CMessageBoxButtons::Cancel, CMessageBoxButtons::Ok };
    QTest::mouseClick(bar->removeButton(), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList({ QStringLiteral("Delete %1|Do you really want to delete the selected %1?|"
                                                           "0x400400|3")
                                                .arg(kind) }));
    QCOMPARE(namesOf(w, type).size(), 2);
    QTest::mouseClick(bar->removeButton(), Qt::LeftButton);
    QCOMPARE(namesOf(w, type), QStringList());
    QCOMPARE(namesOf(w, 1 - type), QStringList({ QStringLiteral("Other type") }));
    QCOMPARE(list->table()->model()->rowCount(), 0);
    QVERIFY(!w.snapshots->listSnapshots().contains(kept));
    QVERIFY(!bar->removeButton()->isEnabled());
}

void TestSystemViewTabs::snapshotContent_data()
{
    QTest::addColumn<QString>("selection"); // none, two, unreadable, one
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("conflicted");
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("online");
    QTest::addColumn<int>("devices"); // 0 none, 1 all connected, 2 one of two disconnected
    QTest::addColumn<QString>("userHint");
    QTest::addColumn<QString>("nameHint");
    QTest::addColumn<QString>("viewsHint");
    QTest::addColumn<QString>("state"); // content shown, views shown, Recall, Store: "1010"

    const QString recall0 = "Click Recall to recall the settings stored in the selected snapshot. Click Store to "
                            "update or overwrite your existing configuration.";
    const QString note = "Note: Only open views containing non-conflicting and completely read remote items can be "
                         "stored.";
    auto row = [](const char *name) { return &QTest::newRow(name); };
    *row("none") << "none" << 0 << "A" << 0 << false << 2 << 0 << 0
                 << hint("Add a new entry or select an existing one for recalling or editing on the left.", 1)
                 << hint("", 5) << hint("", 5) << "0000";
    *row("several") << "two" << 0 << "A" << 1 << false << 2 << 0 << 0
                    << hint("Multiple entries selected. For recalling or editing, select only one entry on the left.", 1)
                    << hint("", 5) << hint("", 5) << "0000";
    *row("unreadable") << "unreadable" << 0 << "A" << 1 << false << 2 << 0 << 0 << hint("", 1) << hint("", 5)
                       << hint("", 5) << "0000";
    *row("empty snapshot, no name") << "one" << 0 << "" << 0 << false << 2 << 0 << 0
                                    << hint("The selected snapshot is empty. Select some views and click Store to "
                                            "update your snapshot.",
                                            4)
                                    << hint("Please specify a snapshot name.", 4) << hint(note, 4) << "1100";
    *row("stored snapshot in Tuning") << "one" << 0 << "A" << 2 << false << 2 << 0 << 0 << hint(recall0, 1)
                                      << hint("", 5) << hint("To overwrite your snapshot, select desired views. " + note, 1)
                                      << "1110";
    *row("stored snapshot in Show") << "one" << 0 << "A" << 2 << false << 3 << 1 << 0 << hint(recall0, 1) << hint("", 5)
                                    << hint("To overwrite your snapshot, select desired views. " + note, 1) << "1110";
    *row("stored snapshot in Configuration") << "one" << 0 << "A" << 2 << false << 1 << 0 << 0 << hint("", 1)
                                             << hint("", 5)
                                             << hint("To overwrite your snapshot, select desired views. " + note, 1)
                                             << "1100";
    *row("conflicted snapshot") << "one" << 0 << "A" << 2 << true << 2 << 0 << 0
                                << hint("The selected Snapshot is in a conflicted state. Please resolve the conflict. or "
                                        "select some views and click Store to overwrite your Snapshot.",
                                        2)
                                << hint("", 5) << hint("To overwrite your snapshot, select desired views. " + note, 1)
                                << "1100";
    *row("empty system settings offline") << "one" << 1 << "S" << 0 << false << 2 << 0 << 1
                                          << hint("The selected system settings is empty. Click Store to update your "
                                                  "system settings.",
                                                  4)
                                          << hint("", 5)
                                          << hint("To store your amplifier settings, switch to Online mode.", 4) << "1000";
    *row("system settings offline") << "one" << 1 << "S" << 3 << false << 2 << 0 << 1
                                    << hint("Click Recall to recall the settings stored in the selected system settings. "
                                            "Click Store to update or overwrite your existing configuration.",
                                            1)
                                    << hint("", 5) << hint("To overwrite your system settings, switch to Online mode.", 1)
                                    << "1010";
    *row("system settings, no device") << "one" << 1 << "S" << 3 << false << 1 << 1 << 0 << hint("", 1) << hint("", 5)
                                       << hint("System settings can only be overwritten when at least one connected "
                                               "device is added to the project.",
                                               1)
                                       << "1000";
    *row("empty system settings, one device off") << "one" << 1 << "" << 0 << false << 1 << 1 << 2
                                                  << hint("The selected system settings is empty. Click Store to update "
                                                          "your system settings.",
                                                          4)
                                                  << hint("Please specify a snapshot name.", 4)
                                                  << hint("System settings can only be stored when all devices of your "
                                                          "project are connected.",
                                                          4)
                                                  << "1000";
    *row("system settings, all connected") << "one" << 1 << "S" << 3 << false << 1 << 1 << 1 << hint("", 1)
                                           << hint("", 5) << hint("", 5) << "1001";
    *row("conflicted system settings") << "one" << 1 << "S" << 3 << true << 2 << 1 << 1
                                       << hint("The selected System settings is in a conflicted state. Please resolve "
                                               "the conflict. or click Store to update your System settings.",
                                               2)
                                       << hint("", 5) << hint("", 5) << "1001";
}

void TestSystemViewTabs::snapshotContent()
{
    QFETCH(QString, selection);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(int, entries);
    QFETCH(bool, conflicted);
    QFETCH(int, op);
    QFETCH(int, online);
    QFETCH(int, devices);
    QFETCH(QString, userHint);
    QFETCH(QString, nameHint);
    QFETCH(QString, viewsHint);
    QFETCH(QString, state);
    SnapshotWorld w;
    if (devices > 0) {
        answerAsAmplifier(w.f.base(), DeviceRig::kTovan.guid, 2);
        const quint16 a = DeviceRig::addDevice(w.f.base(), DeviceRig::kTovan, 1, 1, true);
        const quint16 b = DeviceRig::addDevice(w.f.base(), DeviceRig::kTovan, 1, 2, true);
        DeviceRig::setStatus(w.f.base(), a, DataModel::DS_Connected);
        DeviceRig::setStatus(w.f.base(), b, devices == 1 ? DataModel::DS_Connected : DataModel::DeviceStatusFlags());
    }
    const quint64 id = w.add(name, type, entries, conflicted);
    const quint64 other = w.add(QStringLiteral("Other"), type, 1);
    appOpMode = ApplicationOperationMode(op);
    appOnlineMode = ApplicationOnlineOperationMode(online);
    CSnapshotPropertiesTab tab;
    QVERIFY(tab.createTabBar());
    QVERIFY(tab.createContent());
    QVERIFY(!tab.createTabBar() && !tab.createContent());
    tab.onViewActiveChanged(true);
    QVariantList items;
    if (selection == QLatin1String("two"))
        items = { QString::number(id), QString::number(other) };
    else if (selection != QLatin1String("none"))
        items = { QString::number(id), QStringLiteral("not a number") };
    if (selection == QLatin1String("unreadable")) {
        tab.onExternalSelectionChanged(items, TID_ControlSnapshots);
        w.f.controller().failReads(DataModel::ARecord::RT_Snapshot, QString::number(id));
        tab.updateContent(true);
    } else {
        tab.onExternalSelectionChanged(items, TableId(38 + type));
    }
    CSnapshotPropertiesTabContent *content = tab.myContent();
    CSnapshotPropertiesTabBar *bar = tab.myTabBar();
    QCOMPARE(hintOf(bar->userHint(), bar->userHintIcon()), userHint);
    if (state.startsWith(QLatin1Char('1'))) {
        QCOMPARE(hintOf(content->nameHint(), content->nameHintIcon()), nameHint);
        QCOMPARE(hintOf(content->viewsHint(), content->viewsHintIcon()), viewsHint);
    }
    const bool visible = !content->isHidden();
    const QString shown = QString::number(visible) + QString::number(visible && !content->selectAllButton()->isHidden())
        + QString::number(bar->recallButton()->isEnabled()) + QString::number(bar->storeButton()->isEnabled());
    QCOMPARE(shown, state);
    if (state.startsWith(QLatin1Char('1'))) {
        QCOMPARE(content->snapshotName(), name);
        QCOMPARE(content->createdOnEdit()->text(),
                 QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1), Qt::UTC).toLocalTime().toString(
                     quorvel::CoreLib::GetDefaultDateTimeFormat()));
        QVERIFY(!content->createdOnEdit()->isEnabled());
    }
}

void TestSystemViewTabs::snapshotTiles()
{
    using quorvel::Gui::RCT_Fader;
    using quorvel::Gui::RCT_Text;
    SnapshotWorld w;
    const quint64 fader = w.view(QStringLiteral("Fader"), true, { RCT_Fader, RCT_Text });
    const quint64 closed = w.view(QStringLiteral("Closed"), false, { RCT_Fader });
    const quint64 empty = w.view(QStringLiteral("Empty"), true, {});
    const quint64 unread = w.view(QStringLiteral("Unread"), true, { RCT_Fader }, quorvel::Gui::SF_NotRead);
    const quint64 displays = w.view(QStringLiteral("Displays"), true, { RCT_Text });
    const quint64 snapshot = w.add(QStringLiteral("A"), 0);
    appOpMode = AOM_Rehearse;
    CSnapshotPropertiesTab tab;
    tab.createTabBar();
    tab.createContent();
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    pump.setActive(true);
    CSnapshotPropertiesTabContent *content = tab.myContent();
    CMiniViewManager *tiles = content->tiles();
    // Views present at creation and views added later get tiles by the same rule.
    const quint64 later = w.view(QStringLiteral("Later"), true, { RCT_Fader });
    w.f.addView(DataModel::VT_SnapshotView, QStringLiteral("System"));
    // Its tile came with the view's notice, before its item: the item's state notice enables it.
    QVERIFY(!tiles->miniView(later)->isEnabled());
    w.setItemState(w.itemsOf[later].first(), quorvel::Gui::SF_NotRead);
    w.setItemState(w.itemsOf[later].first(), {});
    QCOMPARE(tiles->listViewIds().size(), 6);
    const QList<QPair<quint64, bool>> availability{ { fader, true },  { closed, false },   { empty, false },
                                                    { unread, false }, { displays, true }, { later, true } };
    for (const auto &[view, available] : availability) {
        QCOMPARE(QStringLiteral("%1 %2").arg(view).arg(content->checkViewAvailability(view)),
                 QStringLiteral("%1 %2").arg(view).arg(available));
        QVERIFY2(tiles->miniView(view)->isEnabled() == available, qPrintable(QString::number(view)));
    }

    // A new empty snapshot: the views note warns and Store waits for a chosen view.
    tab.onExternalSelectionChanged({ QString::number(snapshot) }, TID_ControlSnapshots);
    QVERIFY(!tab.myTabBar()->storeButton()->isEnabled());
    QSignalSpy chosen(content, &CSnapshotPropertiesTabContent::viewSelectionChanged);
    QTest::mouseClick(tiles->miniView(fader), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QVERIFY(tab.myTabBar()->storeButton()->isEnabled());
    QCOMPARE(content->viewsHint()->originalText(), QString());
    QVERIFY(!content->selectAllButton()->isChecked());

    // "Select all" sets the enabled tiles only and then shows unchecked after a tile click
    // while disabled tiles stay unchecked.
    QTest::mouseClick(content->selectAllButton(), Qt::LeftButton);
    QCOMPARE(content->selectedViews(), QList<quint64>({ fader, displays, later }));
    QVERIFY(content->selectAllButton()->isChecked());
    content->setSelectedViews({ fader, closed, empty, unread, displays, later });
    QVERIFY(content->selectAllButton()->isChecked());
    content->setSelectedViews({ fader });
    QVERIFY(!content->selectAllButton()->isChecked());
    chosen.clear();
    content->setSelectedViews({ fader });
    QCOMPARE(chosen.count(), 0);

    // A checked tile whose view becomes unavailable is unchecked once and disabled.
    w.setItemState(w.itemsOf[fader].first(), quorvel::Gui::SF_NotRead);
    QCOMPARE(chosen.count(), 1);
    QVERIFY(!tiles->miniView(fader)->isEnabled());
    QCOMPARE(content->selectedViews(), QList<quint64>());
    QVERIFY(!tab.myTabBar()->storeButton()->isEnabled());
    w.setItemState(w.itemsOf[fader].first(), {});
    QVERIFY(tiles->miniView(fader)->isEnabled());
    QCOMPARE(chosen.count(), 1);
    // A view's removal takes its tile.
    w.f.controller().viewManager()->removeView(later);
    QVERIFY(!tiles->miniView(later));
}

void TestSystemViewTabs::snapshotEdits()
{
    SnapshotWorld w;
    const quint64 stored = w.add(QStringLiteral("Stage"), 0, 2);
    const quint64 system = w.add(QStringLiteral("Rack"), 1, 2);
    const quint64 spare = w.add(QStringLiteral("Spare"), 0, 2);
    const quint64 displays = w.view(QStringLiteral("Displays"), true, { quorvel::Gui::RCT_Text });
    const quint64 unread = w.view(QStringLiteral("Unread"), true, { quorvel::Gui::RCT_Fader }, quorvel::Gui::SF_NotRead);
    appOpMode = AOM_Rehearse;
    appOnlineMode = AOOM_Online;
    CSnapshotPropertiesTab tab;
    tab.createTabBar();
    tab.createContent();
    TabPump pump({ &tab });
    pump.follow(w.f.gui());
    pump.setActive(true);
    CSnapshotPropertiesTabContent *content = tab.myContent();
    MessageResponder answers(w.f.gui());

    // The setters emit nothing; clearing the name stores and shows the placeholder, selected.
    QSignalSpy names(content, &CSnapshotPropertiesTabContent::nameTextChanged);
    QSignalSpy comments(content, &CSnapshotPropertiesTabContent::commentTextChanged);
    content->setName(QStringLiteral("x"));
    content->setComment(QStringLiteral("y"));
    content->setCreatedOn(QStringLiteral("z"));
    QCOMPARE(names.count() + comments.count(), 0);
    tab.onExternalSelectionChanged({ QString::number(stored) }, TID_ControlSnapshots);
    content->nameEdit()->clear();
    QCOMPARE(w.read(stored, DataModel::VM_Name).name(), QStringLiteral("< ENTER NAME >"));
    QCOMPARE(content->nameEdit()->text(), QStringLiteral("< ENTER NAME >"));
    QCOMPARE(content->nameEdit()->selectedText(), QStringLiteral("< ENTER NAME >"));
    content->commentEdit()->setPlainText(QStringLiteral("Front of house"));
    QCOMPARE(w.read(stored, DataModel::VM_Comment).comment(), QStringLiteral("Front of house"));

    // Recall asks with the lower-case type and the name; Cancel sends nothing, OK sends (the
    // manager's send is the one reader of the project settings here).
    int settingsReads = 0;
    w.f.controller().onRead = [&settingsReads](const DataModel::ARecord &record) {
        settingsReads += record.type() == DataModel::ARecord::RT_ProjectSettings ? 1 : 0;
    };
    answers.answers = { CMessageBoxButtons::Cancel };
    tab.onTabBarSnapshotRecallClicked();
    QCOMPARE(answers.texts(), QStringList({ "Recall snapshot|Are you sure you want to recall snapshot \"< ENTER NAME >\"?|"
                                            "0x400400|3" }));
    QCOMPARE(settingsReads, 0);
    answers.answers = { CMessageBoxButtons::Ok };
    tab.onTabBarSnapshotRecallClicked();
    QCOMPARE(settingsReads, 1);
    w.f.controller().onRead = nullptr;

    // Store over values asks Overwrite/Cancel; Cancel keeps the entries. A view whose value
    // cannot be gathered makes the store fail: the error is shown.
    answers.questions.clear();
    content->setSelectedViews({ displays });
    QVERIFY(tab.myTabBar()->storeButton()->isEnabled());
    answers.answers = { CMessageBoxButtons::Cancel };
    QTest::mouseClick(tab.myTabBar()->storeButton(), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList({ "Overwrite existing snapshot?|The snapshot selected already contains data.\n"
                                            "Do you want to overwrite it?|0x20400000|3" }));
    QCOMPARE(w.read(stored, DataModel::VM_Count).snapshotEntryCount(), 2);
    QVERIFY(content->selectedViews().isEmpty());
    content->setSelectedViews({ displays, unread });
    answers.questions.clear();
    answers.answers = { CMessageBoxButtons::Overwrite, CMessageBoxButtons::Ok };
    QTest::mouseClick(tab.myTabBar()->storeButton(), Qt::LeftButton);
    QCOMPARE(answers.texts().value(1), QStringLiteral("Error creating snapshot?|Failed to save snapshot.\nYour snapshot "
                                                      "does not contain any valid data.|0x400|2"));

    // An Overwrite that succeeds: the entries are replaced by what the view gives (its text
    // display holds no value, so none), and no error follows the question.
    tab.onExternalSelectionChanged({ QString::number(spare) }, TID_ControlSnapshots);
    content->setSelectedViews({ displays });
    answers.questions.clear();
    answers.answers = { CMessageBoxButtons::Overwrite };
    QTest::mouseClick(tab.myTabBar()->storeButton(), Qt::LeftButton);
    QCOMPARE(answers.texts().size(), 1);
    QCOMPARE(w.read(spare, DataModel::VM_Count).snapshotEntryCount(), 0);

    // System settings while Offline store nothing and ask nothing.
    answers.questions.clear();
    tab.onExternalSelectionChanged({ QString::number(system) }, TID_SystemSettingsSnapshots);
    appOnlineMode = AOOM_Offline;
    tab.onTabBarSnapshotStoreClicked();
    QCOMPARE(answers.texts(), QStringList());
    QCOMPARE(w.read(system, DataModel::VM_Count).snapshotEntryCount(), 2);
}

TESK_GUI_TEST_MAIN(TestSystemViewTabs)
