// The group manager: the group tree model over the real controller and data model (always
// under QAbstractItemModelTester, fatal), the tree view's drag payload, drops, refusals and
// clipboard, the drop rule over the modes, and the tree tab with the left area.
#include "DragDropEvents.h"
#include "FakeRemoteModule.h"
#include "GuiFixture.h"
#include "GroupTreeRig.h"
#include "MonitoringProbe.h"
#include "ProjectFixture.h"
#include "MessageCapture.h"
#include "SignalRecorder.h"
#include "TeskGuiTest.h"

#include "Controller/ADevice.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModel.h"
#include "Gui/Views/GroupManagerView/CGroupTreeModelItem.h"
#include "CRemoteDriver.h"
#include "Gui/Views/GroupManagerView/CDropPushButton.h"
#include "Gui/Views/GroupManagerView/CGroupChannelsTab.h"
#include "Gui/Views/GroupManagerView/CGroupChannelsTabBar.h"
#include "Gui/Views/GroupManagerView/CGroupManagerView.h"
#include "Gui/Views/GroupManagerView/CGroupViewRightArea.h"
#include "Gui/Views/channelTable/CChannelTableDragView.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/GroupManagerView/CGroupTreeTab.h"
#include "Gui/Views/GroupManagerView/CGroupTreeTabBar.h"
#include "Gui/Views/GroupManagerView/CGroupTreeView.h"
#include "Gui/Views/GroupManagerView/CGroupViewLeftArea.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/channelTable/ChannelDragRules.h"
#include "Gui/CTableView.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CRemId.h"

#include <QRegularExpression>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QDrag>
#include <QMimeData>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>

#include <functional>
#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views::GroupManagerView;
using namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea;
using namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using DataModel::CGroupRecord;
using GroupTreeRig::Tree;
using GroupTreeRig::modeRows;

namespace {

std::unique_ptr<QMimeData> nodesPayload(const QByteArray &bytes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeFormat(MF_GroupNodes), bytes);
    return data;
}

std::unique_ptr<QMimeData> channelsPayload(const QStringList &keys, int version = 1)
{
    QString xml = QStringLiteral("<!DOCTYPE DragData>\n<DeviceChannelRecordList version=\"%1\">").arg(version);
    for (const QString &key : keys)
        xml += QStringLiteral("<CDeviceChannelRecord id=\"%1\"/>").arg(key);
    xml += QStringLiteral("</DeviceChannelRecordList>");
    auto data = std::make_unique<QMimeData>();
    data->setData(mimeFormat(MF_DeviceChannel), xml.toUtf8());
    return data;
}

// Installs a drag runner for the test's lifetime.
struct DragRunner
{
    explicit DragRunner(Views::RemoteView::CRemoteViewContentWidget::DragRunner runner)
        : previous(Views::RemoteView::CRemoteViewContentWidget::setDragRunner(std::move(runner)))
    {
    }
    ~DragRunner() { Views::RemoteView::CRemoteViewContentWidget::setDragRunner(std::move(previous)); }
    Views::RemoteView::CRemoteViewContentWidget::DragRunner previous;
};

} // namespace

class TestGroupManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { appOpMode = AOM_Undefined; }

    // The model.
    void emptyProjectShowsTheRoot();
    void names();
    void flagsFollowTheMode_data();
    void flagsFollowTheMode();
    void addChannels();
    void subtreeRemovalDeepestFirst();
    void renaming();

    // The view.
    void dragPayload();
    void moveDrop();
    void refusedMoves();
    void staleMovesInEveryModel();
    void copyDropThroughTheDrag();
    void channelDrops();
    void clipboard();
    void payloadsThatAreIgnored();
    void expandButtonsOnSelectedGroups();
    void dropRule();

    // The tab and the left area.
    void tabButtons_data();
    void tabButtons();
    void tabCommands();
    void removalMovesTheSelection();
    void highlightChannels();
    void leftAreaParts();
};

void TestGroupManager::emptyProjectShowsTheRoot()
{
    Tree t;
    t.open();
    QCOMPARE(t.model->rowCount(), 1);
    QCOMPARE(t.model->columnCount(), 3);
    const QModelIndex root = t.model->index(0, 0);
    QCOMPARE(root, t.at(t.root));
    QCOMPARE(root.row(), 0);
    QVERIFY(!root.parent().isValid());
    CGroupRecord rootRecord(DataModel::VM_Name);
    rootRecord.setUniqueId(QVariant::fromValue<qulonglong>(t.root));
    QVERIFY(t.f.controller().getRecord(&rootRecord) && !rootRecord.displayName().isEmpty());
    QCOMPARE(root.data().toString(), rootRecord.displayName());
    QCOMPARE(t.model->rowCount(root), 0);
    QCOMPARE(root.data(Qt::SizeHintRole).toSize(), QSize(1, 30));
    QVERIFY(!t.model->index(1, 0).isValid());
    QVERIFY(!t.model->index(0, 1).data().isValid());
}

void TestGroupManager::names()
{
    Tree t;
    const quint64 unnamed = t.group(t.root, QString());
    const quint64 live = t.channel(unnamed, QStringLiteral("1/1"), QStringLiteral("stored"));
    const quint64 gone = t.channel(unnamed, QStringLiteral("7/1"), QStringLiteral("Kept"));
    const quint64 goneUnnamed = t.channel(unnamed, QStringLiteral("7/2"));
    t.open();
    QCOMPARE(t.name(unnamed), QStringLiteral("<Unnamed Group>"));
    QCOMPARE(t.at(unnamed).data(Qt::EditRole).toString(), QString());
    DataModel::CDeviceChannelRecord channel(~0ULL);
    channel.setUniqueId(QVariant(QStringLiteral("1/1")));
    QVERIFY(t.f.controller().getRecord(&channel));
    QCOMPARE(t.name(live), QStringLiteral("Amp 1 (1.01/A)"));
    QCOMPARE(channel.channelName(), QStringLiteral("Amp 1"));
    QCOMPARE(t.name(gone), QStringLiteral("Kept"));
    QCOMPARE(t.name(goneUnnamed), QStringLiteral("<Unnamed Device>"));
    QVERIFY(t.at(live).data(Qt::DecorationRole).value<QIcon>().availableSizes().count() > 0);
    QVERIFY(!t.at(unnamed).data(Qt::DecorationRole).isValid());
    QCOMPARE(t.model->groupFromIndex(t.at(live))->deviceChannel(), QStringLiteral("1/1"));
    QCOMPARE(t.model->groupFromIndex(t.at(unnamed))->deviceChannel(), QString());
}

void TestGroupManager::flagsFollowTheMode_data()
{
    modeRows("groupsEditable", { AOM_MonitoringOff, AOM_Edit });
}

void TestGroupManager::flagsFollowTheMode()
{
    QFETCH(int, mode);
    QFETCH(bool, groupsEditable);
    Tree t;
    const quint64 group = t.group(t.root, QStringLiteral("G"));
    const quint64 channel = t.channel(group, QStringLiteral("1/1"));
    t.open();
    appOpMode = ApplicationOperationMode(mode);
    const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    QCOMPARE(t.model->flags(t.at(group)), groupsEditable ? plain | Qt::ItemIsEditable : plain);
    QCOMPARE(t.model->flags(t.at(t.root)), groupsEditable ? plain | Qt::ItemIsEditable : plain);
    QCOMPARE(t.model->flags(t.at(channel)), plain);
}

void TestGroupManager::addChannels()
{
    Tree t;
    const quint64 group = t.group(t.root, QStringLiteral("G"));
    t.channel(group, QStringLiteral("1/1"), QStringLiteral("A"));
    const quint64 sub = t.group(group, QStringLiteral("Sub"));
    t.channel(sub, QStringLiteral("2/1"), QStringLiteral("B"));
    const quint64 channelNode = t.channel(group, QStringLiteral("1/2"), QStringLiteral("C"));
    t.open();
    CGroupTreeModelItem *item = t.model->groupFromIndex(t.at(group));
    const int before = t.model->rowCount(t.at(group));
    // A direct member is skipped, a subgroup's member and two new channels are added in order.
    const QList<quint64> added = item->addChannels({ QStringLiteral("2/2"), QStringLiteral("1/1"), QStringLiteral("2/1") });
    QCOMPARE(added.count(), 2);
    QCOMPARE(t.model->rowCount(t.at(group)), before + 2);
    QCOMPARE(t.at(added.at(0)).row(), before);
    QCOMPARE(t.at(added.at(1)).row(), before + 1);
    QCOMPARE(t.model->groupFromIndex(t.at(added.at(0)))->deviceChannel(), QStringLiteral("2/2"));
    QCOMPARE(t.model->groupFromIndex(t.at(added.at(1)))->deviceChannel(), QStringLiteral("2/1"));
    QCOMPARE(item->deviceChannelIds(), QStringList({ "1/1", "1/2", "2/2", "2/1" }));
    // A refused node counts 0; a channel node adds nothing.
    QCOMPARE(item->addChannels({ QStringLiteral("junk") }), QList<quint64>({ 0 }));
    QVERIFY(t.model->groupFromIndex(t.at(channelNode))->addChannels({ QStringLiteral("2/2") }).isEmpty());
}

void TestGroupManager::subtreeRemovalDeepestFirst()
{
    Tree t;
    const quint64 top = t.group(t.root, QStringLiteral("Top"));
    const quint64 middle = t.group(top, QStringLiteral("Middle"));
    const quint64 leaf = t.channel(middle, QStringLiteral("1/1"));
    const quint64 other = t.group(t.root, QStringLiteral("Other"));
    t.open();
    QStringList removed;
    connect(t.model.get(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [&](const QModelIndex &parent, int first) {
                removed << t.model->index(first, 0, parent).data().toString();
            });
    QVERIFY(t.manager().removeGroupTreeNode(top));
    QCOMPARE(removed, QStringList({ "Amp 1 (1.01/A)", "Middle", "Top" }));
    for (quint64 id : { top, middle, leaf })
        QVERIFY(!t.at(id).isValid());
    QCOMPARE(t.rows(t.root), QStringList({ "Other" }));
    QCOMPARE(t.model->findChildren<CGroupTreeModelItem *>().count(), 2);
    QCOMPARE(t.at(other).row(), 0);
}

void TestGroupManager::renaming()
{
    Tree t;
    const quint64 group = t.group(t.root, QStringLiteral("Old"));
    t.open();
    QSignalSpy changed(t.model.get(), &QAbstractItemModel::dataChanged);
    t.f.controller().writes.clear();
    QVERIFY(t.model->setData(t.at(group), QString(), Qt::EditRole));
    QCOMPARE(t.f.controller().writes, QStringList());
    QCOMPARE(t.name(group), QStringLiteral("Old"));
    QVERIFY(t.model->setData(t.at(group), QStringLiteral("New"), Qt::EditRole));
    QCOMPARE(t.f.controller().writes.count(), 1);
    QCOMPARE(t.name(group), QStringLiteral("New"));
    QVERIFY(!changed.isEmpty()); // the change notice repaints the row
}

// ---- The view --------------------------------------------------------------------------------

void TestGroupManager::dragPayload()
{
    Tree t;
    const quint64 rig = t.group(t.root, QStringLiteral("Rig"));
    const quint64 inner = t.group(rig, QStringLiteral("Inner"));
    const quint64 leaf = t.channel(inner, QStringLiteral("1/2"), QStringLiteral("Right"));
    const quint64 locked = t.group(t.root, QStringLiteral("Locked"), true);
    t.open();
    const QString golden = QStringLiteral(
        "<!DOCTYPE DragData>\n"
        "<GroupRecordList version=\"1\">\n"
        " <CGroupRecord id=\"%1\">\n"
        "  <m_displayName>Rig</m_displayName>\n"
        "  <m_deviceChannel>0/0</m_deviceChannel>\n"
        "  <m_parentId>%4</m_parentId>\n"
        "  <m_flags>0</m_flags>\n"
        "  <m_groupType>0</m_groupType>\n"
        "  <CGroupRecord id=\"%2\">\n"
        "   <m_displayName>Inner</m_displayName>\n"
        "   <m_deviceChannel>0/0</m_deviceChannel>\n"
        "   <m_parentId>%1</m_parentId>\n"
        "   <m_flags>0</m_flags>\n"
        "   <m_groupType>0</m_groupType>\n"
        "   <CGroupRecord id=\"%3\">\n"
        "    <m_displayName>Right</m_displayName>\n"
        "    <m_deviceChannel>1/2</m_deviceChannel>\n"
        "    <m_parentId>%2</m_parentId>\n"
        "    <m_flags>0</m_flags>\n"
        "    <m_groupType>1</m_groupType>\n"
        "   </CGroupRecord>\n"
        "  </CGroupRecord>\n"
        " </CGroupRecord>\n"
        "</GroupRecordList>\n").arg(rig).arg(inner).arg(leaf).arg(t.root);
    QCOMPARE(QString::fromUtf8(t.payloadOf({ rig })), golden);
    // A locked node among the dragged ones: no payload; none without a selection.
    QVERIFY(t.payloadOf({ rig, locked }).isEmpty());
    QVERIFY(t.payloadOf({}).isEmpty());
}

void TestGroupManager::moveDrop()
{
    Tree t;
    const quint64 a = t.group(t.root, QStringLiteral("A"));
    t.group(a, QStringLiteral("First"));
    const quint64 b = t.group(t.root, QStringLiteral("B"));
    const quint64 moved = t.group(b, QStringLiteral("Moved"));
    const quint64 channelInA = t.channel(a, QStringLiteral("1/1"));
    const quint64 channelInB = t.channel(b, QStringLiteral("1/1"));
    appOpMode = AOM_Edit;
    t.open();
    t.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.view.get()));

    // A plain drop: the node becomes the target's first child, selected and expanded.
    auto data = nodesPayload(t.payloadOf({ moved }));
    QCOMPARE(DragDropEvents::dragAndDrop(t.view->viewport(), t.centre(a), data.get()), Qt::MoveAction);
    QCOMPARE(t.rows(a).first(), QStringLiteral("Moved"));
    QCOMPARE(t.at(moved).row(), 0);
    QCOMPARE(t.selectedIds(), QList<quint64>({ moved }));
    QCOMPARE(t.view->currentIndex(), t.at(moved));
    QVERIFY(t.view->isExpanded(t.at(moved)));

    // Onto its own parent: only selected again, nothing written.
    t.f.controller().writes.clear();
    t.view->selectionModel()->clearSelection();
    data = nodesPayload(t.payloadOf({ moved }));
    DragDropEvents::dragAndDrop(t.view->viewport(), t.centre(a), data.get());
    QCOMPARE(t.f.controller().writes, QStringList());
    QCOMPARE(t.selectedIds(), QList<quint64>({ moved }));

    // A channel the target holds already: the dragged node goes, the existing one is selected.
    data = nodesPayload(t.payloadOf({ channelInB }));
    DragDropEvents::dragAndDrop(t.view->viewport(), t.centre(a), data.get());
    QVERIFY(!t.at(channelInB).isValid());
    QCOMPARE(t.selectedIds(), QList<quint64>({ channelInA }));
    QCOMPARE(t.model->groupFromIndex(t.at(a))->deviceChannelIds(), QStringList({ "1/1" }));
}

void TestGroupManager::refusedMoves()
{
    Tree t;
    const quint64 top = t.group(t.root, QStringLiteral("Top"));
    const quint64 child = t.group(top, QStringLiteral("Child"));
    appOpMode = AOM_Edit;
    t.open();
    t.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.view.get()));
    const QByteArray bytes = t.payloadOf({ top });
    SignalRecorder notices(&t.f.gui());
    for (quint64 target : { top, child }) {
        t.f.controller().writes.clear();
        MessageCapture messages;
        t.view->parseGroupRecordList(QPersistentModelIndex(t.at(target)), bytes, Qt::MoveAction);
        QCOMPARE(notices.only({ "dataAboutToBeMoved", "dataMoved" }), QStringList());
        QCOMPARE(messages.texts(QtWarningMsg), QStringList());
        QCOMPARE(t.f.controller().writes, QStringList());
        QCOMPARE(t.rows(t.root), QStringList({ "Top" }));
        QCOMPARE(t.rows(top), QStringList({ "Child" }));
        QCOMPARE(t.selectedIds(), QList<quint64>({ top }));
    }
    // Copying it into its own descendant copies the subtree as it was.
    t.view->parseGroupRecordList(QPersistentModelIndex(t.at(child)), bytes, Qt::CopyAction);
    QCOMPARE(t.rows(child), QStringList({ "Top" }));
    const quint64 copy = t.selectedIds().value(0);
    QVERIFY(copy != top);
    QCOMPARE(t.rows(copy), QStringList({ "Child" }));
}

// A stale payload (the node has moved since the drag began, or another process made it) and a
// stale announcement leave no model mid-move: the view's and a second one (as the Groups dock
// keeps) follow every later move.
void TestGroupManager::staleMovesInEveryModel()
{
    Tree t;
    const quint64 a = t.group(t.root, QStringLiteral("A"));
    t.group(a, QStringLiteral("Other"));
    const quint64 b = t.group(t.root, QStringLiteral("B"));
    const quint64 node = t.group(a, QStringLiteral("Node"));
    appOpMode = AOM_Edit;
    t.open();
    CGroupTreeModel second;
    const QAbstractItemModelTester secondTester(&second, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto secondRows = [&](quint64 id) {
        QStringList names;
        const QModelIndex parent = second.indexFromId(id);
        for (int row = 0; row < second.rowCount(parent); ++row)
            names << second.index(row, 0, parent).data().toString();
        return names;
    };
    const QByteArray stale = t.payloadOf({ node });
    t.view->parseGroupRecordList(QPersistentModelIndex(t.at(b)), t.payloadOf({ node }), Qt::MoveAction);
    QCOMPARE(t.rows(b), QStringList({ "Node" }));

    // Dropped on its live parent, the stale payload only reselects.
    SignalRecorder notices(&t.f.gui());
    t.view->parseGroupRecordList(QPersistentModelIndex(t.at(b)), stale, Qt::MoveAction);
    QCOMPARE(notices.only({ "dataAboutToBeMoved", "dataMoved" }), QStringList());
    QCOMPARE(t.selectedIds(), QList<quint64>({ node }));
    // Dropped elsewhere, it moves the node from its live parent.
    t.view->parseGroupRecordList(QPersistentModelIndex(t.at(a)), stale, Qt::MoveAction);
    for (const auto &rows : { std::function<QStringList(quint64)>([&](quint64 id) { return t.rows(id); }),
                              std::function<QStringList(quint64)>(secondRows) }) {
        QCOMPARE(rows(a), QStringList({ "Node", "Other" }));
        QCOMPARE(rows(b), QStringList());
    }

    // An announcement naming a parent the node is not under opens nothing; the models follow
    // the write that comes after it.
    emit t.f.gui().dataAboutToBeMoved(node, b, b);
    CGroupRecord write;
    write.setParentId(b);
    write.setValidMembers(DataModel::VM_ParentId);
    QVERIFY(t.f.controller().setRecord(QVariant::fromValue<qulonglong>(node), &write, nullptr, nullptr, true)
            & DataModel::VM_ParentId);
    emit t.f.gui().dataMoved(node, b, b);
    // A refused write after a good announcement closes the move in every model.
    emit t.f.gui().dataAboutToBeMoved(node, b, a);
    CGroupTreeModel::closeRefusedMoves();
    t.view->parseGroupRecordList(QPersistentModelIndex(t.at(a)), t.payloadOf({ node }), Qt::MoveAction);
    for (const auto &rows : { std::function<QStringList(quint64)>([&](quint64 id) { return t.rows(id); }),
                              std::function<QStringList(quint64)>(secondRows) }) {
        QCOMPARE(rows(a), QStringList({ "Node", "Other" }));
        QCOMPARE(rows(b), QStringList());
    }
}

void TestGroupManager::copyDropThroughTheDrag()
{
    Tree t;
    const quint64 source = t.group(t.root, QStringLiteral("Source"));
    t.channel(source, QStringLiteral("1/1"));
    const quint64 target = t.group(t.root, QStringLiteral("Target"));
    appOpMode = AOM_Edit;
    t.open();
    t.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.view.get()));
    // The drag (started by a mouse drag on the row) ends on Target with Alt held.
    Qt::DropAction ended = Qt::IgnoreAction;
    const DragRunner runner([&](QDrag *drag, Qt::DropActions supported, Qt::DropAction) {
        ended = DragDropEvents::dragAndDrop(t.view->viewport(), t.centre(target), drag->mimeData(), supported,
                                            Qt::AltModifier);
        return ended;
    });
    t.select({ source });
    const QPoint from = t.centre(source);
    QTest::mousePress(t.view->viewport(), Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, from + QPoint(0, QApplication::startDragDistance() + 1), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(t.view->viewport(), &move);
    QTest::mouseRelease(t.view->viewport(), Qt::LeftButton, {}, from);
    QCOMPARE(ended, Qt::CopyAction);
    QCOMPARE(t.rows(t.root), QStringList({ "Source", "Target" }));
    QCOMPARE(t.rows(source), QStringList({ "Amp 1 (1.01/A)" }));
    QCOMPARE(t.rows(target), QStringList({ "Source" }));
    const quint64 copy = t.selectedIds().value(0);
    QVERIFY(copy != source && copy != 0);
    QCOMPARE(t.rows(copy), QStringList({ "Amp 1 (1.01/A)" }));
}

void TestGroupManager::channelDrops()
{
    Tree t;
    const quint64 group = t.group(t.root, QStringLiteral("G"));
    t.channel(group, QStringLiteral("1/2"));
    appOpMode = AOM_Edit;
    t.open();
    t.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.view.get()));
    auto data = channelsPayload({ QStringLiteral("2/2"), QStringLiteral("1/2"), QStringLiteral("1/1") });
    QCOMPARE(DragDropEvents::dragAndDrop(t.view->viewport(), t.centre(group), data.get()), Qt::MoveAction);
    CGroupTreeModelItem *item = t.model->groupFromIndex(t.at(group));
    QCOMPARE(item->deviceChannelIds(), QStringList({ "1/2", "2/2", "1/1" }));
    QCOMPARE(t.selectedIds().count(), 2);
    // Channel rows are no drop targets; a version above 1 is ignored.
    const quint64 firstChannel = item->childIds().first();
    DragDropEvents::enter(t.view->viewport(), t.centre(group), data.get());
    QVERIFY(DragDropEvents::move(t.view->viewport(), t.centre(group), data.get()));
    QVERIFY(!DragDropEvents::move(t.view->viewport(), t.centre(firstChannel), data.get()));
    data = channelsPayload({ QStringLiteral("2/1") }, 2);
    DragDropEvents::dragAndDrop(t.view->viewport(), t.centre(group), data.get());
    QCOMPARE(item->deviceChannelIds().count(), 3);
}

void TestGroupManager::clipboard()
{
    Tree t;
    const quint64 source = t.group(t.root, QStringLiteral("Source"));
    t.channel(source, QStringLiteral("1/1"));
    const quint64 target = t.group(t.root, QStringLiteral("Target"));
    const quint64 cut = t.group(t.root, QStringLiteral("Cut"));
    appOpMode = AOM_Edit;
    t.open();

    // Copy, paste twice: two independent copies.
    t.select({ source });
    QVERIFY(t.view->copyData());
    t.select({ target });
    t.view->pasteData();
    t.select({ target });
    t.view->pasteData();
    QCOMPARE(t.rows(target), QStringList({ "Source", "Source" }));
    QCOMPARE(t.rows(source), QStringList({ "Amp 1 (1.01/A)" }));

    // A cut group pasted into itself: nothing, the clipboard stays.
    t.select({ cut });
    QVERIFY(t.view->cutData());
    t.view->pasteData();
    QCOMPARE(t.rows(cut), QStringList());
    QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(mimeFormat(MF_GroupNodes)));
    // Cut and paste moves it (first child); a second paste finds nothing.
    t.select({ target });
    t.view->pasteData();
    QCOMPARE(t.rows(target), QStringList({ "Cut", "Source", "Source" }));
    QCOMPARE(t.rows(t.root), QStringList({ "Source", "Target" }));
    t.select({ source });
    t.view->pasteData();
    QCOMPARE(t.rows(source), QStringList({ "Amp 1 (1.01/A)" }));
    // Nothing selected: no copy.
    t.select({});
    QVERIFY(!t.view->copyData());
}

void TestGroupManager::payloadsThatAreIgnored()
{
    Tree t;
    const quint64 a = t.group(t.root, QStringLiteral("A"));
    const quint64 b = t.group(t.root, QStringLiteral("B"));
    appOpMode = AOM_Edit;
    t.open();
    QByteArray bytes = t.payloadOf({ b });
    const QByteArray versionTwo = QByteArray(bytes).replace("version=\"1\"", "version=\"2\"");
    const QByteArray entity = "<!DOCTYPE DragData [<!ENTITY x \"B\">]><GroupRecordList version=\"1\">"
                              "<CGroupRecord id=\"" + QByteArray::number(b) + "\"/></GroupRecordList>";
    for (const QByteArray &payload : { versionTwo, entity, QByteArray("<GroupRecordList"), QByteArray() }) {
        t.view->parseGroupRecordList(QPersistentModelIndex(t.at(a)), payload, Qt::MoveAction);
        t.view->parseGroupRecordList(QPersistentModelIndex(t.at(a)), payload, Qt::CopyAction);
        QCOMPARE(t.rows(a), QStringList());
        QCOMPARE(t.rows(t.root), QStringList({ "A", "B" }));
    }
}

void TestGroupManager::expandButtonsOnSelectedGroups()
{
    Tree t;
    const quint64 group = t.group(t.root, QStringLiteral("G"));
    const quint64 sub = t.group(group, QStringLiteral("Sub"));
    t.channel(sub, QStringLiteral("1/1"));
    const quint64 channel = t.channel(group, QStringLiteral("1/2"));
    appOpMode = AOM_Edit;
    t.open();
    t.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.view.get()));
    auto button = [&](quint64 id, int column) -> QPushButton * {
        QWidget *holder = t.view->indexWidget(t.at(id).sibling(t.at(id).row(), column));
        return holder ? holder->findChild<QPushButton *>() : nullptr;
    };
    t.select({ group, channel });
    QVERIFY(button(group, 1) && button(group, 2));
    QVERIFY(!button(channel, 1) && !button(channel, 2));
    QCOMPARE(button(group, 1)->toolTip(), QStringLiteral("Expand all."));
    QCOMPARE(button(group, 2)->toolTip(), QStringLiteral("Collapse all."));
    QCOMPARE(t.view->columnWidth(1), 34);
    // Collapse all closes the whole subtree; expand all opens it again.
    t.select({ group });
    QTest::mouseClick(button(group, 2), Qt::LeftButton);
    QVERIFY(!t.view->isExpanded(t.at(group)) && !t.view->isExpanded(t.at(sub)));
    t.select({ group });
    QTest::mouseClick(button(group, 1), Qt::LeftButton);
    QVERIFY(t.view->isExpanded(t.at(group)) && t.view->isExpanded(t.at(sub)));
    t.select({ channel });
    QVERIFY(!button(group, 1) && !button(group, 2));
}

void TestGroupManager::dropRule()
{
    using Views::ChannelTable::AVS_Editable;
    using Views::ChannelTable::AVS_NoActiveView;
    using Views::ChannelTable::AVS_NotEditable;
    // Mode -1 to 4, each with the active view editable, not editable, absent.
    QString got;
    for (int mode = -1; mode <= 4; ++mode) {
        for (int state : { AVS_Editable, AVS_NotEditable, AVS_NoActiveView })
            got += CGroupTreeView::dragAndDropAllowed(mode, state) ? QLatin1Char('y') : QLatin1Char('n');
        got += QLatin1Char(' ');
    }
    QCOMPARE(got, QStringLiteral("nnn yyy yyy ynn nnn nnn "));

    // The events follow the rule without a main window (Tuning needs an edited active view),
    // whatever the drag's source: none, as from another program, or this view's own drag.
    Tree t;
    const quint64 a = t.group(t.root, QStringLiteral("A"));
    const quint64 b = t.group(t.root, QStringLiteral("B"));
    t.open();
    t.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(t.view.get()));
    for (int mode = -1; mode <= 4; ++mode) {
        appOpMode = ApplicationOperationMode(mode);
        const bool allowed = mode == 0 || mode == 1;
        // B dropped on its own parent and a channel A holds after the first drop change
        // nothing the next mode sees.
        auto nodes = nodesPayload(t.payloadOf({ b }));
        auto channels = channelsPayload({ QStringLiteral("2/2") });
        for (QMimeData *data : { nodes.get(), channels.get() }) {
            const QPoint target = data == nodes.get() ? t.centre(t.root) : t.centre(a);
            DragDropEvents::enter(t.view->viewport(), target, data);
            QCOMPARE(DragDropEvents::move(t.view->viewport(), target, data), allowed);
            QCOMPARE(DragDropEvents::dragAndDrop(t.view->viewport(), target, data) != Qt::IgnoreAction, allowed);
        }
        QCOMPARE(t.model->groupFromIndex(t.at(a))->deviceChannelIds().count(), mode >= 0 ? 1 : 0);
        QCOMPARE(t.rows(t.root), QStringList({ "A", "B" }));
        QStringList ownDrags;
        const DragRunner runner([&](QDrag *drag, Qt::DropActions supported, Qt::DropAction) -> Qt::DropAction {
            DragDropEvents::enter(t.view->viewport(), t.centre(a), drag->mimeData(), supported);
            const bool taken = DragDropEvents::move(t.view->viewport(), t.centre(a), drag->mimeData(), supported);
            ownDrags << (taken ? QStringLiteral("taken") : QStringLiteral("refused"));
            return Qt::IgnoreAction;
        });
        t.select({ b });
        t.view->startDrag();
        QCOMPARE(ownDrags, allowed ? QStringList({ "taken" }) : QStringList());
    }
}

// ---- The tab and the left area ---------------------------------------------------------------

namespace {

// The left area over a project with groups A (holding channel 1/1) and B.
struct Area
{
    Area()
    {
        a = t.group(t.root, QStringLiteral("A"));
        channel = t.channel(a, QStringLiteral("1/1"));
        b = t.group(t.root, QStringLiteral("B"));
        // The group manager view passes the notices on; it hears them before the model does.
        using A = Controller::AGuiInterface;
        relays[0] = QObject::connect(&t.f.gui(), &A::dataAboutToBeRemoved, &t.f.gui(), [this](DataType type, QVariant id, QVariant v) {
            if (area)
                area->onDataAboutToBeRemoved(type, id, v);
        });
        relays[1] = QObject::connect(&t.f.gui(), &A::dataChanged, &t.f.gui(), [this](DataType type, QVariant id, qulonglong changes, QVariant v) {
            if (area)
                area->onDataChanged(type, id, changes, v);
        });
        area = std::make_unique<CGroupViewLeftArea>();
        tab = area->groupTreeTab();
        t.model.reset(); // the tab's own model and view are used
        view = tab->treeView();
        model = tab->treeModel();
        tester = std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        area->resize(400, 600);
        view->expandAll();
    }
    ~Area()
    {
        for (const QMetaObject::Connection &relay : relays)
            QObject::disconnect(relay);
    }
    QModelIndex at(quint64 id) const { return model->indexFromId(id); }
    void select(const QList<quint64> &ids)
    {
        view->selectionModel()->clearSelection();
        for (quint64 id : ids)
            view->selectionModel()->select(at(id), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QList<quint64> selectedIds() const
    {
        QList<QVariant> items;
        tab->selectedItems(items, TID_GroupTree);
        QList<quint64> ids;
        for (const QVariant &item : items)
            ids << item.toULongLong();
        return ids;
    }
    // "add rename remove" as 1 and 0.
    QString buttons() const
    {
        CGroupTreeTabBar *bar = tab->myTabBar();
        return QStringLiteral("%1%2%3")
            .arg(int(bar->addGroupButton()->isEnabled()))
            .arg(int(bar->renameGroupButton()->isEnabled()))
            .arg(int(bar->removeButton()->isEnabled()));
    }
    void setMode(ApplicationOperationMode mode)
    {
        const ApplicationOperationMode old = appOpMode;
        appOpMode = mode;
        area->onAppOpModeChanged(old, mode);
    }

    Tree t;
    quint64 a = 0, channel = 0, b = 0;
    std::unique_ptr<CGroupViewLeftArea> area;
    CGroupTreeTab *tab = nullptr;
    CGroupTreeView *view = nullptr;
    CGroupTreeModel *model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    QMetaObject::Connection relays[2];
};

} // namespace

void TestGroupManager::tabButtons_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("buttons"); // add, rename, remove
    QTest::newRow("root, configuration") << 1 << "root" << "110";
    QTest::newRow("root, monitoring off") << 0 << "root" << "110";
    QTest::newRow("a group") << 1 << "a" << "111";
    QTest::newRow("a channel") << 1 << "channel" << "001";
    QTest::newRow("two groups") << 1 << "a b" << "001";
    QTest::newRow("root and a group") << 1 << "root a" << "000";
    QTest::newRow("nothing") << 1 << "" << "000";
    QTest::newRow("tuning") << 2 << "a" << "000";
    QTest::newRow("show") << 3 << "a" << "000";
    QTest::newRow("show locked") << 4 << "a" << "000";
}

void TestGroupManager::tabButtons()
{
    QFETCH(int, mode);
    QFETCH(QString, selection);
    QFETCH(QString, buttons);
    Area x;
    x.setMode(AOM_Edit);
    QList<quint64> ids;
    for (const QString &name : selection.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        ids << (name == "root" ? x.t.root : name == "a" ? x.a : name == "b" ? x.b : x.channel);
    x.select(ids);
    x.setMode(ApplicationOperationMode(mode));
    QCOMPARE(x.buttons(), buttons);
    // Show and Show + locked clear the selection.
    QCOMPARE(x.selectedIds().count(), mode >= 3 ? 0 : ids.count());
}

void TestGroupManager::tabCommands()
{
    Area x;
    x.setMode(AOM_Edit);
    x.area->show();
    QVERIFY(QTest::qWaitForWindowExposed(x.area.get()));
    // "Group" adds an unnamed last child and opens its name for editing.
    x.select({ x.a });
    QTest::mouseClick(x.tab->myTabBar()->addGroupButton(), Qt::LeftButton);
    const QModelIndex added = x.model->index(1, 0, x.at(x.a));
    QCOMPARE(added.data().toString(), QStringLiteral("<Unnamed Group>"));
    auto *editor = x.view->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible() && editor->text().isEmpty());

    // Nodes dropped on Remove go; the root among them stays.
    std::unique_ptr<QMimeData> data = nodesPayload(QStringLiteral("<GroupRecordList><CGroupRecord id=\"%1\"/>"
                                                                  "<CGroupRecord id=\"%2\"/></GroupRecordList>")
                                                       .arg(x.t.root)
                                                       .arg(x.a)
                                                       .toUtf8());
    x.select({ x.b });
    QCOMPARE(DragDropEvents::dragAndDrop(x.tab->myTabBar()->removeButton(), QPoint(5, 5), data.get()),
             Qt::MoveAction);
    QVERIFY(!x.at(x.a).isValid());
    QVERIFY(x.at(x.t.root).isValid());
    QCOMPARE(x.model->rowCount(x.at(x.t.root)), 1);
    // Disabled (Tuning): the button takes no drop.
    x.select({ x.b });
    data.reset(x.view->prepareMimeData());
    x.setMode(AOM_Rehearse);
    QCOMPARE(DragDropEvents::dragAndDrop(x.tab->myTabBar()->removeButton(), QPoint(5, 5), data.get()),
             Qt::IgnoreAction);
    QVERIFY(x.at(x.b).isValid());
}

void TestGroupManager::removalMovesTheSelection()
{
    Area x;
    const quint64 c = x.t.group(x.t.root, QStringLiteral("C"));
    x.setMode(AOM_Edit);
    x.area->show();
    QVERIFY(QTest::qWaitForWindowExposed(x.area.get()));
    // The row below, else the one above, is selected.
    x.select({ x.b });
    QTest::mouseClick(x.tab->myTabBar()->removeButton(), Qt::LeftButton);
    QCOMPARE(x.selectedIds(), QList<quint64>({ c }));
    QTest::mouseClick(x.tab->myTabBar()->removeButton(), Qt::LeftButton);
    QCOMPARE(x.selectedIds(), QList<quint64>({ x.channel }));
}

void TestGroupManager::highlightChannels()
{
    Area x;
    const quint64 outer = x.t.group(x.t.root, QStringLiteral("Outer"));
    const quint64 inner = x.t.group(outer, QStringLiteral("Inner"));
    x.t.channel(inner, QStringLiteral("2/1"));
    x.t.channel(x.b, QStringLiteral("1/1"));
    x.t.channel(x.b, QStringLiteral("2/2"));
    x.view->collapse(x.at(outer));
    x.view->collapse(x.at(inner));
    x.tab->highlightChannels({ QStringLiteral("1/1"), QStringLiteral("2/1") });
    QList<quint64> selected = x.selectedIds();
    std::sort(selected.begin(), selected.end());
    QList<quint64> expected = { x.a, x.b, inner };
    std::sort(expected.begin(), expected.end());
    QCOMPARE(selected, expected);
    QVERIFY(x.view->isExpanded(x.at(outer)) && x.view->isExpanded(x.at(inner)));
    // The selection is reported for table 31 only.
    QList<QVariant> items;
    x.tab->selectedItems(items, TID_Channels);
    x.area->selectedItems(items, TID_Channels);
    QVERIFY(items.isEmpty());
    x.area->selectedItems(items, TID_GroupTree);
    QCOMPARE(items.count(), 3);
}

void TestGroupManager::leftAreaParts()
{
    Area x;
    QCOMPARE(x.area->tabWidget()->count(), 1);
    QCOMPARE(x.area->tabWidget()->tabText(0), QStringLiteral("Groups"));
    QCOMPARE(x.tab->currentTableId(), TID_GroupTree);
    QCOMPARE(x.tab->tableIds(), QList<TableId>({ TID_GroupTree }));
    // The bars built under a main window show its shortcuts in native text.
    CMainWindow window(&x.t.f.gui());
    CApplication::instance()->setMainWindow(&window);
    const auto restore = qScopeGuard([] { CApplication::instance()->setMainWindow(nullptr); });
    auto shortcut = [&](AppAction value) { return window.action(value)->shortcut().toString(QKeySequence::NativeText); };
    QVERIFY(!shortcut(AA_New).isEmpty() && !shortcut(AA_Delete).isEmpty() && !shortcut(AA_Add).isEmpty());
    CGroupTreeTabBar treeBar;
    GroupViewRightArea::CGroupChannelsTabBar channelsBar;
    CGroupTreeTabBar *bar = &treeBar;
    struct Row { QWidget *button; const char *name; const char *text; QString tip; int width; };
    const Row rows[] = {
        { bar->addGroupButton(), "CGroupTreeTabBar::m_addGroupActionButton", "Group",
          QStringLiteral("Add a new group. (%1)").arg(shortcut(AA_New)), 90 },
        { bar->removeButton(), "CGroupTreeTabBar::m_removeActionButton", "Remove",
          QStringLiteral("Remove a group or a channel. (%1)").arg(shortcut(AA_Delete)), 90 },
        { bar->renameGroupButton(), "CGroupTreeTabBar::m_renameGroupActionButton", "Rename group",
          QStringLiteral("Rename a group."), 120 },
        { channelsBar.addButton(), "CGroupChannelsTabBar::m_btnAddChToGroup", "Add to group",
          QStringLiteral("Add selected channel(s) to the selected group (%1). Select a group first.").arg(shortcut(AA_Add)),
          120 },
        { channelsBar.highlightGroupButton(), "CGroupChannelsTabBar::m_btnHighlightGroupForSelCh", "Highlight group",
          QStringLiteral("Highlight all groups containing the selected channel."), 120 },
        { channelsBar.highlightChannelsButton(), "CGroupChannelsTabBar::m_btnHighlightChannelForSelGroup",
          "Highlight channels", QStringLiteral("Highlight all channels associated with the selected group."), 120 },
    };
    for (const Row &row : rows) {
        auto *button = qobject_cast<QAbstractButton *>(row.button);
        QCOMPARE(button->objectName(), QString::fromLatin1(row.name));
        QCOMPARE(button->text(), QString::fromLatin1(row.text));
        QCOMPARE(button->toolTip(), row.tip);
        QCOMPARE(button->maximumWidth(), row.width);
        QVERIFY(!button->isCheckable());
    }
    QVERIFY(!bar->addGroupButton()->icon().isNull() && !bar->removeButton()->icon().isNull());
    QVERIFY(bar->renameGroupButton()->icon().isNull());
    // The selection travels out of the area.
    QSignalSpy relayed(x.area.get(), &CGroupViewLeftArea::selectionChanged);
    x.select({ x.a });
    QVERIFY(!relayed.isEmpty());
    QCOMPARE(relayed.last().first().value<QModelIndexList>(), QModelIndexList({ x.at(x.a) }));
    // Not in use any more: the selection goes.
    x.area->onViewInUseChanged(true);
    x.area->onViewInUseChanged(false);
    QVERIFY(x.selectedIds().isEmpty());
}

TESK_GUI_TEST_MAIN(TestGroupManager)

#include "tst_groupmanager.moc"
