// The remote-view docks in the main window over the real controller: the three dock areas and
// their tabs, the delayed selection, the palette button's painting, the groups tab's collapse
// state, the tools tab's buttons and actions, the control palette's click, drag and mode gate
// with the real undo manager, and the channels tab's rows, monitoring and additions to the view.
#include "remotedocks.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "GuiFixture.h"
#include "MonitoringProbe.h"
#include "ModalDriver.h"
#include "RecordingProjectFiles.h"
#include "ScriptedFileDialogs.h"
#include "SettingsSandbox.h"
#include "TeskGuiTest.h"

#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "Controller/UndoManager/CUndoManager.h"
#include "CPushButton.h"
#include "CQuorvelStyle.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsRemoteItemMimeData.h"
#include "Gui/CCentralWidget.h"
#include "Gui/CCollapsibleDock.h"
#include "Gui/CTreeView.h"
#include "Controller/CGroupManager.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/RemoteView/Dock/CPropertiesDockElement.h"
#include "Gui/Views/CViewHeader.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/RemoteView/Dock/CChannelsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CChannelsDockTabBar.h"
#include "Gui/Views/RemoteView/Dock/CControlItemArea.h"
#include "Gui/Views/channelTable/CChannelTableDragRemoteItemView.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "DataModel/commonData.h"
#include "DataModel/deviceChannel.h"
#include "CRemoteDriver.h"
#include "Gui/Views/RemoteView/Dock/CControlsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CDeviceItemArea.h"
#include "Gui/Views/RemoteView/Dock/CGroupsDockElement.h"
#include "Gui/Views/RemoteView/Dock/CManageDockElement.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButton.h"
#include "Gui/Views/RemoteView/Dock/CRemoteControlDragButtonNoLongerSupported.h"
#include "Gui/Views/RemoteView/Dock/CRemoteItemArea.h"
#include "Gui/Views/RemoteView/Dock/CTabContentButton.h"
#include "Gui/Views/RemoteView/Dock/CRemotePropertiesTableModel.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QUndoCommand>

#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::RemoteView::Dock;
using DataModel::CViewPropertiesRecord;
using P7742::Controller::UndoManager::CUndoManager;
using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::Gui::Graphics::Items::CGraphicsRemoteItemMimeData;
using RemoteDocksSupport::DockHost;
using RemoteDocksSupport::kActive;

namespace {

QMouseEvent mouse(QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held)
{
    return QMouseEvent(type, at, button, held, Qt::NoModifier);
}

// A palette button whose drag start is counted and answered; the real press and move rules.
class CountingDragButton : public CRemoteControlDragButton
{
public:
    using CRemoteControlDragButton::CRemoteControlDragButton;
    int startDrag() override
    {
        ++starts;
        return answer;
    }
    void send(QEvent::Type type, const QPoint &at, Qt::MouseButtons held)
    {
        QMouseEvent e = mouse(type, at, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held);
        QApplication::sendEvent(this, &e);
    }
    int starts = 0;
    int answer = 0;
};

// A palette button whose platform drag is replaced: it keeps the data and tries a second drag
// from inside the first, as the drag's nested event loop would let it.
class RecordingDragButton : public CRemoteControlDragButton
{
public:
    using CRemoteControlDragButton::CRemoteControlDragButton;
    std::unique_ptr<QMimeData> data;
    int nested = -1;

protected:
    int execDrag(QMimeData *mime) override
    {
        data.reset(mime);
        nested = startDrag();
        return 1;
    }
};

// The image behind an icon at its natural size.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(QSize(16, 14)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void TestRemoteDocks::tabContentButton()
{
    CTabContentButton button(QIcon(QStringLiteral(":/images/RemoteView/ControlsWidget/controlFader_16x14.png")),
                             QStringLiteral("Fader"));
    QVERIFY(!button.isCheckable());
    QCOMPARE(button.minimumSize(), QSize(80, 45));
    QCOMPARE(button.maximumSize(), QSize(140, 112));
    button.resize(80, 45);
    QCOMPARE(button.iconRect(), QRect(32, 9, 16, 14));
    QCOMPARE(button.textRect(), QRect(0, 22, 80, 22));
    button.setDown(true);
    QCOMPARE(button.iconRect(), QRect(33, 10, 16, 14));
    QCOMPARE(button.textRect(), QRect(1, 23, 80, 22));
    // The icon lands where iconRect says: its pixels differ from the face around them.
    button.setDown(false);
    const QImage shot = button.grab().toImage();
    const QImage icon = iconImage(button.icon());
    QVERIFY(!icon.isNull());
    bool iconDrawn = false;
    for (int y = 0; y < 14 && !iconDrawn; ++y) {
        for (int x = 0; x < 16 && !iconDrawn; ++x)
            iconDrawn = qAlpha(icon.pixel(x, y)) == 255 && shot.pixel(32 + x, 9 + y) != shot.pixel(2, 2);
    }
    QVERIFY(iconDrawn);
}

void TestRemoteDocks::areaTabs()
{
    DockHost h;
    struct Row
    {
        ADockArea *area;
        QStringList texts; // text, tool tip, text, tool tip
        bool scrollAreas;
    };
    const Row rows[] = {
        { h.controlArea(),
          { "Controls", "Show available controls", "Templates", "Show available templates" }, true },
        { h.deviceArea(), { "Groups", "Show available groups", "Channels", "Show available channels" }, false },
        { h.remoteArea(),
          { "Properties", "Edit properties of the view or a selected control.", "Tools",
            "Copy, paste, join, align or delete controls." },
          true },
    };
    for (const Row &row : rows) {
        QVERIFY(row.area);
        QTabWidget *tabs = row.area->tabWidget();
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(QStringList({ tabs->tabText(0), tabs->tabToolTip(0), tabs->tabText(1), tabs->tabToolTip(1) }),
                 row.texts);
        QCOMPARE(row.area->tabWidgetAt(5), nullptr);
        const QList<QWidget *> pages = row.area->tabWidgets();
        QCOMPARE(pages.count(), 2);
        for (QWidget *page : pages)
            QCOMPARE(qobject_cast<QScrollArea *>(page) != nullptr, row.scrollAreas);
    }
    QCOMPARE(h.deviceArea()->tabWidgetAt(0), h.deviceArea()->groupsDock());
    QCOMPARE(qobject_cast<QScrollArea *>(h.remoteArea()->tabWidgetAt(1))->widget(), h.remoteArea()->manageDock());
}

void TestRemoteDocks::selectionHandOver()
{
    DockHost h;
    CRemoteItemArea *area = h.remoteArea();
    CPropertiesDockElement *properties = area->propertiesDock();
    // The table is built 50 ms after the dock.
    QTRY_VERIFY_WITH_TIMEOUT(properties->propertiesModel(), 2000);
    CRemotePropertiesTableModel *model = properties->propertiesModel();
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QElapsedTimer clock;
    clock.start();
    area->setSelectedRemoteItemIds({ 1 });
    area->setSelectedRemoteItemIds({ 1, 2 });
    area->setSelectedRemoteItemIds({});
    QVERIFY(clock.elapsed() < 100);
    // A timer of the same length started after the last call fires after the area's last one.
    bool lastTimerDone = false;
    QTimer::singleShot(CRemoteItemArea::SelectionDelayMs, [&] { lastTimerDone = true; });
    QTRY_COMPARE_WITH_TIMEOUT(resets.count(), 1, 3000);
    const qint64 handedAt = clock.elapsed();
    QVERIFY2(handedAt >= 290 && handedAt < 1500, qPrintable(QString::number(handedAt)));
    // The last selection (none): the view's rows.
    QVERIFY(model->columnIds().isEmpty());
    QCOMPARE(model->rowCount(), 9);
    QVERIFY(!area->selectionPending());
    QTRY_VERIFY_WITH_TIMEOUT(lastTimerDone, 3000);
    QCOMPARE(resets.count(), 1);
    // The main window's selection road goes through the same hand-over.
    emit h.window->getCentralWidget()->remoteItemSelectionChanged({});
    QTRY_COMPARE_WITH_TIMEOUT(resets.count(), 2, 3000);
}

void TestRemoteDocks::groupsFollowTheRecords()
{
    DockHost h;
    Controller::AController &c = h.f.controller();
    DataModel::CProjectDataSet &data = c.currentProject()->dataSet();
    auto addGroup = [&](quint64 parent, const char *name) {
        DataModel::CGroupRecord group;
        group.setParentId(parent);
        group.setDisplayName(QString::fromLatin1(name));
        group.setGroupType(DataModel::GT_Group);
        return c.groupManager()->addGroupTreeNode(group);
    };
    const quint64 outer = addGroup(data.rootGroupTreeId(), "outer");
    const quint64 inner = addGroup(outer, "inner");
    QVERIFY(outer && inner);
    CGroupsDockElement *groups = h.deviceArea()->groupsDock();
    CTreeView *view = groups->view();
    QVERIFY(view->header()->isHidden());
    QVERIFY(!view->isColumnHidden(0));
    for (int column = 1; column < groups->model()->columnCount(); ++column)
        QVERIFY(view->isColumnHidden(column));
    QCOMPARE(view->selectionMode(), QAbstractItemView::ExtendedSelection);
    const QModelIndex outerIndex = groups->model()->indexFromId(outer);
    const QModelIndex innerIndex = groups->model()->indexFromId(inner);
    QVERIFY(outerIndex.isValid() && innerIndex.isValid());
    QCOMPARE(innerIndex.parent(), outerIndex);
    view->expand(outerIndex);
    view->expand(innerIndex);
    auto setCollapsed = [&](quint64 id, bool on) {
        DataModel::CGroupRecord group;
        group.setUniqueId(QVariant(id));
        group.setCollapsed(on);
        return c.setRecord(group.uniqueId(), &group);
    };
    // Another view of the tree collapses the inner group: the record's flag, then this tree.
    QVERIFY(setCollapsed(inner, true));
    QTRY_VERIFY_WITH_TIMEOUT(!view->isExpanded(innerIndex), 2000);
    QVERIFY(view->isExpanded(outerIndex));
    QVERIFY(setCollapsed(inner, false));
    QTRY_VERIFY_WITH_TIMEOUT(view->isExpanded(innerIndex), 2000);
    // A rename (no flags) leaves the state alone, even when it disagrees with the record.
    view->collapse(outerIndex);
    QVERIFY(setCollapsed(outer, false));
    QTRY_VERIFY_WITH_TIMEOUT(view->isExpanded(outerIndex), 2000);
    view->blockSignals(true);
    view->collapse(outerIndex);
    view->blockSignals(false);
    groups->onDataChanged(DT_Group, outer, DataModel::VM_Name, QVariant());
    QVERIFY(!view->isExpanded(outerIndex));
    // A node the model does not hold, and another data type, do nothing.
    groups->onDataChanged(DT_Group, quint64(4242), DataModel::VM_Flags, QVariant());
    groups->onDataChanged(DT_View, outer, DataModel::VM_Flags, QVariant());
    QVERIFY(!view->isExpanded(outerIndex));
}

void TestRemoteDocks::manageButtonsFollowActions()
{
    DockHost h;
    CManageDockElement *manage = h.remoteArea()->manageDock();
    QVERIFY(manage);
    using B = CManageDockElement;
    // Texts and tool tips; "%1" is the action's shortcut, none gives "()".
    struct Row
    {
        B::Button button;
        const char *text;
        const char *toolTip;
    };
    const Row rows[] = {
        { B::B_SameSize, "Same size", "Resize all selected controls to the same width and height." },
        { B::B_AlignRight, "Align right",
          "Arrange all selected Remote items to form a straight line on their right edges." },
        { B::B_Copy, "Copy", "Copy the selected Remote items to the clipboard. (Ctrl+C)" },
        { B::B_JoinSplit, "Join/split", "Group the selected items to form a single block or ungroup them. (Ctrl+G)" },
        { B::B_Delete, "Delete", "Remove the selected Remote items." },
        { B::B_Undo, "Undo", "Reverse the last change made to a Remote item. (Ctrl+Z)" },
    };
    for (const Row &row : rows) {
        QCOMPARE(manage->button(row.button)->text(), QString::fromLatin1(row.text));
        QCOMPARE(manage->button(row.button)->toolTip(), QString::fromLatin1(row.toolTip));
    }
    QAction *copy = h.window->action(AA_Copy);
    copy->setShortcut(QKeySequence());
    manage->retranslateUi();
    QCOMPARE(manage->button(B::B_Copy)->toolTip(), QStringLiteral("Copy the selected Remote items to the clipboard. ()"));
    // Every button follows its own action's enabled state at once, and triggers it.
    for (int i = 0; i < B::B_Count; ++i) {
        const auto which = B::Button(i);
        QAction *action = h.window->action(AppAction(B::actionOf(which)));
        QVERIFY2(action, qPrintable(QString::number(i)));
        quorvel::Gui::CPushButton *button = manage->button(which);
        QVERIFY(button->drawBorders().testFlag(quorvel::Gui::DB_Split));
        action->setEnabled(false);
        QVERIFY(!button->isEnabled());
        action->setEnabled(true);
        QVERIFY(button->isEnabled());
        QSignalSpy triggered(action, &QAction::triggered);
        button->click();
        QCOMPARE(triggered.count(), 1);
    }
    // Join/split is checkable: a click toggles the action, the button shows it.
    QAction *join = h.window->action(AA_JoinSplit);
    quorvel::Gui::CPushButton *joinButton = manage->button(B::B_JoinSplit);
    QVERIFY(joinButton->isCheckable());
    const bool before = join->isChecked();
    joinButton->click();
    QCOMPARE(join->isChecked(), !before);
    QCOMPARE(joinButton->isChecked(), !before);
    join->setChecked(before);
    QCOMPARE(joinButton->isChecked(), before);
    // The grid: undo and redo on top, join/split and same size at the bottom.
    auto *grid = qobject_cast<QGridLayout *>(manage->layout());
    QVERIFY(grid);
    QCOMPARE(grid->itemAtPosition(0, 0)->widget(), manage->button(B::B_Undo));
    QCOMPARE(grid->itemAtPosition(0, 1)->widget(), manage->button(B::B_Redo));
    QCOMPARE(grid->itemAtPosition(7, 1)->widget(), manage->button(B::B_AlignBottom));
    QCOMPARE(grid->itemAtPosition(11, 0)->widget(), joinButton);
    QVERIFY(grid->itemAtPosition(10, 0)->spacerItem());
}

void TestRemoteDocks::manageIconsFollowColourMode()
{
    DockHost h;
    CManageDockElement *manage = h.remoteArea()->manageDock();
    CControlsDockElement *palette = h.controlArea()->controlsDock();
    using quorvel::Gui::CQuorvelStyle;
    const QString manageFolder = QStringLiteral(":/images/RemoteView/ItemManageWidget/");
    const QString paletteFolder = QStringLiteral(":/images/RemoteView/ControlsWidget/");
    auto shows = [](QAbstractButton *button, const QString &path) {
        const QImage expected = QImage(path).convertToFormat(QImage::Format_ARGB32);
        return !expected.isNull() && iconImage(button->icon()) == expected;
    };
    QVERIFY(shows(manage->button(CManageDockElement::B_Undo), manageFolder + "itemUndo_16x14.png"));
    QVERIFY(shows(palette->button(quorvel::Gui::RCT_Fader), paletteFolder + "controlFader_16x14.png"));
    auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style());
    QVERIFY(style);
    style->setColorMode(CQuorvelStyle::CM_Day);
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(manage, &change);
    QApplication::sendEvent(palette, &change);
    QVERIFY(shows(manage->button(CManageDockElement::B_Undo), manageFolder + "itemUndo_16x14_day.png"));
    QVERIFY(shows(manage->button(CManageDockElement::B_AlignTop), manageFolder + "itemAlignTop_16x14_day.png"));
    QVERIFY(shows(palette->button(quorvel::Gui::RCT_Logo), paletteFolder + "controlCompanyLogo_16x14_day.png"));
    style->setColorMode(CQuorvelStyle::CM_Night);
}

void TestRemoteDocks::paletteLayout()
{
    DockHost h;
    CControlsDockElement *palette = h.controlArea()->controlsDock();
    auto *grid = qobject_cast<QGridLayout *>(palette->layout());
    QVERIFY(grid);
    QStringList shown;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 3; ++column) {
            auto *button = qobject_cast<CRemoteControlDragButton *>(grid->itemAtPosition(row, column)->widget());
            QVERIFY(button);
            QVERIFY(button->toolTip().isEmpty());
            shown << button->text();
        }
    }
    QCOMPARE(shown, QStringList({ "Channel", "Fader", "Meter", "Switch", "Radio", "Digital", "List", "EQ", "LED",
                                  "Display", "Text", "Line", "Frame", "Picture", "Quorvel logo" }));
    QCOMPARE(palette->button(quorvel::Gui::RCT_SwitchMultiple), nullptr);
    QCOMPARE(grid->spacing(), 1);
}

void TestRemoteDocks::paletteModeGate_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("view"); // 0 none, 1 editable remote view, 2 remote view not editable
    QTest::addColumn<bool>("allowed");
    QTest::newRow("unset") << -1 << 1 << false;
    QTest::newRow("monitoring off") << 0 << 2 << true;
    QTest::newRow("configuration") << 1 << 2 << true;
    QTest::newRow("tuning, editable") << 2 << 1 << true;
    QTest::newRow("tuning, not editable") << 2 << 2 << false;
    QTest::newRow("tuning, no view") << 2 << 0 << false;
    QTest::newRow("show") << 3 << 1 << false;
    QTest::newRow("show locked") << 4 << 1 << false;
}

void TestRemoteDocks::paletteModeGate()
{
    QFETCH(int, mode);
    QFETCH(int, view);
    QFETCH(bool, allowed);
    DockHost h(view != 0);
    if (view != 0)
        h.setEditable(view == 1);
    appOpMode = ApplicationOperationMode(mode);
    CRemoteControlDragButton *fader = h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Fader);
    QCOMPARE(CRemoteControlDragButton::itemCreationAllowed(), allowed);
    // The click adds an item only where allowed (and only onto a remote view).
    const int before = view != 0 ? h.itemCount() : 0;
    fader->click();
    if (view != 0)
        QCOMPARE(h.itemCount(), before + (allowed ? 1 : 0));
    // The drag runs only where allowed.
    RecordingDragButton dragger(quorvel::Gui::RCT_Fader, QIcon(), QString());
    QCOMPARE(dragger.startDrag(), allowed ? 1 : 0);
    QCOMPARE(dragger.data != nullptr, allowed);
}

void TestRemoteDocks::paletteClickAddsOneUndoableItem()
{
    DockHost h;
    QVERIFY(h.editOnScreen());
    Views::RemoteView::CRemoteView *view = h.remote();
    CUndoManager *undo = CUndoManager::getInstance();
    QVERIFY(undo);
    CRemoteControlDragButton *text = h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Text);
    text->click();
    QCOMPARE(h.itemCount(), 1);
    const quint64 first = h.remote()->canvas()->remoteScene()->itemList().last()->uniqueId();
    view->setSelectedItems({ first });
    QCOMPARE(view->selectedItems(), QList<quint64>({ first }));
    // The view settles its scene after the first add; the free place is asked after that.
    QCoreApplication::processEvents();
    view->findAvailableViewPos();
    const QPointF freePlace = view->findAvailableViewPos();
    const int commands = undo->count();
    CRemoteControlDragButton *fader = h.controlArea()->controlsDock()->button(quorvel::Gui::RCT_Fader);
    fader->click();
    QCOMPARE(undo->count(), commands + 1);
    QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Added one control"));
    QCOMPARE(h.itemCount(), 2);
    CControlData *added = nullptr;
    for (CControlData *item : h.remote()->canvas()->remoteScene()->itemList().items()) {
        if (item->uniqueId() != first)
            added = item;
    }
    QVERIFY(added);
    QCOMPARE(added->controlType(), quorvel::Gui::RCT_Fader);
    QVERIFY(added->uniqueId() != first && added->uniqueId() != 0);
    QCOMPARE(added->colorIndex(CControlData::CT_LabelFont), 5);
    QCOMPARE(added->position(), freePlace);
    // Undo takes the fader away and selects again what was selected before the click.
    view->setSelectedItems({});
    undo->undo(false);
    QCOMPARE(h.itemCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(view->selectedItems(), QList<quint64>({ first }), 2000);
    undo->redo(false);
    QCOMPARE(h.itemCount(), 2);
}

void TestRemoteDocks::paletteDragStart()
{
    DockHost h;
    h.f.setOpMode(AOM_Edit);
    CountingDragButton button(quorvel::Gui::RCT_Fader, QIcon(), QStringLiteral("Fader"));
    button.resize(80, 45);
    const int distance = QApplication::startDragDistance();
    // A left press arms; moving far inside the button does not start.
    button.send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    QCOMPARE(button.dragStartPosition(), QPoint(10, 10));
    button.send(QEvent::MouseMove, QPoint(79, 44), Qt::LeftButton);
    QCOMPARE(button.starts, 0);
    // Just outside, closer than the start distance.
    CountingDragButton tall(quorvel::Gui::RCT_Fader, QIcon(), QString());
    tall.resize(80, 45);
    tall.send(QEvent::MouseButtonPress, QPoint(79, 20), Qt::LeftButton);
    QVERIFY(distance > 1);
    tall.send(QEvent::MouseMove, QPoint(80, 20), Qt::LeftButton);
    QCOMPARE(tall.starts, 0);
    // Leaving the button by the distance starts; a cancelled drag disarms.
    button.send(QEvent::MouseMove, QPoint(10, -distance), Qt::LeftButton);
    QCOMPARE(button.starts, 1);
    QCOMPARE(button.dragStartPosition(), QPoint());
    button.send(QEvent::MouseMove, QPoint(10, -2 * distance - 10), Qt::LeftButton);
    QCOMPARE(button.starts, 1);
    // Re-armed; a drag that ended with a drop keeps the start.
    button.send(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    button.answer = 1;
    button.send(QEvent::MouseMove, QPoint(10, -distance), Qt::LeftButton);
    QCOMPARE(button.starts, 2);
    QCOMPARE(button.dragStartPosition(), QPoint(10, 10));
    // Show mode arms nothing; the right button arms nothing.
    CountingDragButton other(quorvel::Gui::RCT_Fader, QIcon(), QString());
    other.resize(80, 45);
    other.send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
    QCOMPARE(other.dragStartPosition(), QPoint());
    h.f.setOpMode(AOM_Show);
    other.send(QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    QCOMPARE(other.dragStartPosition(), QPoint());
    other.send(QEvent::MouseMove, QPoint(5, -distance - 20), Qt::LeftButton);
    QCOMPARE(other.starts, 0);
}

void TestRemoteDocks::paletteDragPayload()
{
    DockHost h;
    h.f.setOpMode(AOM_Edit);
    RecordingDragButton button(quorvel::Gui::RCT_Meter, QIcon(), QString());
    QCOMPARE(button.startDrag(), 1);
    // No second drag from inside the first.
    QCOMPARE(button.nested, 0);
    QVERIFY(button.data);
    QCOMPARE(button.data->formats(), QStringList({ QStringLiteral("GraphicsRemoteControls") }));
    CGraphicsRemoteItemMimeData payload;
    payload.setData(button.data->data(QStringLiteral("GraphicsRemoteControls")));
    QVERIFY(!payload.readFailed());
    QCOMPARE(payload.remoteItems().count(), 1);
    CControlData *item = payload.remoteItems().first();
    QCOMPARE(payload.hotSpotItem(), item);
    QCOMPARE(item->controlType(), quorvel::Gui::RCT_Meter);
    QCOMPARE(item->colorIndex(CControlData::CT_LabelFont), 5);
    const QRectF bounds = item->graphicsItem()->boundingRect();
    QCOMPARE(payload.dragStartPoint(), bounds.center());
    // After the drag the next one runs again; a type without an item drags nothing.
    QCOMPARE(button.startDrag(), 1);
    RecordingDragButton none(quorvel::Gui::RCT_Unknown, QIcon(), QString());
    QCOMPARE(none.startDrag(), 0);
    QVERIFY(!none.data);
}

void TestRemoteDocks::retiredTypeButton()
{
    DockHost h;
    h.f.setOpMode(AOM_Edit);
    CRemoteControlDragButtonNoLongerSupported button(quorvel::Gui::RCT_SwitchMultiple, QIcon(), QString());
    button.resize(80, 45);
    QStringList texts;
    ModalDriver driver;
    RemoteDocksSupport::readLabelsThenOk(driver, texts);
    button.click();
    QVERIFY2(driver.done(), qPrintable(driver.faults.join('\n')));
    QCOMPARE(driver.titles.value(0), QStringLiteral("Control no longer supported"));
    QVERIFY(texts.contains(
        QStringLiteral("The Multiple control is no longer supported.\nPlease use Quorvel template 'Input routing' instead.")));
    // It never drags and adds nothing to the view.
    const int before = h.itemCount();
    QMouseEvent far = mouse(QEvent::MouseMove, QPoint(10, -200), Qt::NoButton, Qt::LeftButton);
    QApplication::sendEvent(&button, &far);
    QCOMPARE(h.itemCount(), before);
}

namespace {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

QString channelId(quint16 device, int channel)
{
    return CDeviceChannelKey(device, channel).toString();
}

// Gives channels first .. first + ways - 1 a loudspeaker setup of that many ways: a multi-way
// group whose first channel is first (the entries derive their multi-way flags from it).
void setWays(Controller::AController &c, quint16 device, int first, int ways)
{
    for (int channel = first; channel < first + ways; ++channel) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
        setup.setWayCount(ways);
        DataModel::CDeviceChannelRecord record(0);
        record.setUniqueId(channelId(device, channel));
        record.setSpeakerSetup(&setup);
        c.setRecord(record.uniqueId(), &record);
    }
}

// Writes the channel's in-project flag (notified as a change of member 0x40).
void setChannelInProject(Controller::AController &c, quint16 device, int channel, bool inProject)
{
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_Flags);
    record.setUniqueId(channelId(device, channel));
    QVERIFY(c.getRecord(&record));
    DataModel::DeviceChannelFlags flags = record.flags();
    flags.setFlag(DataModel::DCF_InProject, inProject);
    record.setValidMembers(0);
    record.setFlags(flags);
    c.setRecord(record.uniqueId(), &record);
}

// Custom-name support comes from the device's report, which the scripted modules do not give:
// the test sets the entry's derived flag itself.
void setCustomNames(Controller::AController &c, quint16 device, int channel, bool on)
{
    const DataModel::CDeviceChannel *entry =
        c.currentProject()->dataSet().commonData()->deviceChannel(CDeviceChannelKey(device, channel));
    QVERIFY(entry);
    auto *writable = const_cast<DataModel::CDeviceChannel *>(entry);
    DataModel::DeviceChannelFlags flags = writable->flags();
    flags.setFlag(DataModel::DCF_CustomChannelNameSupported, on);
    writable->setFlags(flags);
}

// The channels of the dock's table, in row order.
QStringList listed(CChannelsDockElement *dock)
{
    return dock->tableModel()->ids();
}

} // namespace

void TestRemoteDocks::channelsListed()
{
    DockHost h(true, m_driver.get());
    answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
    const quint16 b = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 7, true);
    const quint16 a = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 5, true);
    const quint16 outside = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 6, false);
    QVERIFY(a && b && outside);
    Controller::AController &c = h.f.controller();
    // Channels 1 and 2 of a form a multi-way group: only its first channel is listed.
    setWays(c, a, 1, 2);
    // A dock built now lists the project's channels, sorted by ID (a's remote id is lower).
    CChannelsDockElement dock;
    QCOMPARE(dock.tableView()->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
    QCOMPARE(listed(&dock), QStringList({ channelId(a, 1), channelId(a, 3), channelId(a, 4), channelId(b, 1),
                                          channelId(b, 2), channelId(b, 3), channelId(b, 4) }));
    QCOMPARE(CChannelsDockElement::fillOrderArrays(), std::vector<int>({ 7, 5, 4, 6 }));
    QCOMPARE(dock.tableModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Speaker"));
    // The tab in the main window follows the flags: the second way joins, b's channel 2 leaves
    // the project and comes back (landing in its sorted place).
    CChannelsDockElement *tab = h.deviceArea()->channelsDock();
    QVERIFY(listed(tab).contains(channelId(a, 1)));
    QVERIFY(!listed(tab).contains(channelId(a, 2)));
    setChannelInProject(c, b, 2, false);
    QVERIFY(!listed(tab).contains(channelId(b, 2)));
    setChannelInProject(c, b, 2, true);
    // (A change of the loudspeaker setup alone is no flags notice: a's channel 2 stays out.)
    // The list sorts once a burst of additions is over, when control returns to the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(listed(tab),
                              QStringList({ channelId(a, 1), channelId(a, 3), channelId(a, 4), channelId(b, 1),
                                            channelId(b, 2), channelId(b, 3), channelId(b, 4) }),
                              2000);
    // A Vantor device's channels never come in, and neither do unreadable channels.
    const DeviceRig::Model vantor{ quorvel::CoreLib::DeviceType::Vantor, 0xA70000A1u };
    const quint16 v = DeviceRig::addDevice(h.f.base(), vantor, 2, 1, true);
    QVERIFY(v);
    QStringList vantorChannels;
    c.listValueRecordIdentifiers(Controller::DG_DeviceChannel, vantorChannels);
    vantorChannels = vantorChannels.filter(QRegularExpression(QStringLiteral("^%1/").arg(v)));
    QVERIFY(!vantorChannels.isEmpty());
    for (const QString &id : vantorChannels)
        QVERIFY(!CChannelsDockElement::filterDeviceChannelToBeIncluded(CDeviceChannelKey(QVariant(id).toString())));
    QVERIFY(!listed(tab).contains(vantorChannels.first()));
    QVERIFY(!CChannelsDockElement::filterDeviceChannelToBeIncluded(CDeviceChannelKey(99, 1)));
}

void TestRemoteDocks::channelsMonitoredWhileShown()
{
    DockHost h(true, m_driver.get());
    answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(h.f.base().can),
                                      static_cast<FakeRemoteModule *>(h.f.base().oca) })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    const quint16 a = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 5, true);
    QVERIFY(a);
    Controller::AController &c = h.f.controller();
    CChannelsDockElement dock;
    const QString first = channelId(a, 1);
    const CDevicePropertyKey outputMode(a, 0, QStringLiteral("Settings_OutputMode"));
    const CDevicePropertyKey speaker(a, 1, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey name(a, 1, QStringLiteral("Config_ChannelName"));
    auto counts = [&] {
        return MonitoringProbe::counts(c, outputMode) + ' ' + MonitoringProbe::counts(c, speaker) + ' '
               + MonitoringProbe::counts(c, name);
    };
    auto nameSupported = [&](bool on) { setCustomNames(c, a, 1, on); };
    nameSupported(false);
    setCustomNames(c, a, 2, true);
    const QString idle = counts();
    // Hidden: nothing held.
    QVERIFY(dock.monitoredKeys(first).isEmpty());
    // Shown: the device's output mode and the channel's speaker, without custom names no name.
    dock.show();
    QCOMPARE(dock.monitoredKeys(first), QStringList({ outputMode.toString(), speaker.toString() }));
    QVERIFY(counts() != idle);
    QCOMPARE(dock.monitoredKeys(channelId(a, 2)).count(), 3);
    // A change of custom-name support between show and hide: hide gives back what show took.
    nameSupported(true);
    dock.hide();
    QCOMPARE(counts(), idle);
    for (int channel = 1; channel <= 4; ++channel)
        QVERIFY(dock.monitoredKeys(channelId(a, channel)).isEmpty());
    // A channel leaving while shown gives its references back; one coming while shown takes
    // them; while hidden neither.
    dock.show();
    QCOMPARE(dock.monitoredKeys(first).count(), 3);
    dock.onDataChanged(DT_DeviceChannel, first, 0x1, QVariant());
    QCOMPARE(dock.monitoredKeys(first).count(), 3);
    setChannelInProject(c, a, 1, false);
    dock.onDataChanged(DT_DeviceChannel, first, DataModel::VM_Flags, QVariant());
    QVERIFY(!listed(&dock).contains(first));
    QVERIFY(dock.monitoredKeys(first).isEmpty());
    setChannelInProject(c, a, 1, true);
    dock.onDataChanged(DT_DeviceChannel, first, DataModel::VM_Flags, QVariant());
    QCOMPARE(dock.monitoredKeys(first).count(), 3);
    // A second notice of a listed channel adds a second row but no second reference.
    dock.hide();
    QCOMPARE(counts(), idle);
    emit h.f.gui().dataRemoved(DT_DeviceChannel, first);
    QVERIFY(!listed(&dock).contains(first));
    emit h.f.gui().dataAdded(DT_DeviceChannel, first);
    QVERIFY(listed(&dock).contains(first));
    QVERIFY(dock.monitoredKeys(first).isEmpty());
    dock.show();
    dock.hide();
    QCOMPARE(counts(), idle);
}

// A project's close (its devices removed while the controller's progress runs) takes the
// dock's rows when the progress is over, each run of neighbouring rows in one removal.
void TestRemoteDocks::channelsOfAClosedProjectGoAsOneRange()
{
    DockHost h(true, m_driver.get());
    answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
    for (int remId : { 5, 6, 7 })
        QVERIFY(DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, remId, true));
    Controller::AController &c = h.f.controller();
    CChannelsDockElement dock;
    auto *model = dock.tableModel();
    QCOMPARE(model->rowCount(), 12);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList removed;
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("%1-%2").arg(first).arg(last); });
    // Outside a progress a channel leaves at once.
    emit h.f.gui().dataRemoved(DT_DeviceChannel, model->uniqueId(2));
    QCOMPARE(removed, QStringList({ "2-2" }));
    removed.clear();
    Controller::CProgressHandler *progress = c.progressHandler();
    QVERIFY(progress->progressStart());
    c.reset(0, 100);
    QCoreApplication::processEvents();
    QCOMPARE(removed, QStringList());
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(removed, QStringList({ "0-10" }), 2000);
    QCOMPARE(model->rowCount(), 0);
}

// A project's open (its devices added while the controller's progress runs) brings the dock's
// rows when the progress is over, in one insertion, sorted as single additions would be; a
// channel that left the project meanwhile does not come.
void TestRemoteDocks::channelsOfAnOpenedProjectComeAsOneRange()
{
    DockHost h(true, m_driver.get());
    answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
    Controller::AController &c = h.f.controller();
    // The dock of the main window, which hears the channels' flags.
    CChannelsDockElement *dock = h.deviceArea()->channelsDock();
    auto *model = dock->tableModel();
    QCOMPARE(model->rowCount(), 0);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList inserted;
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });
    Controller::CProgressHandler *progress = c.progressHandler();
    QVERIFY(progress->progressStart());
    QList<quint16> devices;
    for (int remId : { 7, 5, 6 })
        devices << DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, remId, true);
    QVERIFY(!devices.contains(0));
    const quint16 seven = devices.at(0), five = devices.at(1), six = devices.at(2);
    setChannelInProject(c, six, 3, false);
        QCoreApplication::processEvents();
    QCOMPARE(inserted, QStringList());
    QCOMPARE(model->rowCount(), 0);
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(inserted, QStringList({ "0-10" }), 2000);
    QStringList expected;
    for (const quint16 device : { five, six, seven }) {
        for (int channel = 1; channel <= 4; ++channel) {
            if (device != six || channel != 3)
                expected << channelId(device, channel);
        }
    }
    QCOMPARE(listed(dock), expected);
}

void TestRemoteDocks::channelsAddToView()
{
    DockHost h(true, m_driver.get());
    answerAsAmplifier(h.f.base(), DeviceRig::kTovan.guid, 4);
    const quint16 a = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 5, true);
    const quint16 b = DeviceRig::addDevice(h.f.base(), DeviceRig::kTovan, 1, 6, true);
    QVERIFY(a && b);
    Controller::AController &c = h.f.controller();
    QVERIFY(h.editOnScreen());
    CChannelsDockElement dock;
    QPushButton *add = dock.tabBar()->addButton();
    QCOMPARE(add->text(), QStringLiteral("Add to view"));
    QCOMPARE(add->toolTip(), QStringLiteral("Add selected channel(s) to Remote view."));
    QVERIFY(!add->isEnabled());
    CUndoManager *undo = CUndoManager::getInstance();
    QVERIFY(undo);
    // Whether the items came while the wait cursor was up.
    QList<bool> waitCursor;
    connect(&h.f.gui(), &Controller::AGuiInterface::dataAdded, &dock, [&](DataType type, const QVariant &, QVariant) {
        if (type == DT_RemoteItem)
            waitCursor << (QApplication::overrideCursor() != nullptr);
    });
    auto selectRows = [&](int count) {
        dock.tableView()->clearSelection();
        for (int row = 0; row < count; ++row)
            dock.tableView()->selectionModel()->select(dock.tableModel()->index(row, 0),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    struct Row
    {
        int mode;
        int selected;
        int added;
        bool wait;
    };
    const Row rows[] = { { 1, 5, 5, true }, { 1, 4, 4, false }, { 3, 2, 0, false }, { 4, 2, 0, false },
                         { 1, 0, 0, false } };
    for (const Row &row : rows) {
        h.f.setOpMode(ApplicationOperationMode(row.mode));
        selectRows(row.selected);
        QCOMPARE(add->isEnabled(), row.selected > 0);
        const int items = h.itemCount();
        const int commands = undo->count();
        waitCursor.clear();
        dock.onClickedBtnAddChanToView();
        QCOMPARE(h.itemCount(), items + row.added);
        QCOMPARE(undo->count(), commands + (row.added ? 1 : 0));
        if (!row.added)
            continue;
        QCOMPARE(undo->command(undo->count() - 1)->text(), QStringLiteral("Added one control"));
        QCOMPARE(waitCursor, QVector<bool>(row.added, row.wait).toList());
        // One undo takes them all away.
        undo->undo(false);
        QCOMPARE(h.itemCount(), items);
        undo->redo(false);
    }
    // The items are channel strips whose records name the selected channels.
    QStringList keys;
    for (CControlData *item : h.remote()->canvas()->remoteScene()->itemList().items()) {
        QCOMPARE(item->controlType(), quorvel::Gui::RCT_Channel);
        DataModel::CRemoteControlRecord record(DataModel::VM_Key);
        record.setUniqueId(QVariant::fromValue<qulonglong>(item->uniqueId()));
        QVERIFY(c.getRecord(&record));
        const CDeviceChannelKey channel(record.functionKey());
        keys << channelId(channel.deviceId(), channel.channelNumber());
    }
    QVERIFY(keys.contains(channelId(a, 1)) && keys.contains(channelId(b, 1)));
}

TESK_GUI_TEST_MAIN(TestRemoteDocks)
