#pragma once
// The device manager's channel tabs suite: the working project of the shipping driver, the
// channel list and properties tab rigs, and the test class, whose cases live in
// tst_channeltabs.cpp (the channel list's rows, status, buttons, clears and selection, the
// channel properties tab, the details-page tabs) and channeltabs_monitoring.cpp (the channel
// list's monitoring: balanced over every transition, taken and given back in passes).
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

namespace ChannelTabsTest {

inline std::unique_ptr<quorvel::RemLib::RemoteDriver::CRemoteDriver> channelTabsDriver;

inline quorvel::RemLib::RemoteDriver::CRemoteDriver *shippingDriver()
{
    if (!channelTabsDriver && QFile::exists(QStringLiteral(SHIPPING_DB)))
        channelTabsDriver = std::make_unique<quorvel::RemLib::RemoteDriver::CRemoteDriver>();
    return channelTabsDriver.get();
}

inline QString channelText(quint16 device, int channel)
{
    return CDeviceChannelKey(device, channel).toString();
}

inline void setModes(ApplicationOperationMode op, ApplicationOnlineOperationMode online)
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
    explicit ChannelList(CChannelsTab::RowsPolicy rows = CChannelsTab::RP_AtOnce)
        : monitoring(p.gui().base())
        , journal(p.gui())
    {
        setModes(AOM_Edit, AOOM_Online);
        tab = std::make_unique<CChannelsTab>(nullptr, rows);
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
inline QList<quint16> supportedSetups(const ProjectFixture &p, const QString &id)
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

} // namespace ChannelTabsTest

using namespace ChannelTabsTest;

class TestChannelTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY2(shippingDriver(), SHIPPING_DB); }
    void cleanupTestCase() { channelTabsDriver.reset(); }

    // The channel list.
    void channelRows();
    void channelRowsWhenNeeded_data();
    void channelRowsWhenNeeded();
    void channelRemovalsUnderProgressGoByRuns();
    void channelAdditionsUnderProgressGoTogether();
    void channelAdditionsInOrderKeepTheLayout();
    void channelRepaintsGathered();
    void channelMonitoringBalances();
    void channelMonitoringOfAnOpenTakenPerDevice();
    void channelMonitoringOfABatchTakenPerDevice();
    void channelMonitoringOfManyDevicesTakenInOnePass();
    void aRigsChannelTakesUnderProgressGoInParts();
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
