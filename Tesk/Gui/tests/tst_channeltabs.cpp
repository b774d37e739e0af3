// The device manager's channel tabs on the working project of the shipping driver: the
// channel list (rows, count, monitoring balanced over every transition, buttons, the two
// clears, the external selection), the channel properties tab (gathering, writes, the
// online question, rebuilds) and the seventeen details-page tabs.
#include "FakeRemoteModule.h"
#include "GuiTestSupport.h"
#include "MonitoringProbe.h"
#include "ProjectFixture.h"
#include "TabTestSupport.h"
#include "TeskGuiTest.h"

#include "CRemoteDriver.h"
#include "CSpeakerSetupInfo.h"
#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "DataModel/commonData.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectSettings.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/Items/graphicsComboBox.h"
#include "Gui/CGuiInterface.h"
#include "Gui/DetailsViews/ADetailsPage.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"
#include "Gui/Views/Tabs/CChannelPropertiesPage.h"
#include "Gui/Views/Tabs/CChannelPropertiesTab.h"
#include "Gui/Views/Tabs/CChannelsTab.h"
#include "Gui/Views/Tabs/CChannelsTabBar.h"
#include "Gui/Views/Tabs/DetailsPageTabs.h"
#include "Gui/Views/channelTable/CChannelStatusDelegate.h"
#include "Gui/Views/channelTable/CChannelTableModel.h"
#include "Gui/Views/channelTable/CChannelTableView.h"
#include "Gui/Views/channelTable/CProjectChannelList.h"
#include "Gui/Views/channelTable/ProjectChannelRules.h"
#include "MessageBoxButtons.h"
#include "dataTypes/ListTools.h"
#include "remoteControl/CRemoteActionData.h"
#include "types/RemoteControlTypes.h"

#include <QRegularExpression>
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalSpy>

#include <functional>
#include <memory>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::GUI::Views;
using namespace P7742::GUI::Views::Tabs;
using namespace P7742::GUI::Views::Tabs::ChannelsTabs;
using DataModel::CDeviceChannelRecord;
using DataModel::CDeviceRecord;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace {

std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> channelTabsDriver;

quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!channelTabsDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        channelTabsDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return channelTabsDriver.get();
}

QString channelText(quint16 device, int channel)
{
    return CDeviceChannelKey(device, channel).toString();
}

void setModes(ApplicationOperationMode op, ApplicationOnlineOperationMode online)
{
    appOpMode = op;
    appOnlineMode = online;
}

// The working project, its modules reporting reference counts, the questions answered from
// a script.
struct Project
{
    Project()
        : p(shippingDriver())
        , responder(p.gui().gui())
    {
        for (FakeRemoteModule *module : modules())
            module->answers.insert(QStringLiteral("monitorDevicePropertyInfo.counted"), true);
    }
    QList<FakeRemoteModule *> modules()
    {
        return { static_cast<FakeRemoteModule *>(p.gui().base().can), static_cast<FakeRemoteModule *>(p.gui().base().oca) };
    }
    QStringList calls(const QString &operation)
    {
        QStringList found;
        for (FakeRemoteModule *module : modules())
            found += module->calls.filter(operation);
        return found;
    }
    void clearCalls()
    {
        for (FakeRemoteModule *module : modules())
            module->calls.clear();
    }
    // A channel flag turned in the data model alone, without a notice (as a batch's rows
    // stand before the batch is told).
    void setChannelFlagQuietly(const QString &id, DataModel::DeviceChannelFlag flag, bool on)
    {
        CDeviceChannelKey key;
        key.fromString(id);
        auto *channel = const_cast<DataModel::CDeviceChannel *>(
            p.controller().currentProject()->dataSet().commonData()->deviceChannel(key));
        QVERIFY(channel);
        channel->setFlags(on ? channel->flags() | flag : channel->flags() & ~DataModel::DeviceChannelFlags(flag));
    }
    // A channel flag turned as a new device report would, with the controller's notice.
    void setChannelFlag(const QString &id, DataModel::DeviceChannelFlag flag, bool on)
    {
        setChannelFlagQuietly(id, flag, on);
        emit p.gui().gui().dataChanged(DT_DeviceChannel, QVariant(id), CDeviceChannelRecord::M_Flags, QVariant());
    }
    bool setDeviceFlags(quint16 device, const std::function<void(CDeviceRecord &)> &change)
    {
        CDeviceRecord record(CDeviceRecord::M_Flags);
        record.setDeviceId(device);
        if (!p.controller().getRecord(&record))
            return false;
        record.setValidMembers(0);
        change(record);
        return p.controller().setRecord(record.uniqueId(), &record) != 0;
    }
    // Every channel's record-0 properties and its device's, as counts.
    QHash<QString, QString> counts() const
    {
        QHash<QString, QString> all;
        for (quint16 device : { p.tovan, p.pessa, p.holma, p.unassigned }) {
            for (int channel = 1; channel <= 4; ++channel) {
                const CDeviceChannelKey key(device, channel);
                for (const CDevicePropertyKey &property :
                     { CDevicePropertyKey(device, 0, QStringLiteral("Settings_DeviceName")),
                       CDevicePropertyKey(device, 0, QStringLiteral("Settings_OutputMode")),
                       CDevicePropertyKey(device, channel, QStringLiteral("Config_SpeakerId")),
                       CDevicePropertyKey(device, channel, QStringLiteral("Config_ChannelName")) })
                    all.insert(property.toString(), MonitoringProbe::counts(p.controller(), property));
            }
        }
        return all;
    }
    // The id the remote modules know a device by: its remote id's value.
    quint16 localId(quint16 device) const
    {
        CDeviceRecord record(CDeviceRecord::M_RemId);
        record.setDeviceId(device);
        return p.controller().getRecord(&record) ? record.remId().id() : quint16(0);
    }
    // The monitor count of one property (0 without a record).
    int monitors(const CDevicePropertyKey &key) const
    {
        const QString shown = MonitoringProbe::counts(p.controller(), key);
        return shown == QLatin1String("none") ? 0 : shown.section(QLatin1Char('/'), 0, 0).toInt();
    }

    ProjectFixture p;
    MessageResponder responder;
};

// The channel list on the project, both buttons shown, in Configuration and online, its
// notices and modes pumped; its monitoring checked at the modules, balanced at the end.
struct ChannelList : Project
{
    ChannelList()
        : monitoring(p.gui().base())
        , journal(p.gui())
    {
        setModes(AOM_Edit, AOOM_Online);
        tab = std::make_unique<CChannelsTab>();
        tab->showChannelClear(true);
        tab->showChannelTVClear(true);
        tab->resize(700, 400);
        pump.add(tab.get());
        pump.follow(p.gui().gui());
    }
    ~ChannelList()
    {
        tab.reset();
        monitoring.verifyBalanced();
        setModes(AOM_Undefined, AOOM_Offline);
    }
    ChannelTable::CChannelTableModel *model() const { return tab->tableModel(); }
    QStringList rows() const { return model()->ids(); }
    // The rows of the given devices' channels.
    QStringList rowsOf(std::initializer_list<quint16> devices) const
    {
        QStringList found;
        for (const quint16 device : devices)
            found += rows().filter(QRegularExpression(QStringLiteral("^%1/").arg(device)));
        return found;
    }
    // A second list of the project's channels beside the first (as the group manager's beside
    // the device manager's), both in use; the references they hold then.
    QHash<QString, QString> withSecondList(std::unique_ptr<CChannelsTab> &other)
    {
        other = std::make_unique<CChannelsTab>();
        pump.add(other.get());
        pump.setInUse(true);
        return counts();
    }
    CChannelsTabBar *bar() const { return tab->channelsTabBar(); }
    void select(const QStringList &ids)
    {
        QItemSelectionModel *selection = tab->table()->selectionModel();
        selection->clearSelection();
        for (const QString &id : ids)
            selection->select(model()->index(model()->rowOfUniqueId(id), 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList selected() const
    {
        QList<QVariant> items;
        tab->selectedItems(items, TID_Channels);
        QStringList ids;
        for (const QVariant &item : items)
            ids << item.toString();
        return ids;
    }
    // "<Clear><+ Tarvex>" as 1 and 0.
    QString buttons() const
    {
        return QStringLiteral("%1%2").arg(int(bar()->channelClearButton()->isEnabled())).arg(int(bar()->channelTVClearButton()->isEnabled()));
    }

    TestMonitoringLedger monitoring;
    TabJournal journal;
    TabPump pump;
    std::unique_ptr<CChannelsTab> tab;
};

// The supported setups of a channel, as its device reports them.
QList<quint16> supportedSetups(const ProjectFixture &p, const QString &id)
{
    CDeviceChannelRecord record(CDeviceChannelRecord::M_OutputModeOnChannel | CDeviceChannelRecord::M_SpeakerClassOnChannel);
    record.setUniqueId(QVariant(id));
    QList<quint16> setups;
    if (!p.controller().getRecord(&record))
        return setups;
    const Controller::ADevice *device = p.controller().deviceManager()->deviceAt(record.deviceChannelId().deviceId());
    if (device)
        device->listSpeakersForDevice(setups, record.outputModeOnChannel(), record.speakerClassOnChannel());
    return setups;
}

// The properties tab on the project, its device area answering a fixed table and selection.
struct PropertiesTab : Project
{
    PropertiesTab()
        : restore(deviceAreaSelection())
    {
        deviceAreaSelection() = [this](QList<QVariant> &items) {
            for (const QString &id : qAsConst(areaSelection))
                items << QVariant(id);
            return areaTable;
        };
        setModes(AOM_Edit, AOOM_Offline);
        tab = std::make_unique<CChannelPropertiesTab>();
        tab->resize(600, 300);
        page = tab->currentViewContent();
    }
    ~PropertiesTab()
    {
        tab.reset();
        setModes(AOM_Undefined, AOOM_Offline);
    }
    quorvel::Gui::Graphics::Items::CControlData *name() const { return page->control(CChannelPropertiesPage::F_ChannelName); }
    quorvel::Gui::Graphics::Items::CControlData *speaker() const { return page->control(CChannelPropertiesPage::F_Speaker); }
    // The list's entries "text=value", in order.
    QStringList entries() const
    {
        QStringList shown;
        auto *list = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsComboBox *>(speaker());
        for (int i = 0; list && i < list->comboBox()->count(); ++i)
            shown << list->comboBox()->itemText(i);
        return shown;
    }
    bool enabled(quorvel::Gui::Graphics::Items::CControlData *item) const
    {
        return item->controlFlags().testFlag(quorvel::Gui::CF_Enabled);
    }
    bool differs(quorvel::Gui::Graphics::Items::CControlData *item) const
    {
        return item->state().testFlag(quorvel::Gui::SF_DifferentValues);
    }
    void select(const QStringList &ids, TableId table = TID_Channels)
    {
        QList<QVariant> items;
        for (const QString &id : ids)
            items << QVariant(id);
        tab->onExternalSelectionChanged(items, table);
    }
    void setName(const QString &id, const QString &text)
    {
        CDeviceChannelKey key;
        key.fromString(id);
        auto *channel = const_cast<DataModel::CDeviceChannel *>(
            p.controller().currentProject()->dataSet().commonData()->deviceChannel(key));
        QVERIFY(channel);
        channel->setName(text);
    }
    QString setupName(quint16 id) const
    {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo info;
        p.controller().speakerSetupInfo(id, info);
        return info.displayNameShort();
    }
    void tryAction(int function, const QVariant &value, int *result = nullptr)
    {
        quorvel::Gui::CRemoteActionData data;
        data.functionKey = QString::number(function);
        data.value = value;
        emit page->tryAction(data);
        if (result)
            *result = data.result;
    }

    QScopedValueRollback<DeviceAreaSelection> restore;
    TableId areaTable = TID_None;
    QStringList areaSelection;
    std::unique_ptr<CChannelPropertiesTab> tab;
    CChannelPropertiesPage *page = nullptr;
};

} // namespace

class TestChannelTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(shippingDriver(), SHIPPING_DB); }
    void cleanupTestCase() { channelTabsDriver.reset(); }

    // The channel list.
    void channelRows();
    void channelRemovalsUnderProgressGoByRuns();
    void channelAdditionsUnderProgressGoTogether();
    void channelAdditionsInOrderKeepTheLayout();
    void channelRepaintsGathered();
    void channelMonitoringBalances();
    void channelMonitoringOfAnOpenTakenPerDevice();
    void channelMonitoringOfABatchTakenPerDevice();
    void channelMonitoringOfManyDevicesTakenInOnePass();
    void channelMonitoringOfASharedBatchTakenInOnePass();
    void channelTakesAnnounceOnlyTheValuesTheyMake();
    void aLeavingDeviceGivesBackItsChannelsInOnePass();
    void aClosedProjectsChannelsLeaveWithTheirDevices();
    void channelFaultStatus();
    void channelButtons();
    void channelClears_data();
    void channelClears();
    void channelExternalSelection();

    // The channel properties tab.
    void propertiesGathering();
    void propertiesWrites();
    void propertiesModesAndRebuilds();

    // The details-page tabs.
    void detailsTabIds();
    void detailsTabPages();

    void screenshots_data();
    void screenshots();
};

void TestChannelTabs::channelRows()
{
    ChannelList l;
    const ProjectFixture &p = l.p;
    // The Tovan's second channel belongs to a multi-way group behind the first; the Ulvo is
    // not in the project.
    const QStringList rows = l.rows();
    QVERIFY(rows.contains(channelText(p.tovan, 1)) && rows.contains(channelText(p.tovan, 3)));
    QVERIFY(!rows.contains(channelText(p.tovan, 2)));
    for (const QString &id : rows)
        QVERIFY2(!id.startsWith(QStringLiteral("%1/").arg(p.unassigned)), qPrintable(id));
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count()));
    QCOMPARE(l.bar()->countLabel()->toolTip(), QStringLiteral("Total number of channels in the project."));
    // Columns and their order; sorted by "ID".
    QStringList captions;
    for (int column = 0; column < l.model()->columnCount(); ++column)
        captions << l.model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(captions, QStringList({ "Speaker", "Name", "Ch.", "Status", "Model", "Amp. name", "ID" }));
    QCOMPARE(l.tab->findColumnByCCOL(ChannelTable::CCOL_Status), 3);
    QCOMPARE(l.tab->findCCOLByColumn(6), ChannelTable::CCOL_Id);
    QCOMPARE(l.tab->table()->horizontalHeader()->sortIndicatorSection(), 6);
    // Clear left of "+ Tarvex", both made disabled; hiding one deletes it.
    QVERIFY(l.bar()->channelClearButton()->x() < l.bar()->channelTVClearButton()->x() || !l.tab->isVisible());
    QCOMPARE(l.bar()->channelTVClearButton()->text(), QStringLiteral("+ Tarvex"));
    QPointer<QPushButton> tv = l.bar()->channelTVClearButton();
    l.tab->showChannelTVClear(false);
    QVERIFY(!tv && !l.bar()->isChannelTVClearVisible() && l.bar()->isChannelClearVisible());
    l.tab->showChannelTVClear(true);

    // Out of the project and back: the rows and the count follow; additions in one turn of
    // the event loop sort the table once, on the next turn.
    const QString first = channelText(p.tovan, 1);
    const QString pessaFirst = channelText(p.pessa, 1);
    l.setChannelFlag(first, DataModel::DCF_InProject, false);
    l.setChannelFlag(pessaFirst, DataModel::DCF_InProject, false);
    QVERIFY(!l.rows().contains(first) && !l.rows().contains(pessaFirst));
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count() - 2));
    QCoreApplication::processEvents();
    int sorts = 0;
    QObject::connect(l.model(), &QAbstractItemModel::layoutChanged, l.tab.get(), [&sorts] { ++sorts; });
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    l.setChannelFlag(pessaFirst, DataModel::DCF_InProject, true);
    QCOMPARE(l.rows().count(), rows.count());
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count()));
    QCOMPARE(sorts, 0);
    QCoreApplication::processEvents();
    QCOMPARE(sorts, 1);
    QStringList sortKeys;
    for (int row = 0; row < l.model()->rowCount(); ++row)
        sortKeys << l.model()->sortingString(row, ChannelTable::CCOL_Id);
    QStringList sorted = sortKeys;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(sortKeys, sorted);
    const quint16 vantor = l.p.addDevice({ quorvel::CoreLib::DeviceType::Vantor, 0xA70000A1u }, 2, 1, true);
    QVERIFY(vantor);
    emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(vantor, 1)), QVariant());
    emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(p.unassigned, 1)), QVariant());
    l.p.controller().failReads(DataModel::ARecord::RT_DeviceChannel, channelText(p.pessa, 9));
    emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(p.pessa, 9)), QVariant());
    QCOMPARE(l.rows().count(), rows.count());
    // The notice of removal takes the row; the removal itself changes nothing more.
    emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(first), QVariant());
    emit l.p.gui().gui().dataRemoved(DT_DeviceChannel, QVariant(first), QVariant());
    QVERIFY(!l.rows().contains(first));
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(rows.count() - 1));
    // A list built with a failing channel read leaves that channel out.
    l.p.controller().failReads(DataModel::ARecord::RT_DeviceChannel, first);
    CChannelsTab again;
    QVERIFY(!again.tableModel()->ids().contains(first));
    QCOMPARE(again.tableModel()->rowCount(), rows.count() - 1);
}

// Channels removed while the controller's progress runs (a project's close) leave the list when
// it is over, one removal per run of rows; the count says at once what stays.
void TestChannelTabs::channelRemovalsUnderProgressGoByRuns()
{
    ChannelList l;
    const QStringList before = l.rows();
    QVERIFY(before.size() >= 6);
    QStringList removed;
    connect(l.model(), &QAbstractItemModel::rowsRemoved, this,
            [&](const QModelIndex &, int first, int last) { removed << QStringLiteral("%1-%2").arg(first).arg(last); });
    Controller::CProgressHandler *progress = l.p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const int row : { 1, 2, 4 })
        emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(before.at(row)), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(removed, QStringList());
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 3));
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(removed, QStringList({ "4-4", "1-2" }), 2000);
    QStringList after = before;
    for (const int row : { 4, 2, 1 })
        after.removeAt(row);
    QCOMPARE(l.rows(), after);
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 3));
}

// Channels added while the controller's progress runs (a project's open) join the list when it
// is over, in one insertion; the count says at once what is listed, and a channel that goes
// again meanwhile never shows.
void TestChannelTabs::channelAdditionsUnderProgressGoTogether()
{
    ChannelList l;
    QAbstractItemModelTester tester(l.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QStringList before = l.rows();
    QVERIFY(before.size() >= 6);
    const QStringList back = { before.at(1), before.at(2), before.at(4) };
    for (const QString &id : back)
        emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(l.rows().size(), before.size() - 3);
    QStringList inserted;
    connect(l.model(), &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex &, int first, int last) { inserted << QStringLiteral("%1-%2").arg(first).arg(last); });
    Controller::CProgressHandler *progress = l.p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QString &id : back)
        emit l.p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(id), QVariant());
    emit l.p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(back.at(1)), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(inserted, QStringList());
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 1));
    progress->progressFinish(false);
    const int end = before.size() - 3;
    QTRY_COMPARE_WITH_TIMEOUT(inserted, QStringList({ QStringLiteral("%1-%2").arg(end).arg(end + 1) }), 2000);
    QStringList expected = before;
    expected.removeOne(back.at(1));
    expected.sort();
    QStringList rows = l.rows();
    rows.sort();
    QCOMPARE(rows, expected);
    QCOMPARE(l.bar()->countLabel()->text(), QStringLiteral("Channels in project: %1").arg(before.size() - 1));
}

// A channel that comes back in the table's order (the last by "ID") takes its row at the end
// without a layout change on the next turn; one that does not sorts the table once; a
// selected row stays selected through both.
void TestChannelTabs::channelAdditionsInOrderKeepTheLayout()
{
    ChannelList l;
    QCoreApplication::processEvents();
    const QStringList rows = l.rows();
    QVERIFY(rows.count() >= 3);
    const QString first = rows.first();
    const QString last = rows.last();
    l.setChannelFlag(first, DataModel::DCF_InProject, false);
    l.setChannelFlag(last, DataModel::DCF_InProject, false);
    QCoreApplication::processEvents();
    QCOMPARE(l.rows(), rows.mid(1, rows.count() - 2));
    l.select({ rows.at(1) });
    int sorts = 0;
    QObject::connect(l.model(), &QAbstractItemModel::layoutChanged, l.tab.get(), [&sorts] { ++sorts; });

    l.setChannelFlag(last, DataModel::DCF_InProject, true);
    QCoreApplication::processEvents();
    QCOMPARE(sorts, 0);
    QCOMPARE(l.rows(), rows.mid(1));
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    QCoreApplication::processEvents();
    QCOMPARE(sorts, 1);
    QCOMPARE(l.rows(), rows);
    QCOMPARE(l.selected(), QStringList({ rows.at(1) }));
}


// A device's notices repaint its rows, and only them, on the next turn of the event loop; a
// list not shown keeps nothing for later.
void TestChannelTabs::channelRepaintsGathered()
{
    ChannelList l;
    const ProjectFixture &p = l.p;
    quorvel::Gui::Test::PaintWatch watch(l.tab->table()->viewport());
    const auto rowRect = [&](const QString &id) {
        const int row = l.model()->rowOfUniqueId(id);
        return l.tab->table()->visualRect(l.model()->index(row, 0)).united(
            l.tab->table()->visualRect(l.model()->index(row, l.model()->columnCount() - 1)));
    };
    const auto notify = [&](quint16 device) {
        for (int n = 0; n < 5; ++n)
            emit l.p.gui().gui().dataChanged(DT_Device, QVariant::fromValue<quint16>(device),
                                             DataModel::CDeviceRecord::M_Flags, QVariant());
    };

    // Not shown: nothing waits.
    notify(p.tovan);
    QCoreApplication::processEvents();
    QCOMPARE(watch.paints, 0);

    l.tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(l.tab.get()));
    QTRY_VERIFY_WITH_TIMEOUT(watch.paints > 0, 5000);
    QCoreApplication::processEvents();
    watch.clear();
    notify(p.tovan);
    QCOMPARE(watch.paints, 0);
    QCoreApplication::processEvents();
    const QRect first = rowRect(channelText(p.tovan, 1));
    QVERIFY(first.isValid());
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted.contains(first), 5000);
    QVERIFY(watch.painted.contains(rowRect(channelText(p.tovan, 3))));
    // Only the device's rows.
    QVERIFY(!watch.painted.intersects(rowRect(channelText(p.pessa, 1))));
}

void TestChannelTabs::channelMonitoringBalances()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    const QHash<QString, QString> before = l.counts();
    const QString first = channelText(p.tovan, 1);
    const QString third = channelText(p.tovan, 3);
    const CDevicePropertyKey deviceName(p.tovan, 0, QStringLiteral("Settings_DeviceName"));
    const CDevicePropertyKey firstSpeaker(p.tovan, 1, QStringLiteral("Config_SpeakerId"));
    const CDevicePropertyKey firstName(p.tovan, 1, QStringLiteral("Config_ChannelName"));
    const CDevicePropertyKey thirdName(p.tovan, 3, QStringLiteral("Config_ChannelName"));
    int tovanRows = 0;
    for (const QString &id : l.rows())
        tovanRows += id.startsWith(QStringLiteral("%1/").arg(p.tovan));
    QVERIFY(tovanRows >= 2);
    l.setChannelFlag(first, DataModel::DCF_CustomChannelNameSupported, true);
    l.setChannelFlag(third, DataModel::DCF_CustomChannelNameSupported, false);

    // Nothing before use; in use (the tab never shown) every row: the device's properties
    // once per listed channel, the name only where custom names are supported.
    QCOMPARE(l.monitors(firstSpeaker), 0);
    l.pump.setInUse(true);
    QVERIFY(!l.tab->isVisible());
    QCOMPARE(l.monitors(deviceName), tovanRows);
    QCOMPARE(l.monitors(firstSpeaker), 1);
    QCOMPARE(l.monitors(firstName), 1);
    QCOMPARE(l.monitors(thirdName), 0);
    // Out of the project while hidden: released; back in: taken again; a second flag notice
    // takes nothing more.
    l.setChannelFlag(first, DataModel::DCF_InProject, false);
    QCOMPARE(l.monitors(firstSpeaker), 0);
    QCOMPARE(l.monitors(deviceName), tovanRows - 1);
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    l.setChannelFlag(first, DataModel::DCF_InProject, true);
    QCOMPARE(l.monitors(firstSpeaker), 1);
    QCOMPARE(l.monitors(deviceName), tovanRows);
    // Custom names gone after the take: the release still gives the name back.
    l.setChannelFlag(first, DataModel::DCF_CustomChannelNameSupported, false);
    emit p.gui().gui().dataAboutToBeRemoved(DT_DeviceChannel, QVariant(first), QVariant());
    QCOMPARE(l.monitors(firstName), 0);
    QCOMPARE(l.monitors(firstSpeaker), 0);
    emit p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(first), QVariant());
    QCOMPARE(l.monitors(firstSpeaker), 1);
    QCOMPARE(l.monitors(firstName), 0);
    // Monitoring off stops every row; Tuning after it starts them again; Show keeps them.
    l.pump.setOpMode(AOM_MonitoringOff);
    QVERIFY(l.tab->isMonitoringOffForced());
    QCOMPARE(l.counts(), before);
    l.setChannelFlag(third, DataModel::DCF_InProject, false); // released while off: nothing to give
    l.setChannelFlag(third, DataModel::DCF_InProject, true);  // taken in while off: nothing taken
    QCOMPARE(l.counts(), before);
    l.pump.setOpMode(AOM_Rehearse);
    QCOMPARE(l.monitors(deviceName), tovanRows);
    l.pump.setOpMode(AOM_Show);
    QCOMPARE(l.monitors(deviceName), tovanRows);
    // Leaving use clears the selection and stops every row.
    l.pump.setOpMode(AOM_Edit);
    l.select({ third });
    l.pump.setInUse(false);
    QVERIFY(l.selected().isEmpty());
    QCOMPARE(l.counts(), before);
    // Back in use, the tab destroyed with its project still open gives everything back.
    l.pump.setInUse(true);
    QVERIFY(l.monitors(deviceName) > 0);
    l.tab.reset();
    QCOMPARE(l.counts(), before);
}

// An opened project's channels (their flags coming one by one while the controller's progress
// runs) take their monitoring in one pass per device rather than one per channel, and end with
// the references single takes leave; a channel that goes again meanwhile takes nothing.
void TestChannelTabs::channelMonitoringOfAnOpenTakenPerDevice()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    l.pump.setInUse(true);
    const QHash<QString, QString> held = l.counts();
    // The listed channels of two devices, each device's together, as an open brings them.
    QStringList back;
    for (const quint16 device : { p.tovan, p.pessa }) {
        for (const QString &id : l.rows()) {
            if (id.startsWith(QStringLiteral("%1/").arg(device)))
                back << id;
        }
    }
    QVERIFY(back.size() >= 4);
    for (const QString &id : back)
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    QVERIFY(l.counts() != held);
    // Each monitoring pass sets up its device's polls in one call.
    const auto passes = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    const int before = passes();
    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QString &id : back)
        l.setChannelFlag(id, DataModel::DCF_InProject, true);
    l.setChannelFlag(back.last(), DataModel::DCF_InProject, false);
    progress->progressFinish(false);
    QTRY_COMPARE_WITH_TIMEOUT(passes() - before, 2, 2000);
    // The one that went comes back outside the progress: taken at once, on its own.
    l.setChannelFlag(back.last(), DataModel::DCF_InProject, true);
    QCOMPARE(passes() - before, 3);
    QCOMPARE(l.counts(), held);
}

// A batch of flag notices bringing channels of two devices into the project (an add) takes
// their monitoring in one pass per device, with the references single takes leave.
void TestChannelTabs::channelMonitoringOfABatchTakenPerDevice()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    l.pump.setInUse(true);
    const QHash<QString, QString> held = l.counts();
    // Two devices' listed channels, interleaved as a batch may bring them.
    QList<QStringList> byDevice;
    for (const quint16 device : { p.tovan, p.pessa })
        byDevice << l.rows().filter(QRegularExpression(QStringLiteral("^%1/").arg(device)));
    QVERIFY(byDevice.at(0).size() >= 2 && byDevice.at(1).size() >= 2);
    QStringList back;
    for (int i = 0; i < qMax(byDevice.at(0).size(), byDevice.at(1).size()); ++i) {
        for (const QStringList &ids : qAsConst(byDevice)) {
            if (i < ids.size())
                back << ids.at(i);
        }
    }
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    QVERIFY(l.counts() != held);
    const auto passes = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    for (const QString &id : qAsConst(back))
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
    QVariantList ids;
    for (const QString &id : qAsConst(back))
        ids << QVariant(id);
    const int before = passes();
    emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
    QCOMPARE(passes() - before, 2);
    QCOMPARE(l.counts(), held);
}

// The channels of several devices entering the project take their monitoring in one pass
// through the controller: those of an open (while the controller's progress runs) for every
// channel list together, each device's monitors and polls set up once for all lists; those of
// a batch of notices for the list's devices together. The references end as single takes
// leave them.
void TestChannelTabs::channelMonitoringOfManyDevicesTakenInOnePass()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    std::unique_ptr<CChannelsTab> other;
    const QHash<QString, QString> held = l.withSecondList(other);
    const QStringList back = l.rowsOf({ p.tovan, p.pessa });
    QVERIFY(back.size() >= 4);
    const auto takeOut = [&] {
        for (const QString &id : qAsConst(back))
            l.setChannelFlag(id, DataModel::DCF_InProject, false);
        QVERIFY(l.counts() != held);
    };
    // A pass through the controller announces its new records once.
    int passes = 0;
    const auto countPass = [&](DataType type) {
        if (type == DT_DeviceProperty)
            ++passes;
    };
    const QMetaObject::Connection single = connect(&p.gui().gui(), &Controller::AGuiInterface::dataAdded, this,
                                                   [&](DataType type, QVariant, QVariant) { countPass(type); });
    const QMetaObject::Connection list = connect(&p.gui().gui(), &Controller::AGuiInterface::dataAddedList, this,
                                                 [&](DataType type, QVariantList) { countPass(type); });
    const auto polls = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };

    // An open.
    takeOut();
    passes = 0;
    int pollsBefore = polls();
    Controller::CProgressHandler *progress = p.controller().progressHandler();
    QVERIFY(progress->progressStart());
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, true);
    progress->progressFinish(false);
    QTRY_VERIFY_WITH_TIMEOUT(l.counts() == held, 2000);
    QCOMPARE(passes, 1);
    QCOMPARE(polls() - pollsBefore, 2);

    // A batch of notices (an add), heard by the device manager's list alone.
    l.pump.setInUse(false);
    other.reset();
    l.pump.setInUse(true);
    const QHash<QString, QString> heldByOne = l.counts();
    takeOut();
    QVariantList ids;
    for (const QString &id : qAsConst(back)) {
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
        ids << QVariant(id);
    }
    passes = 0;
    pollsBefore = polls();
    emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
    QCOMPARE(passes, 1);
    QCOMPARE(polls() - pollsBefore, 2);
    QCOMPARE(l.counts(), heldByOne);

    // An open in which a device leaves after its channels came: their waiting takes are never
    // made, the other device's are.
    takeOut();
    const QHash<QString, QString> out = l.counts();
    QVERIFY(progress->progressStart());
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, true);
    emit p.gui().gui().dataAboutToBeRemoved(DT_Device, QVariant::fromValue<quint16>(p.tovan), QVariant());
    progress->progressFinish(false);
    QHash<QString, QString> expected = heldByOne;
    for (auto it = out.cbegin(); it != out.cend(); ++it) {
        if (CDevicePropertyKey(it.key()).deviceId() == p.tovan)
            expected.insert(it.key(), it.value());
    }
    QTRY_VERIFY_WITH_TIMEOUT(l.counts() == expected, 2000);
    QCOMPARE(l.counts(), expected);
    // Back in use, the device's channels take their monitoring again.
    l.pump.setInUse(false);
    l.pump.setInUse(true);
    QCOMPARE(l.counts(), heldByOne);
    disconnect(single);
    disconnect(list);
}

// A device leaving with its channels (its notice, then each channel's) gives back their
// monitoring in one controller pass, one list call to the library, and leaves the counts its
// channels leaving one by one leave; their own notices then give back nothing more.
// A batch of flag notices heard by every window (an add) takes the monitoring of all the
// channel lists in one pass through the controller, each device's monitors and polls set up
// once for both lists, and ends with the references each list's single takes leave; a channel
// that goes again before the batch ends takes nothing.
void TestChannelTabs::channelMonitoringOfASharedBatchTakenInOnePass()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    std::unique_ptr<CChannelsTab> other;
    const QHash<QString, QString> held = l.withSecondList(other);
    const QStringList back = l.rowsOf({ p.tovan, p.pessa });
    QVERIFY(back.size() >= 4);
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    const QHash<QString, QString> out = l.counts();
    QVERIFY(out != held);
    int passes = 0;
    const QMetaObject::Connection added =
        connect(&p.gui().gui(), &Controller::AGuiInterface::dataAddedList, this, [&](DataType type, QVariantList) {
            if (type == DT_DeviceProperty)
                ++passes;
        });
    const auto polls = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(2,")).size());
        return count;
    };
    QVariantList ids;
    for (const QString &id : qAsConst(back)) {
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
        ids << QVariant(id);
    }
    const int pollsBefore = polls();
    {
        const ChannelTable::CProjectChannelList::CSharedBatch batch;
        emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
        QCOMPARE(passes, 0);
    }
    QCOMPARE(passes, 1);
    QCOMPARE(polls() - pollsBefore, 2);
    QCOMPARE(l.counts(), held);

    // A channel of the batch that goes again before its end: its takes are never made.
    for (const QString &id : qAsConst(back))
        l.setChannelFlag(id, DataModel::DCF_InProject, false);
    QCOMPARE(l.counts(), out);
    for (const QString &id : qAsConst(back))
        l.setChannelFlagQuietly(id, DataModel::DCF_InProject, true);
    {
        const ChannelTable::CProjectChannelList::CSharedBatch batch;
        emit p.gui().gui().dataChangedList(DT_DeviceChannel, ids, CDeviceChannelRecord::M_Flags);
        l.setChannelFlag(back.first(), DataModel::DCF_InProject, false);
    }
    const CDeviceChannelKey gone = [&] {
        CDeviceChannelKey key;
        key.fromString(back.first());
        return key;
    }();
    const CDevicePropertyKey speaker(gone.deviceId(), gone.channelNumber(), QStringLiteral("Config_SpeakerId"));
    QCOMPARE(l.counts().value(speaker.toString()), out.value(speaker.toString()));
    l.setChannelFlag(back.first(), DataModel::DCF_InProject, true);
    QCOMPARE(l.counts(), held);
    disconnect(added);
}

// A channel list reads the values it shows: its take of properties whose records are held and
// loaded already announces none of their values again (every window heard them when they
// came), while the records a take makes are announced as before; the references end as each
// list's single takes leave them.
void TestChannelTabs::channelTakesAnnounceOnlyTheValuesTheyMake()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    QStringList values;
    QStringList added;
    const auto heardValues = [&](DataType type, const QVariantList &ids, quint64 members) {
        if (type == DT_DeviceProperty && (members & DataModel::CDevicePropertyRecord::M_Value)) {
            for (const QVariant &id : ids)
                values << id.toString();
        }
    };
    const auto heardAdds = [&](DataType type, const QVariantList &ids) {
        if (type == DT_DeviceProperty) {
            for (const QVariant &id : ids)
                added << id.toString();
        }
    };
    Controller::AGuiInterface *gui = &p.gui().gui();
    const QList<QMetaObject::Connection> connections {
        connect(gui, &Controller::AGuiInterface::dataChanged, this,
                [&](DataType type, QVariant id, qulonglong members, QVariant) { heardValues(type, { id }, members); }),
        connect(gui, &Controller::AGuiInterface::dataChangedList, this,
                [&](DataType type, QVariantList ids, qulonglong members) { heardValues(type, ids, members); }),
        connect(gui, &Controller::AGuiInterface::dataAdded, this,
                [&](DataType type, QVariant id, QVariant) { heardAdds(type, { id }); }),
        connect(gui, &Controller::AGuiInterface::dataAddedList, this,
                [&](DataType type, QVariantList ids) { heardAdds(type, ids); }),
    };
    // The first list's take makes the records: announced.
    const QHash<QString, QString> none = l.counts();
    l.pump.setInUse(true);
    QVERIFY(l.counts() != none);
    QVERIFY(added.contains(CDevicePropertyKey(p.tovan, 0, QStringLiteral("Settings_DeviceName")).toString()));
    // Two of them loaded, as a device's report leaves them.
    const QList<CDevicePropertyKey> loaded { CDevicePropertyKey(p.tovan, 0, QStringLiteral("Settings_DeviceName")),
                                             CDevicePropertyKey(p.pessa, 1, QStringLiteral("Config_SpeakerId")) };
    for (const CDevicePropertyKey &key : loaded) {
        DataModel::CDevicePropertyRecord flags(DataModel::CDevicePropertyRecord::M_Flags);
        flags.setUniqueId(key.toString());
        QVERIFY(p.controller().getRecord(&flags));
        const DataModel::DevicePropertyFlags wanted = flags.flags() | DataModel::DPF_Loaded;
        flags.setValidMembers(0);
        flags.setFlags(wanted);
        p.controller().setRecord(key.toString(), &flags);
    }
    // A second list takes the same properties: no record made, no value heard again.
    values.clear();
    added.clear();
    std::unique_ptr<CChannelsTab> other;
    l.withSecondList(other);
    for (const CDevicePropertyKey &key : loaded)
        QVERIFY2(l.monitors(key) >= 2, qPrintable(key.toString()));
    QCOMPARE(added, QStringList());
    QCOMPARE(values, QStringList());
    for (const QMetaObject::Connection &connection : connections)
        disconnect(connection);
}

void TestChannelTabs::aLeavingDeviceGivesBackItsChannelsInOnePass()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    l.pump.setInUse(true);
    QStringList channels;
    for (const QString &id : l.rows()) {
        if (id.startsWith(QStringLiteral("%1/").arg(p.tovan)))
            channels << id;
    }
    QVERIFY(channels.size() >= 2);
    const auto releases = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { p.gui().base().can, p.gui().base().oca })
            count += int(module->pollListCalls.filter(QStringLiteral("setDevicePropertiesPolling(0,")).size());
        return count;
    };
    auto &gui = p.gui().gui();
    const QHash<QString, QString> held = l.counts();
    // One by one first: the counts they leave.
    for (const QString &id : qAsConst(channels))
        emit gui.dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    const QHash<QString, QString> alone = l.counts();
    QVERIFY(alone != held);
    for (const QString &id : qAsConst(channels))
        emit gui.dataAdded(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(l.counts(), held);
    // Then with their device.
    const int before = releases();
    emit gui.dataAboutToBeRemoved(DT_Device, QVariant::fromValue<quint16>(p.tovan), QVariant());
    QCOMPARE(releases() - before, 1);
    QCOMPARE(l.counts(), alone);
    for (const QString &id : qAsConst(channels))
        emit gui.dataAboutToBeRemoved(DT_DeviceChannel, QVariant(id), QVariant());
    QCOMPARE(releases() - before, 1);
    QCOMPARE(l.counts(), alone);
    for (const QString &id : qAsConst(channels))
        QCOMPARE(l.model()->rowOfUniqueId(id), -1);
}

// A project's close: the list lets go of its channels as their devices leave, and the remote
// library, whose removal of each device drops its monitors and polls, is asked to release no
// property; every row goes.
void TestChannelTabs::aClosedProjectsChannelsLeaveWithTheirDevices()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    l.pump.setInUse(true);
    QVERIFY(!l.rows().isEmpty());
    QVERIFY(!l.monitoring.held().isEmpty());
    auto &base = p.gui().base();
    const auto asked = [&] {
        QStringList calls;
        for (const AnnouncingModule *module : { base.can, base.oca }) {
            calls += module->listCalls;
            calls += module->pollListCalls;
            calls += module->calls.filter(QRegularExpression("^(monitorDevicePropert|setDevicePropertyPolling)"));
        }
        return calls;
    };
    const auto removals = [&] {
        int count = 0;
        for (const AnnouncingModule *module : { base.can, base.oca })
            count += module->calls.filter(QRegularExpression("^removeDevice\\(")).size();
        return count;
    };
    const QStringList before = asked();
    const int removedBefore = removals();
    p.controller().reset(0, 100);
    QCoreApplication::processEvents();
    QCOMPARE(asked().mid(before.size()), QStringList());
    QCOMPARE(removals() - removedBefore, 4);
    QCOMPARE(l.rows(), QStringList());
    // What the library dropped with the devices was never stopped one by one.
    l.monitoring.reset();
}

// A channel whose channel error or protection LED is lit shows the warning symbol after its
// device's connection symbol; both LEDs are monitored with the row, and their notice repaints
// the row's Status cell.
void TestChannelTabs::channelFaultStatus()
{
    using ChannelTable::CChannelStatusDelegate;
    using Symbol = CChannelStatusDelegate::StatusSymbol;
    const Symbol connected { CI_DeviceConnection, true }, warning { CI_Warning, false };
    QCOMPARE(CChannelStatusDelegate::channelSymbols(0x2, false), QVector<Symbol>({ connected }));
    QCOMPARE(CChannelStatusDelegate::channelSymbols(0x2, true), QVector<Symbol>({ connected, warning }));
    // The device's own warning or conflict stands for it: one mark only.
    for (int status : { 0x42, 0x12, 0x92 })
        QCOMPARE(CChannelStatusDelegate::channelSymbols(status, true), CChannelStatusDelegate::statusSymbols(status));

    ChannelList l;
    ProjectFixture &p = l.p;
    const QString first = channelText(p.tovan, 1);
    l.pump.setInUse(true);
    const QStringList faults = ChannelTable::channelFaultProperties();
    QCOMPARE(faults, QStringList({ "ChErr_ChannelErr", "ChErr_AmpProt" }));
    // A notice's id names a fault only as a whole key whose name is one of them.
    const QString faultText = CDevicePropertyKey(p.tovan, 1, faults.at(1)).toString();
    const QList<QPair<QString, bool>> ids = {
        { faultText, true },
        { CDevicePropertyKey(p.tovan, 1, QStringLiteral("Config_SpeakerId")).toString(), false },
        { CDevicePropertyKey(p.tovan, 1, faults.at(0) + QLatin1Char('X')).toString(), false },
        { faults.at(0), false },
        { faultText + QStringLiteral("/1"), false },
    };
    for (const auto &id : ids) {
        CDevicePropertyKey parsed;
        QCOMPARE(ChannelTable::parseChannelFaultKey(id.first, parsed), id.second);
        if (id.second)
            QCOMPARE(parsed, CDevicePropertyKey(p.tovan, 1, faults.at(1)));
    }
    for (const QString &name : faults)
        QCOMPARE(l.monitors(CDevicePropertyKey(p.tovan, 1, name)), 1);
    const int status = l.tab->findColumnByCCOL(ChannelTable::CCOL_Status);
    QVERIFY(qobject_cast<CChannelStatusDelegate *>(l.tab->table()->itemDelegateForColumn(status)));
    const QModelIndex cell = l.model()->index(l.model()->rowOfUniqueId(first), status);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(false));

    // Stored as a device report would be, then told.
    const auto report = [&](const QString &name, int value) {
        const CDevicePropertyKey key(p.tovan, 1, name);
        DataModel::CDevicePropertyRecord record;
        record.setKey(key);
        record.setValue(value);
        p.controller().currentProject()->dataSet().setRecord(key.toString(), &record, nullptr, nullptr);
        emit p.gui().gui().dataChanged(DT_DeviceProperty, QVariant(key.toString()),
                                       DataModel::CDevicePropertyRecord::M_Value, QVariant());
    };
    l.tab->show();
    QVERIFY(QTest::qWaitForWindowExposed(l.tab.get()));
    quorvel::Gui::Test::PaintWatch watch(l.tab->table()->viewport());
    QCoreApplication::processEvents();
    watch.clear();
    report(faults.at(1), 1);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(true));
    QTRY_VERIFY_WITH_TIMEOUT(watch.painted.intersects(l.tab->table()->visualRect(cell)), 5000);
    report(faults.at(1), 0);
    report(faults.at(0), 1);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(true));
    report(faults.at(0), 0);
    QCOMPARE(cell.data(ChannelTable::CTR_ChannelFault), QVariant(false));
    // Another column answers nothing for the role.
    QCOMPARE(l.model()->index(cell.row(), status == 0 ? 1 : 0).data(ChannelTable::CTR_ChannelFault), QVariant());
}

void TestChannelTabs::channelButtons()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    const QString oneWay = channelText(p.tovan, 1);
    const QString tarvex = channelText(p.tovan, 4);
    QCOMPARE(p.speakerSetup(CDeviceChannelKey(p.tovan, 4)), ProjectFixture::kTarvexSetup);
    const quint16 fileDevice = p.addDevice(DeviceRig::kTovan, 3, 1, true);
    const quint16 timedOut = p.addDevice(DeviceRig::kTovan, 3, 2, true);
    QVERIFY(fileDevice && timedOut);
    QVERIFY(l.setDeviceFlags(fileDevice, [](CDeviceRecord &r) { r.setFileDevice(true); }));
    DeviceRig::setStatus(p.gui().base(), timedOut, DeviceRig::status(p.gui().base(), timedOut) | DataModel::DS_Timeout);
    for (quint16 device : { fileDevice, timedOut }) {
        if (!l.rows().contains(channelText(device, 1)))
            emit p.gui().gui().dataAdded(DT_DeviceChannel, QVariant(channelText(device, 1)), QVariant());
        QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(device, 1), ProjectFixture::kTarvexSetup));
    }
    struct Row
    {
        const char *name;
        ApplicationOperationMode mode;
        ApplicationOnlineOperationMode online;
        QStringList selection;
        const char *buttons;
    };
    const Row rows[] = {
        { "nothing selected", AOM_Edit, AOOM_Online, {}, "00" },
        { "one-way setup", AOM_Edit, AOOM_Online, { oneWay }, "10" },
        { "Tarvex setup", AOM_Edit, AOOM_Online, { tarvex }, "11" },
        { "mixed setups", AOM_Edit, AOOM_Online, { tarvex, oneWay }, "10" },
        { "monitoring off", AOM_MonitoringOff, AOOM_Online, { tarvex }, "11" },
        { "offline", AOM_Edit, AOOM_Offline, { tarvex }, "00" },
        { "tuning", AOM_Rehearse, AOOM_Online, { tarvex }, "00" },
        { "file device", AOM_Edit, AOOM_Online, { tarvex, channelText(fileDevice, 1) }, "00" },
        { "timed out", AOM_Edit, AOOM_Online, { channelText(timedOut, 1) }, "00" },
    };
    for (const Row &row : rows) {
        l.pump.setOpMode(AOM_Edit);
        l.pump.setOnlineMode(AOOM_Online);
        l.select(row.selection);
        QCOMPARE(l.selected().count(), row.selection.count());
        l.pump.setOnlineMode(row.online);
        l.pump.setOpMode(row.mode);
        QVERIFY2(l.buttons() == QLatin1String(row.buttons), row.name);
    }
    // Show clears the selection; a speaker-setup change of a channel updates the buttons.
    l.pump.setOpMode(AOM_Edit);
    l.pump.setOnlineMode(AOOM_Online);
    l.select({ tarvex });
    QCOMPARE(l.buttons(), QStringLiteral("11"));
    QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, 4), ProjectFixture::kOneWaySetup));
    QCOMPARE(l.buttons(), QStringLiteral("10"));
    l.pump.setOpMode(AOM_Show);
    QVERIFY(l.selected().isEmpty());
    QCOMPARE(l.buttons(), QStringLiteral("00"));
}

void TestChannelTabs::channelClears_data()
{
    QTest::addColumn<bool>("tarvex");
    QTest::addColumn<uint>("answer");
    QTest::addColumn<QStringList>("resets"); // "<type> <channel>" for the Tovan's 1 and 3
    QTest::newRow("clear, No") << false << uint(CMessageBoxButtons::No) << QStringList();
    QTest::newRow("clear, Yes") << false << uint(CMessageBoxButtons::Yes) << QStringList({ "6 1", "6 3" });
    QTest::newRow("Tarvex, No") << true << uint(CMessageBoxButtons::No) << QStringList();
    QTest::newRow("Tarvex, Yes") << true << uint(CMessageBoxButtons::Yes)
                                 << QStringList({ "9 1", "9 3", "6 1", "6 3" });
}

void TestChannelTabs::channelClears()
{
    QFETCH(bool, tarvex);
    QFETCH(uint, answer);
    QFETCH(QStringList, resets);
    ChannelList l;
    ProjectFixture &p = l.p;
    for (int channel : { 1, 3 })
        QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, channel), ProjectFixture::kTarvexSetup));
    l.select({ channelText(p.tovan, 1), channelText(p.tovan, 3) });
    QCOMPARE(l.buttons(), QStringLiteral("11"));
    l.journal.take();
    l.responder.answers = { CMessageBoxButtons::StandardButton(answer) };
    QTest::mouseClick(tarvex ? l.bar()->channelTVClearButton() : l.bar()->channelClearButton(), Qt::LeftButton);
    const QString text = tarvex ? QStringLiteral("You are about to clear all user adjustable settings and Tarvex data of "
                                                 "the selected channels.\n\nDo you want to proceed?")
                                : QStringLiteral("You are about to clear all user adjustable settings of the selected "
                                                 "channels.\n\nDo you want to proceed?");
    QCOMPARE(l.responder.texts(), QStringList({ QStringLiteral("Clear channel|%1|0x14000|4").arg(text) }));
    QStringList expected;
    for (const QString &reset : resets)
        expected << QStringLiteral("objectReset %1 %2").arg(p.tovan).arg(reset);
    QCOMPARE(l.journal.with(QStringLiteral("objectReset")), expected);
}

void TestChannelTabs::channelExternalSelection()
{
    ChannelList l;
    ProjectFixture &p = l.p;
    const QString a = channelText(p.tovan, 1), b = channelText(p.tovan, 3), c = channelText(p.pessa, 1);
    QSignalSpy emitted(l.tab.get(), &CChannelsTab::selectionChanged);
    // Not in use, or another table: nothing.
    l.tab->onExternalSelectionChanged({ a }, TID_ChannelSelection);
    l.pump.setInUse(true);
    for (TableId table : { TID_AmplifiersInProject, TID_UnassignedAmplifiers, TID_ConnectedAmplifiers, TID_Channels })
        l.tab->onExternalSelectionChanged({ a }, table);
    QVERIFY(l.selected().isEmpty());
    QCOMPARE(emitted.count(), 0);
    // A change: one emission with the ids as received; the same ids again: none.
    const QVariantList ab{ a, b, QStringLiteral("999/1") };
    l.tab->onExternalSelectionChanged(ab, TID_ChannelSelection);
    QCOMPARE(emitted.count(), 1);
    QCOMPARE(emitted.at(0).at(0).toList(), ab);
    QCOMPARE(emitted.at(0).at(1).value<TableId>(), TID_Channels);
    QStringList shown = l.selected();
    shown.sort();
    QCOMPARE(shown, QStringList({ a, b }));
    l.tab->onExternalSelectionChanged({ b, a }, TID_ChannelSelection);
    QCOMPARE(emitted.count(), 1);
    // Replacing a by c: a deselected, c selected, one emission.
    l.tab->onExternalSelectionChanged({ b, c }, TID_ChannelSelection);
    QCOMPARE(emitted.count(), 2);
    shown = l.selected();
    shown.sort();
    QCOMPARE(shown, QStringList({ b, c }));
    // The user's own selection reports with table 17 after every change.
    l.select({ a });
    QVERIFY(emitted.count() >= 3);
    QCOMPARE(emitted.last().at(0).toList(), QVariantList({ a }));
    QCOMPARE(emitted.last().at(1).value<TableId>(), TID_Channels);
}

void TestChannelTabs::propertiesGathering()
{
    PropertiesTab t;
    ProjectFixture &p = t.p;
    const QString tovan1 = channelText(p.tovan, 1), tovan3 = channelText(p.tovan, 3), pessa1 = channelText(p.pessa, 1);
    // Construction outside a channel selection: the cleared page, its one entry at 65535.
    QCOMPARE(t.entries(), QStringList({ "No loudspeaker available." }));
    auto *list = dynamic_cast<quorvel::Gui::Graphics::Items::CGraphicsComboBox *>(t.speaker());
    QVERIFY(list);
    QCOMPARE(list->comboBox()->itemData(0).toInt(), 65535);
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), 0);
    QVERIFY(!t.enabled(t.name()) && !t.enabled(t.speaker()));

    // One channel: its name and setup, its device's setups in their order, no marks.
    t.setName(tovan1, QStringLiteral("Left"));
    t.setName(tovan3, QStringLiteral("Right"));
    t.setName(pessa1, QStringLiteral("Left"));
    t.setChannelFlag(tovan1, DataModel::DCF_CustomChannelNameSupported, true);
    t.setChannelFlag(tovan3, DataModel::DCF_CustomChannelNameSupported, true);
    t.setChannelFlag(pessa1, DataModel::DCF_CustomChannelNameSupported, false);
    const QList<quint16> tovanSetups = supportedSetups(p, tovan1);
    QVERIFY(tovanSetups.size() >= 2);
    const quint16 setupA = tovanSetups.at(1);
    QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, 1), setupA));
    t.select({ tovan1 });
    QStringList names;
    for (quint16 id : tovanSetups)
        names << t.setupName(id);
    QCOMPARE(t.entries(), names);
    QCOMPARE(t.name()->remoteValue(QVariant()).toString(), QStringLiteral("Left"));
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), int(setupA));
    QVERIFY(t.enabled(t.name()) && t.enabled(t.speaker()));
    QVERIFY(!t.differs(t.name()) && !t.differs(t.speaker()));

    // Two channels with different names and setups: both marked; the setups both offer, in
    // the first channel's order.
    QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, 3), ProjectFixture::kTarvexSetup));
    t.select({ tovan1, tovan3 });
    QVERIFY(t.differs(t.name()) && t.differs(t.speaker()));
    QCOMPARE(t.name()->remoteValue(QVariant()).toString(), QStringLiteral("Left"));
    QList<quint16> common = tovanSetups;
    quorvel::CoreLib::intersect(common, supportedSetups(p, tovan3));
    names.clear();
    for (quint16 id : common)
        names << t.setupName(id);
    QCOMPARE(t.entries(), names);
    // A Pessa first: its name shown (a channel without custom names is named after its
    // amplifier), so marked; it lacks custom names, so the name is not editable for the
    // whole selection; the list offers what both have, in the Pessa's order.
    CDeviceChannelRecord pessaRecord(CDeviceChannelRecord::M_ChannelName);
    pessaRecord.setUniqueId(QVariant(pessa1));
    QVERIFY(p.controller().getRecord(&pessaRecord));
    t.select({ pessa1, tovan1 });
    QCOMPARE(t.name()->remoteValue(QVariant()).toString(), pessaRecord.channelName());
    QCOMPARE(t.differs(t.name()), pessaRecord.channelName() != QLatin1String("Left"));
    QVERIFY(!t.enabled(t.name()));
    // Two channels with one name: no mark.
    t.setName(tovan3, QStringLiteral("Left"));
    t.select({ tovan1, tovan3 });
    QVERIFY(!t.differs(t.name()));
    common = supportedSetups(p, pessa1);
    quorvel::CoreLib::intersect(common, tovanSetups);
    names.clear();
    for (quint16 id : common)
        names << t.setupName(id);
    if (common.isEmpty())
        names << QStringLiteral("No loudspeaker available");
    QCOMPARE(t.entries(), names);

    // No common setup: the single disabled entry at value 0.
    QList<quint16> none;
    QString without;
    for (quint16 device : { p.holma, p.pessa }) {
        const QString other = channelText(device, 1);
        none = tovanSetups;
        quorvel::CoreLib::intersect(none, supportedSetups(p, other));
        if (none.isEmpty()) {
            without = other;
            break;
        }
    }
    QVERIFY2(!without.isEmpty(), "a fixture device without a setup in common with the Tovan");
    t.select({ tovan1, without });
    QCOMPARE(t.entries(), QStringList({ "No loudspeaker available" }));
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), 0);
    QVERIFY(!t.enabled(t.speaker()));

    // Another table, or nothing selected: cleared.
    t.select({ tovan1 }, TID_AmplifiersInProject);
    QCOMPARE(t.entries(), QStringList({ "No loudspeaker available." }));
    QCOMPARE(t.tab->sourceTableId(), TID_None);
    t.select({});
    QVERIFY(!t.enabled(t.name()));
}

void TestChannelTabs::propertiesWrites()
{
    PropertiesTab t;
    ProjectFixture &p = t.p;
    const QString tovan1 = channelText(p.tovan, 1), tovan3 = channelText(p.tovan, 3);
    t.select({ tovan1, tovan3 });
    auto writes = [&] { return t.calls(QStringLiteral("setDeviceProperty")); };
    auto written = [&](const QString &name, const QString &value) {
        QStringList expected;
        for (int channel : { 1, 3 })
            expected << QStringLiteral("setDeviceProperty(%1,%2)").arg(CDevicePropertyKey(t.localId(p.tovan), channel, name).toString(), value);
        return expected;
    };
    // The name goes to both channels, no question.
    t.clearCalls();
    t.tryAction(CChannelPropertiesPage::F_ChannelName, QStringLiteral("Stage"));
    QCOMPARE(writes(), written(QStringLiteral("Config_ChannelName"), QStringLiteral("Stage")));
    QVERIFY(t.responder.questions.isEmpty());

    // Offline a setup change is written without a question.
    t.clearCalls();
    t.tryAction(CChannelPropertiesPage::F_Speaker, int(ProjectFixture::kTwoWaySetup));
    QVERIFY(t.responder.questions.isEmpty());
    QCOMPARE(writes(), written(QStringLiteral("Config_SpeakerId"), QString::number(ProjectFixture::kTwoWaySetup)));

    // Online: Cancel writes nothing, refuses the change and shows the stored setup again.
    const QList<quint16> offered = supportedSetups(p, tovan1);
    QVERIFY(offered.size() >= 2 && offered.contains(ProjectFixture::kTarvexSetup));
    const quint16 stored = offered.first() == ProjectFixture::kTarvexSetup ? offered.at(1) : offered.first();
    for (int channel : { 1, 3 })
        QVERIFY(p.setSpeakerSetup(CDeviceChannelKey(p.tovan, channel), stored));
    setModes(AOM_Edit, AOOM_Online);
    t.areaTable = TID_Channels; // the rebuild reads the device area's selection
    t.areaSelection = QStringList{ tovan1, tovan3 };
    t.select({ tovan1, tovan3 });
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), int(stored));
    t.clearCalls();
    t.responder.answers = { CMessageBoxButtons::Cancel };
    t.speaker()->setRemoteValue(int(ProjectFixture::kTarvexSetup), QVariant(), true);
    int result = -1;
    t.tryAction(CChannelPropertiesPage::F_Speaker, int(ProjectFixture::kTarvexSetup), &result);
    const QString question = QStringLiteral("Change loudspeaker setup|You are about to change the active loudspeaker "
                                            "setup while %1 is online. This might harm the connected loudspeakers."
                                            "\n\nDo you want to proceed?|0x400400|3")
                                 .arg(QCoreApplication::applicationName());
    QCOMPARE(t.responder.texts(), QStringList({ question }));
    QVERIFY(writes().isEmpty());
    QCOMPARE(result, int(quorvel::Gui::CRemoteActionData::ResultRefused));
    QCOMPARE(t.speaker()->remoteValue(QVariant()).toInt(), int(stored));
    // Ok writes to every selected channel; a key that is not a control changes nothing.
    t.responder.answers = { CMessageBoxButtons::Ok };
    t.tryAction(CChannelPropertiesPage::F_Speaker, int(ProjectFixture::kTarvexSetup), &result);
    QCOMPARE(result, 0);
    QCOMPARE(writes(), written(QStringLiteral("Config_SpeakerId"), QString::number(ProjectFixture::kTarvexSetup)));
    t.clearCalls();
    t.tryAction(7, 1);
    quorvel::Gui::CRemoteActionData odd;
    odd.functionKey = QStringLiteral("x");
    emit t.page->tryAction(odd);
    QVERIFY(writes().isEmpty());
}

void TestChannelTabs::propertiesModesAndRebuilds()
{
    PropertiesTab t;
    ProjectFixture &p = t.p;
    const QString tovan1 = channelText(p.tovan, 1), tovan3 = channelText(p.tovan, 3);
    t.areaTable = TID_Channels;
    t.areaSelection = QStringList{ tovan1 };
    // Outside Configuration the page is cleared; back in it refills from the device area.
    for (ApplicationOperationMode mode : { AOM_Rehearse, AOM_Show, AOM_ShowNLock, AOM_MonitoringOff }) {
        setModes(AOM_Edit, AOOM_Online);
        t.tab->onAppOpModeChanged(AOM_Edit, AOM_Edit);
        QCOMPARE(t.tab->selection(), QVariantList({ tovan1 }));
        setModes(mode, AOOM_Online);
        t.tab->onAppOpModeChanged(AOM_Edit, mode);
        QCOMPARE(t.entries(), QStringList({ "No loudspeaker available." }));
        QVERIFY(!t.enabled(t.name()) && !t.enabled(t.speaker()));
    }
    setModes(AOM_Edit, AOOM_Online);
    t.tab->onExternalCurrentTabChanged(TID_Channels);
    QCOMPARE(t.tab->selection(), QVariantList({ tovan1 }));
    QVERIFY(t.enabled(t.speaker()));

    // Rebuilds: only a selected channel's change in the mask, or a device's initialized flag.
    // Each rebuild reads the device area; its selection is changed to see it.
    struct Row
    {
        const char *name;
        DataType type;
        QVariant id;
        quint64 changes;
        bool rebuilt;
    };
    const Row rows[] = {
        { "selected channel name", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_ChannelName, true },
        { "selected channel setup", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_SpeakerSetup, true },
        { "selected channel output mode", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_OutputMode, true },
        { "selected channel flags", DT_DeviceChannel, tovan1, CDeviceChannelRecord::M_Flags, false },
        { "other channel name", DT_DeviceChannel, tovan3, CDeviceChannelRecord::M_ChannelName, false },
        { "device initialized", DT_Device, p.tovan, quint64(1) << 53, true },
        { "device status", DT_Device, p.tovan, CDeviceRecord::M_Status, false },
    };
    for (const Row &row : rows) {
        t.select({ tovan1 });
        t.areaSelection = QStringList{ tovan3 };
        t.tab->onDataChanged(row.type, row.id, row.changes, QVariant());
        const QVariantList expected = row.rebuilt ? QVariantList({ tovan3 }) : QVariantList({ tovan1 });
        QVERIFY2(t.tab->selection() == expected, row.name);
    }
}

void TestChannelTabs::detailsTabIds()
{
    using namespace Tabs::DevicesTabs;
    const std::vector<std::pair<std::function<CTabWidgetDetailsPage *()>, int>> tabs = {
        { [] { return new CChannelGeneralTab; }, 8 },     { [] { return new CChannelEqTab; }, 9 },
        { [] { return new CChannelLevelsTab; }, 10 },     { [] { return new CChannelFreqGenTab; }, 11 },
        { [] { return new CChannelLmTab; }, 12 },         { [] { return new CChannelStavikTab; }, 13 },
        { [] { return new CChannelDiagnosticsTab; }, 14 }, { [] { return new CDeviceGeneralTab; }, 18 },
        { [] { return new CDeviceInputMonTab; }, 19 },    { [] { return new CDeviceInputGainTab; }, 20 },
        { [] { return new CDeviceOperatingModeTab; }, 21 }, { [] { return new CDeviceInfoTab; }, 22 },
        { [] { return new CDeviceDiagnosticTab; }, 23 },  { [] { return new CDeviceMCLTab; }, 24 },
        { [] { return new CDeviceGPIOTab; }, 25 },        { [] { return new CDeviceAutoStandbyTab; }, 26 },
        { [] { return new CDeviceNarviTab; }, 27 },
    };
    GuiFixture f;
    for (const auto &[make, id] : tabs) {
        std::unique_ptr<CTabWidgetDetailsPage> tab(make());
        QCOMPARE(int(tab->currentTableId()), id);
        QCOMPARE(tab->tableIds(), QList<TableId>({ TableId(id) }));
        QList<QVariant> items{ QStringLiteral("kept") };
        tab->selectedItems(items, TableId(id));
        tab->clearSelection(TableId(id));
        QCOMPARE(items, QList<QVariant>({ QStringLiteral("kept") }));
    }
}

void TestChannelTabs::detailsTabPages()
{
    using namespace Tabs::DevicesTabs;
    Project pr;
    ProjectFixture &p = pr.p;
    TestMonitoringLedger monitoring(p.gui().base()); // the pages' monitoring, given back with them
    std::vector<std::unique_ptr<CTabWidgetDetailsPage>> tabs;
    tabs.emplace_back(new CChannelGeneralTab);
    tabs.emplace_back(new CChannelLmTab);
    tabs.emplace_back(new CDeviceGeneralTab);
    tabs.emplace_back(new CDeviceGPIOTab);
    tabs.emplace_back(new CDeviceInfoTab);
    tabs.emplace_back(new CDeviceNarviTab);
    auto shown = [&] {
        QStringList classes;
        for (const auto &tab : tabs) {
            const QWidget *page = tab->page();
            QString name = page ? QString::fromLatin1(page->metaObject()->className()) : QStringLiteral("-");
            name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
            classes << (name == QLatin1String("CDetailsPageSelectionNotice") ? QStringLiteral("notice")
                        : name == QLatin1String("-")                         ? name
                                                                             : QStringLiteral("page"));
        }
        return classes.join(' ');
    };
    auto select = [&](const QStringList &ids, TableId table) {
        QList<QVariant> items;
        for (const QString &id : ids)
            items << QVariant(id);
        for (const auto &tab : tabs)
            tab->onExternalSelectionChanged(items, table);
    };
    DataModel::CProjectSettingsRecord settings;
    settings.setDetailView(DataModel::CProjectSettingsRecord::DetailViews(0x3F));
    p.controller().setRecord(settings.uniqueId(), &settings);
    const QString amp = QString::number(p.tovan), channel = channelText(p.tovan, 1);

    // Offline every tab shows the notice, whatever is selected.
    setModes(AOM_Edit, AOOM_Offline);
    select({ channel }, TID_Channels);
    QCOMPARE(shown(), QStringLiteral("notice notice notice notice notice notice"));
    select({ amp }, TID_AmplifiersInProject);
    QCOMPARE(shown(), QStringLiteral("notice notice notice notice notice notice"));
    // Online: a channel gives pages on the channel tabs only, an amplifier on the device tabs
    // only, two items the notice everywhere.
    setModes(AOM_Edit, AOOM_Online);
    select({ channel }, TID_Channels);
    QCOMPARE(shown(), QStringLiteral("page page - - - -"));
    select({ amp }, TID_AmplifiersInProject);
    QCOMPARE(shown(), QStringLiteral("- - page page page page"));
    select({ amp, QString::number(p.pessa) }, TID_AmplifiersInProject);
    QCOMPARE(shown(), QStringLiteral("notice notice notice notice notice notice"));

    // A detail-view change rebuilds only the optional tabs (LM, GPIOs, NV here), from the
    // device area's selection (a channel now): the others keep what they show.
    select({ amp }, TID_AmplifiersInProject);
    for (const auto &tab : tabs) {
        if (tab->page())
            tab->page()->setObjectName(QStringLiteral("before"));
    }
    const QScopedValueRollback<DeviceAreaSelection> restore(deviceAreaSelection());
    deviceAreaSelection() = [&](QList<QVariant> &items) {
        items << QVariant(channel);
        return TID_Channels;
    };
    for (const auto &tab : tabs)
        tab->onDataChanged(DT_ProjectSettings, settings.uniqueId(), DataModel::CProjectSettingsRecord::M_DetailView, QVariant());
    QStringList after;
    for (const auto &tab : tabs)
        after << (!tab->page() ? QStringLiteral("none") : tab->page()->objectName() == QLatin1String("before") ? QStringLiteral("kept") : QStringLiteral("new"));
    QCOMPARE(after.join(' '), QStringLiteral("none new kept none kept none"));
    tabs.clear();
    QVERIFY(monitoring.verifyBalanced());
    setModes(AOM_Undefined, AOOM_Offline);
}

void TestChannelTabs::screenshots_data()
{
    quorvel::Gui::Test::addScreenshotRows({ "channels" });
}

// The channel list of the working project with both buttons, online in Configuration, its
// first row selected.
void TestChannelTabs::screenshots()
{
    QFETCH(int, mode);
    QFETCH(QString, widget);
    const TabScreenshot screenshot(mode);
    ChannelList l;
    QVERIFY(!l.rows().isEmpty());
    l.tab->resize(760, 240);
    l.tab->table()->selectRow(0);
    const QString fault = screenshot.check(l.tab.get(), QStringLiteral("channeltabs_") + widget);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

TESK_GUI_TEST_MAIN(TestChannelTabs)

#include "tst_channeltabs.moc"
