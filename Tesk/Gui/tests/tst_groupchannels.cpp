// The group manager's channels tab and its view on the shipping driver's devices: the channel
// rows, repaints and buttons, the monitoring the channels take and give back, and the view's
// actions, their states over the modes and its help.
#include "FakeRemoteModule.h"
#include "GuiFixture.h"
#include "GroupTreeRig.h"
#include "MonitoringProbe.h"
#include "ProjectFixture.h"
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
#include "Gui/Views/channelTable/ChannelDragRules.h"
#include "Gui/CTableView.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QRegularExpression>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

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

class TestGroupChannels : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { appOpMode = AOM_Undefined; }

    // The channels tab and the view (on the shipping driver's devices).
    void channelRows();
    void channelRepaints_data();
    void channelRepaints();
    void channelButtons();
    void channelMonitoringBalances();
    void channelMonitoringOfABatchTakenPerDevice();
    void aLeavingDeviceGivesBackItsChannelsTogether();
    void viewActions();
    void viewActionStates_data();
    void viewActionStates();
    void viewHelpByHalf();
    void cleanupTestCase();
};

// ---- The channels tab and the view -----------------------------------------------------------

namespace {

// The shipping driver the working project's devices stand on (made once, closed in
// cleanupTestCase while the application still runs).
std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> groupManagerDriver;

quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!groupManagerDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        groupManagerDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return groupManagerDriver.get();
}

QString channelText(quint16 device, int channel)
{
    return CDeviceChannelKey(device, channel).toString();
}

// The group manager view over the working project; its tab's table and bar.
struct Manager
{
    Manager()
        : p(shippingDriver())
    {
        view = std::make_unique<CGroupManagerView>();
        view->resize(900, 600);
        tab = view->rightArea()->groupChannelsTab();
        using A = Controller::AGuiInterface;
        CGroupManagerView *v = view.get();
        QObject::connect(&p.gui().gui(), &A::dataAdded, v, &CGroupManagerView::onDataAdded);
        QObject::connect(&p.gui().gui(), &A::dataChanged, v, &CGroupManagerView::onDataChanged);
        QObject::connect(&p.gui().gui(), &A::dataAboutToBeRemoved, v, &CGroupManagerView::onDataAboutToBeRemoved);
        QObject::connect(&p.gui().gui(), &A::dataRemoved, v, &CGroupManagerView::onDataRemoved);
    }
    QStringList rows() const { return tab->tableModel()->ids(); }
    void setMode(ApplicationOperationMode mode)
    {
        const ApplicationOperationMode old = appOpMode;
        appOpMode = mode;
        view->onAppOpModeChanged(old, mode);
    }
    void selectChannels(const QStringList &ids)
    {
        QItemSelectionModel *selection = tab->table()->selectionModel();
        selection->clearSelection();
        for (const QString &id : ids)
            selection->select(tab->tableModel()->index(tab->tableModel()->rowOfUniqueId(id), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    void selectNodes(const QList<quint64> &ids)
    {
        CGroupTreeTab *tree = view->leftArea()->groupTreeTab();
        tree->treeView()->selectionModel()->clearSelection();
        for (quint64 id : ids)
            tree->treeView()->selectionModel()->select(tree->treeModel()->indexFromId(id),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    bool setInProject(const QString &id, bool inProject)
    {
        DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_Flags);
        record.setUniqueId(QVariant(id));
        if (!p.controller().getRecord(&record))
            return false;
        record.setInProject(inProject);
        return p.controller().setRecord(QVariant(id), &record) != 0;
    }
    // The custom-name flag comes with the device's report: turned here as a new report
    // would, with the controller's notice.
    void setCustomNames(const QString &id, bool supported)
    {
        CDeviceChannelKey key;
        key.fromString(id);
        auto *channel = const_cast<DataModel::CDeviceChannel *>(
            p.controller().currentProject()->dataSet().commonData()->deviceChannel(key));
        QVERIFY(channel);
        channel->setFlags(supported ? channel->flags() | DataModel::DCF_CustomChannelNameSupported
                                    : channel->flags() & ~DataModel::DeviceChannelFlags(DataModel::DCF_CustomChannelNameSupported));
        emit p.gui().gui().dataChanged(DT_DeviceChannel, QVariant(id), DataModel::CDeviceChannelRecord::M_Flags);
    }
    QString buttons() const
    {
        CGroupChannelsTabBar *bar = tab->myTabBar();
        return QStringLiteral("%1%2%3")
            .arg(int(bar->addButton()->isEnabled()))
            .arg(int(bar->highlightGroupButton()->isEnabled()))
            .arg(int(bar->highlightChannelsButton()->isEnabled()));
    }

    ProjectFixture p;
    std::unique_ptr<CGroupManagerView> view;
    CGroupChannelsTab *tab = nullptr;
};

} // namespace

void TestGroupChannels::channelRows()
{
    QVERIFY(shippingDriver());
    Manager m;
    const QStringList rows = m.rows();
    // A multi-way channel other than the first (the Tovan's second) and the device outside
    // the project are not listed.
    QVERIFY(rows.contains(channelText(m.p.tovan, 1)));
    QVERIFY(!rows.contains(channelText(m.p.tovan, 2)));
    QVERIFY(rows.contains(channelText(m.p.tovan, 3)));
    for (const QString &id : rows)
        QVERIFY2(!id.startsWith(QStringLiteral("%1/").arg(m.p.unassigned)), qPrintable(id));
    Views::ChannelTable::CChannelTableModel *model = m.tab->tableModel();
    // Six columns, sorted by "ID".
    QCOMPARE(model->columnCount(), 6);
    const QStringList captions = { "Speaker", "Name", "Ch.", "Model", "Amp. name", "ID" };
    for (int column = 0; column < 6; ++column)
        QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), captions.at(column));
    QCOMPARE(m.tab->table()->horizontalHeader()->sortIndicatorSection(), 5);
    auto sortedById = [&] {
        QStringList keys;
        for (int row = 0; row < model->rowCount(); ++row)
            keys << model->sortingString(row, Views::ChannelTable::CCOL_Id);
        QStringList sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        return keys == sorted;
    };
    // The rows sort once a burst of additions is over, when control returns to the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(sortedById(), 2000);
    // Out of the project: the row goes; back in: it returns, sorted.
    const QString first = channelText(m.p.tovan, 1);
    QVERIFY(m.setInProject(first, false));
    QVERIFY(!m.rows().contains(first));
    QVERIFY(m.setInProject(first, true));
    QVERIFY(m.rows().contains(first));
    QCOMPARE(m.rows().count(), rows.count());
    QTRY_VERIFY_WITH_TIMEOUT(sortedById(), 2000);
    QVERIFY(CGroupChannelsTab::filterDeviceChannelToBeIncluded(CDeviceChannelKey(m.p.tovan, 1)));
    QVERIFY(!CGroupChannelsTab::filterDeviceChannelToBeIncluded(CDeviceChannelKey(m.p.unassigned, 1)));
    // A Vantor in the project never gets a row, whether at the start or announced later.
    const quint16 vantor = m.p.addDevice({ quorvel::CoreLib::DeviceType::Vantor, 0xA70000A1u }, 2, 1, true);
    QVERIFY(vantor);
    QVERIFY(!CGroupChannelsTab::filterDeviceChannelToBeIncluded(CDeviceChannelKey(vantor, 1)));
    emit m.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(vantor, 1)), QVariant());
    const QStringList announced = m.rows();
    m.view = std::make_unique<CGroupManagerView>(); // built with the Vantor there
    m.tab = m.view->rightArea()->groupChannelsTab();
    model = m.tab->tableModel();
    for (const QStringList &listed : { announced, m.rows() }) {
        QCOMPARE(listed.count(), rows.count());
        for (const QString &id : listed)
            QVERIFY2(!id.startsWith(QStringLiteral("%1/").arg(vantor)), qPrintable(id));
    }
    // Narrow, every column has its minimum width; wide, each grows by its extra at most and
    // the name takes what is left.
    struct Size { Views::ChannelTable::ChannelColumn column; int minimum; int extra; };
    const Size sizes[] = { { Views::ChannelTable::CCOL_Speaker, 67, 30 }, { Views::ChannelTable::CCOL_Name, 90, -1 },
                           { Views::ChannelTable::CCOL_ChNumber, 45, 30 }, { Views::ChannelTable::CCOL_Model, 55, 30 },
                           { Views::ChannelTable::CCOL_AmpName, 110, 30 }, { Views::ChannelTable::CCOL_Id, 35, 30 } };
    CTableView *table = m.tab->table();
    for (int width : { 100, 2000 }) {
        table->resize(width, 300);
        table->resizeColumns();
        for (const Size &size : sizes) {
            const int shown = table->columnWidth(model->findColumnByCCOL(size.column));
            if (width == 100)
                QCOMPARE(shown, size.minimum);
            else if (size.extra >= 0)
                QCOMPARE(shown, size.minimum + size.extra);
            else
                QVERIFY(shown > size.minimum + 1000);
        }
    }
}

void TestGroupChannels::channelRepaints_data()
{
    QTest::addColumn<quint64>("deviceOffset"); // added to the Tovan's id in the notice
    QTest::addColumn<qulonglong>("members");
    QTest::addColumn<bool>("repainted");
    using D = DataModel::CDeviceRecord;
    QTest::newRow("output mode") << quint64(0) << qulonglong(D::M_OutputMode) << true;
    QTest::newRow("interface name") << quint64(0) << qulonglong(D::M_InterfaceName | D::M_Status) << true;
    QTest::newRow("name and status") << quint64(0) << qulonglong(D::M_Name | D::M_Status) << false;
    QTest::newRow("id above 16 bits") << quint64(0x10000) << qulonglong(D::M_OutputMode) << false;
}

// Output-mode and interface-name changes of an amplifier repaint exactly its rows.
void TestGroupChannels::channelRepaints()
{
    QFETCH(quint64, deviceOffset);
    QFETCH(qulonglong, members);
    QFETCH(bool, repainted);
    QVERIFY(shippingDriver());
    Manager m;
    m.view->resize(900, 1000);
    m.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.view.get()));
    QAbstractItemView *table = m.tab->table();
    Views::ChannelTable::CChannelTableModel *model = m.tab->tableModel();
    QList<int> tovanRows, otherRows;
    for (int row = 0; row < model->rowCount(); ++row) {
        CDeviceChannelKey key;
        QVERIFY(key.fromString(model->uniqueId(row)));
        (key.deviceId() == m.p.tovan ? tovanRows : otherRows) << row;
        QVERIFY(table->viewport()->rect().contains(table->visualRect(model->index(row, 0))));
    }
    QVERIFY(tovanRows.count() >= 2 && !otherRows.isEmpty());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    quorvel::Gui::Test::PaintWatch watch(table->viewport());
    emit m.p.gui().gui().dataChanged(DT_Device, QVariant::fromValue<qulonglong>(m.p.tovan + deviceOffset), members,
                                     QVariant());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    auto rowPainted = [&](int row) {
        const QRect cells = table->visualRect(model->index(row, 0)).united(
            table->visualRect(model->index(row, model->columnCount() - 1)));
        return watch.painted.intersects(cells.adjusted(1, 1, -1, -1));
    };
    for (int row : tovanRows)
        QVERIFY2(rowPainted(row) == repainted, qPrintable(model->uniqueId(row)));
    for (int row : otherRows)
        QVERIFY2(!rowPainted(row), qPrintable(model->uniqueId(row)));
}

void TestGroupChannels::channelButtons()
{
    QVERIFY(shippingDriver());
    Manager m;
    m.setMode(AOM_Edit);
    const QString one = channelText(m.p.tovan, 1), two = channelText(m.p.pessa, 1);
    struct Row { const char *name; QList<quint64> groups; QStringList channels; int mode; const char *buttons; };
    const Row rows[] = {
        { "nothing", {}, {}, 1, "000" },
        { "one group", { m.p.stageGroup }, {}, 1, "001" },
        { "one group, a channel", { m.p.stageGroup }, { one }, 1, "111" },
        { "one group, two channels", { m.p.stageGroup }, { one, two }, 1, "101" },
        { "two groups, a channel", { m.p.stageGroup, m.p.delayGroup }, { one }, 1, "010" },
        { "a channel node", { m.p.stageChannelNode }, { one }, 1, "010" },
        { "tuning", { m.p.stageGroup }, { one }, 2, "011" },
    };
    for (const Row &row : rows) {
        m.setMode(AOM_Edit);
        m.selectNodes(row.groups);
        m.selectChannels(row.channels);
        m.setMode(ApplicationOperationMode(row.mode));
        QVERIFY2(m.buttons() == QLatin1String(row.buttons), row.name);
    }
    // Highlight channels selects the group's channels, subgroups included.
    m.setMode(AOM_Edit);
    CGroupRecord sub;
    sub.setGroupType(DataModel::GT_Group);
    sub.setParentId(m.p.stageGroup);
    const quint64 subGroup = m.p.controller().groupManager()->addGroupTreeNode(sub);
    CGroupRecord node;
    node.setGroupType(DataModel::GT_DeviceChannel);
    node.setParentId(subGroup);
    node.setDeviceChannel(CDeviceChannelKey(m.p.pessa, 1));
    m.p.controller().groupManager()->addGroupTreeNode(node);
    m.selectNodes({ m.p.stageGroup });
    m.selectChannels({});
    // A short table scrolled away from the group's first listed channel.
    m.view->resize(900, 260);
    m.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.view.get()));
    QAbstractItemView *table = m.tab->table();
    Views::ChannelTable::CChannelTableModel *model = m.tab->tableModel();
    int firstRow = -1;
    for (const auto &channel : m.p.controller().groupManager()->listGroupTreeDeviceChannels(m.p.stageGroup, true))
        if ((firstRow = model->rowOfUniqueId(channel.toString(quorvel::CoreLib::DataTypes::KeyType::DeviceChannel))) >= 0)
            break;
    QVERIFY(firstRow >= 0);
    auto firstShown = [&] {
        return table->viewport()->rect().contains(table->visualRect(model->index(firstRow, 0)));
    };
    if (firstRow < model->rowCount() / 2)
        table->scrollToBottom();
    else
        table->scrollToTop();
    QVERIFY(!firstShown());
    QTest::mouseClick(m.tab->myTabBar()->highlightChannelsButton(), Qt::LeftButton);
    QVERIFY(firstShown());
    QList<QVariant> selected;
    m.tab->selectedItems(selected, TID_Channels);
    QStringList ids;
    for (const QVariant &id : selected)
        ids << id.toString();
    std::sort(ids.begin(), ids.end());
    QStringList expected = { one, two };
    std::sort(expected.begin(), expected.end());
    QCOMPARE(ids, expected);
}

void TestGroupChannels::channelMonitoringBalances()
{
    QVERIFY(shippingDriver());
    Manager m;
    // The remote modules report each property's reference counts, as a real module keeps them.
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(m.p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(m.p.gui().base().oca) })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    const QString first = channelText(m.p.tovan, 1);
    const QStringList listed = m.rows();
    QVERIFY(listed.contains(first));
    QStringList others = listed;
    others.removeAll(first);
    QList<CDevicePropertyKey> watched;
    for (const QString &row : listed) {
        CDeviceChannelKey key;
        key.fromString(row);
        for (const QString &name : CGroupChannelsTab::devicePropertiesForMonitoring())
            watched << CDevicePropertyKey(key.deviceId(), 0, name);
        for (const QString &name : CGroupChannelsTab::channelPropertiesForMonitoring())
            watched << CDevicePropertyKey(key.deviceId(), key.channelNumber(), name);
    }
    // The test holds one of them itself.
    const CDevicePropertyKey own(m.p.tovan, 1, QStringLiteral("Config_SpeakerId"));
    m.p.controller().addToMonitoring(own, 2);
    auto counts = [&] {
        QHash<QString, QString> all;
        for (const CDevicePropertyKey &key : watched)
            all.insert(key.toString(), MonitoringProbe::counts(m.p.controller(), key));
        return all;
    };
    const QHash<QString, QString> before = counts();
    const QString ownBefore = MonitoringProbe::counts(m.p.controller(), own);
    QCOMPARE(ownBefore, QStringLiteral("1/1"));
    m.setCustomNames(first, true);
    // The counts with the rows given watched: one cyclic take of each row's device and channel
    // properties, the channel name only where custom names were supported at the take.
    auto expected = [&](const QStringList &rows, const QStringList &withoutName) {
        QHash<QString, int> takes;
        for (const QString &row : rows) {
            CDeviceChannelKey key;
            key.fromString(row);
            for (const QString &name : CGroupChannelsTab::devicePropertiesForMonitoring())
                ++takes[CDevicePropertyKey(key.deviceId(), 0, name).toString()];
            ++takes[CDevicePropertyKey(key.deviceId(), key.channelNumber(), QStringLiteral("Config_SpeakerId")).toString()];
            DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_Flags);
            record.setUniqueId(QVariant(row));
            if (m.p.controller().getRecord(&record) && record.isCustomChannelNameSupported() && !withoutName.contains(row))
                ++takes[CDevicePropertyKey(key.deviceId(), key.channelNumber(), QStringLiteral("Config_ChannelName")).toString()];
        }
        QHash<QString, QString> all = before;
        for (auto it = takes.cbegin(); it != takes.cend(); ++it) {
            const CDevicePropertyKey key(it.key());
            const Controller::ADevice *device = m.p.controller().deviceObject(key.deviceId());
            if (!device || !device->isDevicePropertySupported(key))
                continue; // the controller takes nothing the device does not have
            const QString was = before.value(it.key());
            const int monitors = was == QLatin1String("none") ? 0 : was.section(QLatin1Char('/'), 0, 0).toInt();
            const int polls = was == QLatin1String("none") ? 0 : was.section(QLatin1Char('/'), 1, 1).toInt();
            all.insert(it.key(), QStringLiteral("%1/%2").arg(monitors + it.value()).arg(polls + it.value()));
        }
        return all;
    };

    m.setMode(AOM_Edit);
    m.view->onViewInUseChanged(true);
    QCOMPARE(counts(), expected(listed, {}));
    // The channel leaves the data model, then comes as a new channel: its row and entry go and come.
    emit m.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(first), QVariant());
    QVERIFY(!m.rows().contains(first));
    QCOMPARE(counts(), expected(others, {}));
    emit m.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(first), QVariant());
    QVERIFY(m.rows().contains(first));
    QCOMPARE(counts(), expected(listed, {}));
    // Out of the project and back in without custom names: taken again without the name.
    m.setCustomNames(first, false);
    QVERIFY(m.setInProject(first, false));
    QCOMPARE(counts(), expected(others, {}));
    QVERIFY(m.setInProject(first, true));
    m.setCustomNames(first, true); // the flag turns on: what was taken stays as it was
    QCOMPARE(counts(), expected(listed, { first }));
    m.setMode(AOM_MonitoringOff);
    QCOMPARE(counts(), before);
    m.setMode(AOM_Edit);
    QCOMPARE(counts(), expected(listed, {}));
    m.view->onViewInUseChanged(false);
    QCOMPARE(counts(), before);
    // Destroyed in use, the view gives back what it holds (and its notices reach no half-destroyed view).
    m.view->onViewInUseChanged(true);
    QCOMPARE(counts(), expected(listed, {}));
    m.view.reset();
    QCOMPARE(counts(), before);
    QCOMPARE(MonitoringProbe::counts(m.p.controller(), own), ownBefore); // no other holder's reference went
    m.p.controller().removeFromMonitoring(own, 0);
}

// A batch of flag notices bringing channels of two devices into the project (an add) takes
// their monitoring in one pass per device, with the references single takes leave.
void TestGroupChannels::channelMonitoringOfABatchTakenPerDevice()
{
    QVERIFY(shippingDriver());
    Manager m;
    for (FakeRemoteModule *module : { static_cast<FakeRemoteModule *>(m.p.gui().base().can),
                                      static_cast<FakeRemoteModule *>(m.p.gui().base().oca) })
        module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    QStringList back;
    for (const quint16 device : { m.p.tovan, m.p.pessa })
        back += m.rows().filter(QRegularExpression(QStringLiteral("^%1/").arg(device)));
    QVERIFY(back.size() >= 3);
    QList<CDevicePropertyKey> watched;
    for (const QString &row : qAsConst(back)) {
        CDeviceChannelKey key;
        key.fromString(row);
        for (const QString &name : CGroupChannelsTab::devicePropertiesForMonitoring())
            watched << CDevicePropertyKey(key.deviceId(), 0, name);
        for (const QString &name : CGroupChannelsTab::channelPropertiesForMonitoring())
            watched << CDevicePropertyKey(key.deviceId(), key.channelNumber(), name);
    }
    const auto counts = [&] {
        QHash<QString, QString> all;
        for (const CDevicePropertyKey &key : qAsConst(watched))
            all.insert(key.toString(), MonitoringProbe::counts(m.p.controller(), key));
        return all;
    };
    const auto passes = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { m.p.gui().base().can, m.p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    m.setMode(AOM_Edit);
    m.view->onViewInUseChanged(true);
    const QHash<QString, QString> held = counts();
    for (const QString &id : qAsConst(back))
        QVERIFY(m.setInProject(id, false));
    QVERIFY(counts() != held);
    // Back in, the flags written first and heard as one batch.
    QVariantList ids;
    for (const QString &id : qAsConst(back)) {
        CDeviceChannelKey key;
        key.fromString(id);
        auto *channel = const_cast<DataModel::CDeviceChannel *>(
            m.p.controller().currentProject()->dataSet().commonData()->deviceChannel(key));
        QVERIFY(channel);
        channel->setFlags(channel->flags() | DataModel::DCF_InProject);
        ids << QVariant(id);
    }
    const int before = passes();
    m.view->onDataChangedList(DT_DeviceChannel, ids, DataModel::CDeviceChannelRecord::M_Flags);
    for (const QString &id : qAsConst(back))
        QVERIFY(m.rows().contains(id));
    QCOMPARE(passes() - before, 2);
    QCOMPARE(counts(), held);
    m.view.reset();
}

// A device leaving with its channels (its notice, then each channel's): what its listed
// channels took goes back in one controller pass, as their leaving one by one leaves it.
void TestGroupChannels::aLeavingDeviceGivesBackItsChannelsTogether()
{
    QVERIFY(shippingDriver());
    Manager m;
    m.setMode(AOM_Edit);
    m.view->onViewInUseChanged(true);
    QStringList channels;
    for (const QString &row : m.rows()) {
        if (row.startsWith(QStringLiteral("%1/").arg(m.p.tovan)))
            channels << row;
    }
    QVERIFY(channels.size() >= 2);
    auto counts = [&] {
        QHash<QString, QString> all;
        for (const QString &row : qAsConst(channels)) {
            CDeviceChannelKey key;
            key.fromString(row);
            for (const QString &name : CGroupChannelsTab::devicePropertiesForMonitoring())
                all.insert(name, MonitoringProbe::counts(m.p.controller(), CDevicePropertyKey(m.p.tovan, 0, name)));
            for (const QString &name : CGroupChannelsTab::channelPropertiesForMonitoring()) {
                const CDevicePropertyKey property(m.p.tovan, key.channelNumber(), name);
                all.insert(property.toString(), MonitoringProbe::counts(m.p.controller(), property));
            }
        }
        return all;
    };
    const auto releases = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { m.p.gui().base().can, m.p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(0,")).size());
        return count;
    };
    auto &gui = m.p.gui().gui();
    const QHash<QString, QString> held = counts();
    for (const QString &id : qAsConst(channels))
        emit gui.dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    const QHash<QString, QString> alone = counts();
    QVERIFY(alone != held);
    for (const QString &id : qAsConst(channels))
        emit gui.dataAdded(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(counts(), held);
    const int before = releases();
    emit gui.dataAboutToBeRemoved(DT_Device, QVariant::fromValue<quint16>(m.p.tovan), QVariant());
    QCOMPARE(releases() - before, 1);
    QCOMPARE(counts(), alone);
    for (const QString &id : qAsConst(channels))
        emit gui.dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(releases() - before, 1);
    QCOMPARE(counts(), alone);
    QVERIFY(!m.rows().contains(channels.first()));
}

void TestGroupChannels::viewActions()
{
    QVERIFY(shippingDriver());
    Manager m;
    m.setMode(AOM_Edit);
    Controller::CGroupManager *groups = m.p.controller().groupManager();
    const QStringList three = { channelText(m.p.pessa, 1), channelText(m.p.holma, 1), channelText(m.p.tovan, 3) };
    auto channelNames = [&](quint64 group) {
        QStringList names;
        for (quint64 child : groups->listGroupTreeChildNodes(group, false)) {
            CGroupRecord record(~0ULL);
            record.setUniqueId(QVariant::fromValue<qulonglong>(child));
            if (m.p.controller().getRecord(&record) && record.groupType() == DataModel::GT_DeviceChannel)
                names << record.deviceChannel().toString() + QLatin1Char('=') + record.displayName();
        }
        return names;
    };
    // Add: three nodes named after their channels; again none.
    m.selectNodes({ m.p.delayGroup });
    m.selectChannels(three);
    QMetaObject::invokeMethod(m.view.get(), "onActionAdd");
    const QStringList added = channelNames(m.p.delayGroup);
    QCOMPARE(added.count(), 3);
    for (const QString &entry : added) {
        const QString channel = entry.section(QLatin1Char('='), 0, 0);
        DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_ChannelName);
        record.setUniqueId(QVariant(channel));
        QVERIFY(m.p.controller().getRecord(&record));
        QCOMPARE(entry, channel + QLatin1Char('=') + record.channelName());
    }
    QMetaObject::invokeMethod(m.view.get(), "onActionAdd");
    QCOMPARE(channelNames(m.p.delayGroup).count(), 3);
    // Two groups, or a channel node: Add and New do nothing.
    const int nodes = groups->listGroupTreeChildNodes(groups->rootGroupTreeId(), true).count();
    for (const QList<quint64> &selection : { QList<quint64>{ m.p.stageGroup, m.p.delayGroup },
                                             QList<quint64>{ m.p.stageChannelNode } }) {
        m.selectNodes(selection);
        m.selectChannels({ channelText(m.p.pessa, 2) });
        QMetaObject::invokeMethod(m.view.get(), "onActionAdd");
        QMetaObject::invokeMethod(m.view.get(), "onActionNew");
        QCOMPARE(groups->listGroupTreeChildNodes(groups->rootGroupTreeId(), true).count(), nodes);
    }
    // New opens the editor of an unnamed group.
    m.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.view.get()));
    m.selectNodes({ m.p.stageGroup });
    QMetaObject::invokeMethod(m.view.get(), "onActionNew");
    QCOMPARE(groups->listGroupTreeChildNodes(groups->rootGroupTreeId(), true).count(), nodes + 1);
    auto *editor = m.view->leftArea()->groupTreeTab()->treeView()->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor && editor->isVisible());
    // Delete of the root and a group removes only the group with its subtree.
    m.selectNodes({ groups->rootGroupTreeId(), m.p.delayGroup });
    QMetaObject::invokeMethod(m.view.get(), "onActionDelete");
    QVERIFY(groups->listGroupTreeParentNodes(m.p.delayGroup).isEmpty());
    QCOMPARE(groups->listGroupTreeChildNodes(groups->rootGroupTreeId(), true).count(), nodes + 1 - 4);
}

void TestGroupChannels::viewActionStates_data()
{
    modeRows("enabled", { AOM_Edit });
}

// Add, Copy, Cut, Delete and New are on only in Configuration; Paste keeps the state it had.
void TestGroupChannels::viewActionStates()
{
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    Tree t;
    CMainWindow window(&t.f.gui());
    CApplication::instance()->setMainWindow(&window);
    const auto restore = qScopeGuard([] { CApplication::instance()->setMainWindow(nullptr); });
    CGroupManagerView view;
    const QList<AppAction> ruled = { AA_Add, AA_Copy, AA_Cut, AA_Delete, AA_New };
    for (bool pasteBefore : { false, true }) {
        for (AppAction value : ruled)
            window.action(value)->setEnabled(!enabled);
        window.action(AA_Paste)->setEnabled(pasteBefore);
        appOpMode = ApplicationOperationMode(mode);
        view.updateViewActions();
        for (AppAction value : ruled)
            QVERIFY2(window.action(value)->isEnabled() == enabled, qPrintable(QString::number(int(value))));
        QCOMPARE(window.action(AA_Paste)->isEnabled(), pasteBefore);
    }
}

void TestGroupChannels::viewHelpByHalf()
{
    QVERIFY(shippingDriver());
    Manager m;
    const struct { QWidget *widget; const char *page; } rows[] = {
        { m.view->leftArea()->groupTreeTab()->treeView()->viewport(), "/P7742_Groups_GroupsTab.htm" },
        { m.view->leftArea(), "/P7742_Groups_GroupsTab.htm" },
        { m.tab->table()->viewport(), "/P7742_Groups_ChannelsTab.htm" },
        { m.view.get(), "/P7742_SystemViews_Groups.htm" },
        { nullptr, "/P7742_SystemViews_Groups.htm" },
    };
    for (const auto &row : rows)
        QCOMPARE(m.view->helpPageFor(row.widget), QString::fromLatin1(row.page));
    // The action takes the widget under the pointer.
    m.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m.view.get()));
    QWidget *table = m.tab->table()->viewport();
    QCursor::setPos(table->mapToGlobal(table->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::widgetAt(QCursor::pos()) == table, true, 2000);
    QMetaObject::invokeMethod(m.view.get(), "onActionHelp");
    QCOMPARE(m.p.gui().help, QStringList({ "/P7742_Groups_ChannelsTab.htm" }));
}

void TestGroupChannels::cleanupTestCase()
{
    groupManagerDriver.reset();
}

TESK_GUI_TEST_MAIN(TestGroupChannels)

#include "tst_groupchannels.moc"
