// The details area: the tab sets, the optional pages and the notices to the contents.
#include "Gui/Views/DeviceManagerView/CDetailsArea.h"

#include "Gui/Views/Tabs/CDevicePropertiesDisabledTab.h"
#include "Gui/Views/Tabs/CDevicePropertiesTab.h"
#include "Gui/Views/Tabs/CChannelPropertiesTab.h"
#include "Gui/Views/Tabs/DetailsPageTabs.h"
#include "Gui/Views/Tabs/CInterfacesPropertiesTab.h"
#include "Gui/Views/DeviceManagerView/CDeviceManagerView.h"

#include "Controller/CController.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/projectSettings.h"

#include <QCoreApplication>
#include <QMetaMethod>

namespace P7742::GUI::Views {

namespace {

using Tabs::DevicesTabs::CDevicePropertiesDisabledTab;
using Tabs::DevicesTabs::CDevicePropertiesTab;
using Tabs::ChannelsTabs::CChannelGeneralTab;
using Tabs::ChannelsTabs::CChannelPropertiesTab;
using Tabs::ChannelsTabs::CChannelEqTab;
using Tabs::ChannelsTabs::CChannelLevelsTab;
using Tabs::ChannelsTabs::CChannelFreqGenTab;
using Tabs::ChannelsTabs::CChannelLmTab;
using Tabs::ChannelsTabs::CChannelStavikTab;
using Tabs::ChannelsTabs::CChannelDiagnosticsTab;
using Tabs::DevicesTabs::CDeviceGeneralTab;
using Tabs::DevicesTabs::CDeviceInputMonTab;
using Tabs::DevicesTabs::CDeviceInputGainTab;
using Tabs::DevicesTabs::CDeviceOperatingModeTab;
using Tabs::DevicesTabs::CDeviceInfoTab;
using Tabs::DevicesTabs::CDeviceDiagnosticTab;
using Tabs::DevicesTabs::CDeviceMCLTab;
using Tabs::DevicesTabs::CDeviceGPIOTab;
using Tabs::DevicesTabs::CDeviceAutoStandbyTab;
using Tabs::DevicesTabs::CDeviceNarviTab;

using Tabs::InterfacesTabs::CInterfacesPropertiesTab;
using DetailsTabCreator = ATabWidgetExternalSelection *(*)(QWidget *parent);

template<class Tab> ATabWidgetExternalSelection *makeDetailsAreaTab(QWidget *parent)
{
    return new Tab(parent);
}

struct DetailsAreaTabRow
{
    TableId table;
    DetailsTabCreator create;
    const char *caption;
    int detailViewBit; // -1: not optional
};

const DetailsAreaTabRow kDetailsAreaTabs[] = {
    { TID_ChannelGeneral, &makeDetailsAreaTab<CChannelGeneralTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "General"), -1 },
    { TID_ChannelEq, &makeDetailsAreaTab<CChannelEqTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "EQ"), -1 },
    { TID_ChannelLevels, &makeDetailsAreaTab<CChannelLevelsTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Levels"), -1 },
    { TID_ChannelFrequencyGenerator, &makeDetailsAreaTab<CChannelFreqGenTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Freq. gen."), -1 },
    { TID_ChannelLoadMonitoring, &makeDetailsAreaTab<CChannelLmTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "LM"), 0 },
    { TID_ChannelStavik, &makeDetailsAreaTab<CChannelStavikTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Stavik"), -1 },
    { TID_ChannelDiagnostics, &makeDetailsAreaTab<CChannelDiagnosticsTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Diagnostics"), -1 },
    { TID_ChannelProperties, &makeDetailsAreaTab<CChannelPropertiesTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Properties"), -1 },
    { TID_DeviceGeneral, &makeDetailsAreaTab<CDeviceGeneralTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "General"), -1 },
    { TID_InputMonitoring, &makeDetailsAreaTab<CDeviceInputMonTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Input monitoring"), 1 },
    { TID_InputGain, &makeDetailsAreaTab<CDeviceInputGainTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Input gain"), -1 },
    { TID_FallbackOverride, &makeDetailsAreaTab<CDeviceOperatingModeTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Fallback / Override"), 3 },
    { TID_DeviceInfo, &makeDetailsAreaTab<CDeviceInfoTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Info"), -1 },
    { TID_DeviceDiagnostics, &makeDetailsAreaTab<CDeviceDiagnosticTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Diagnostics"), -1 },
    { TID_MainsCurrentLimiter, &makeDetailsAreaTab<CDeviceMCLTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "MCL"), -1 },
    { TID_Gpio, &makeDetailsAreaTab<CDeviceGPIOTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "GPIOs"), 2 },
    { TID_AutoStandby, &makeDetailsAreaTab<CDeviceAutoStandbyTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "AutoStandby"), 4 },
    { TID_Narvi, &makeDetailsAreaTab<CDeviceNarviTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "NV"), 5 },
    { TID_DeviceProperties, &makeDetailsAreaTab<CDevicePropertiesTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Properties"), -1 },
    { TID_DevicePropertiesDisabled, &makeDetailsAreaTab<CDevicePropertiesDisabledTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Properties"), -1 },
    { TID_InterfaceProperties, &makeDetailsAreaTab<CInterfacesPropertiesTab>, QT_TRANSLATE_NOOP("P7742::GUI::Views::CDetailsArea", "Properties"), -1 },
};

const DetailsAreaTabRow *detailsAreaRow(TableId table)
{
    for (const DetailsAreaTabRow &row : kDetailsAreaTabs) {
        if (row.table == table)
            return &row;
    }
    return nullptr;
}

// The amplifier and channel pages in their fixed order.
const QList<TableId> kDetailsAreaDevicePages = { TID_DeviceGeneral, TID_InputMonitoring, TID_InputGain,
                                                 TID_FallbackOverride, TID_DeviceInfo, TID_DeviceDiagnostics,
                                                 TID_MainsCurrentLimiter, TID_Gpio, TID_AutoStandby, TID_Narvi };
const QList<TableId> kDetailsAreaChannelPages = { TID_ChannelGeneral, TID_ChannelEq, TID_ChannelLevels,
                                                  TID_ChannelFrequencyGenerator, TID_ChannelLoadMonitoring,
                                                  TID_ChannelStavik, TID_ChannelDiagnostics };

bool isAmplifierTable(TableId table)
{
    return table == TID_AmplifiersInProject || table == TID_UnassignedAmplifiers;
}

} // namespace

CDetailsArea::CDetailsArea(QWidget *parent)
    : CTabArea(parent)
{
}

CDetailsArea::~CDetailsArea()
{
    deleteAndRemoveTabWidgets({});
}

TableId CDetailsArea::deviceAreaTable()
{
    QList<QVariant> ignored;
    return deviceAreaSelection()(ignored);
}

bool CDetailsArea::readDetailViews(int &flags)
{
    flags = 0;
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    Controller::AController *controller = gui ? gui->controller() : nullptr;
    DataModel::CProjectSettingsRecord settings(DataModel::CProjectSettingsRecord::M_DetailView);
    settings.setUniqueId(settings.uniqueId());
    if (controller == nullptr || !controller->getRecord(&settings))
        return false;
    flags = int(settings.detailView());
    return true;
}

template<class Function> void CDetailsArea::forEachTab(Function f)
{
    // A copy (shared, not built): a content may change the set while it is told.
    const QList<ATabWidgetExternalSelection *> contents = m_tabList;
    for (ATabWidgetExternalSelection *content : contents)
        f(content);
}

void CDetailsArea::deleteAndRemoveTabWidgets(const QList<TableId> &keep)
{
    QList<ATabWidgetExternalSelection *> removed;
    for (auto it = m_tabs.begin(); it != m_tabs.end();) {
        if (keep.contains(it.key())) {
            ++it;
            continue;
        }
        ATabWidgetExternalSelection *content = it.value();
        it = m_tabs.erase(it);
        tabsChanged();
        if (removed.contains(content))
            continue;
        removed << content;
        const int index = indexOf(content);
        if (index >= 0)
            removeTab(index);
    }
    qDeleteAll(removed);
}

ATabWidgetExternalSelection *CDetailsArea::createTab(TableId table)
{
    const DetailsAreaTabRow *row = detailsAreaRow(table);
    if (row == nullptr)
        return nullptr;
    ATabWidgetExternalSelection *content = row->create(this);
    if (auto *properties = qobject_cast<CDevicePropertiesTab *>(content)) {
        connect(properties, &CDevicePropertiesTab::deviceData, this, &CDetailsArea::deviceData, Qt::DirectConnection);
        connect(properties, &CDevicePropertiesTab::deviceModelEditable, this, &CDetailsArea::deviceModelEditable,
                Qt::DirectConnection);
        connect(properties, &CDevicePropertiesTab::setDeviceData, this, &CDetailsArea::setDeviceData,
                Qt::QueuedConnection);
    }
    const QMetaObject *meta = content->metaObject();
    if (meta->indexOfSignal("tryAction(quorvel::Gui::CRemoteActionData&)") >= 0)
        connect(content, SIGNAL(tryAction(quorvel::Gui::CRemoteActionData&)), this,
                SIGNAL(tryAction(quorvel::Gui::CRemoteActionData&)));
    if (meta->indexOfSignal("action(quorvel::Gui::CRemoteActionData&)") >= 0)
        connect(content, SIGNAL(action(quorvel::Gui::CRemoteActionData&)), this,
                SIGNAL(action(quorvel::Gui::CRemoteActionData&)));
    for (TableId id : content->tableIds())
        m_tabs.insert(id, content);
    tabsChanged();
    return content;
}

void CDetailsArea::appendTab(TableId table, const QString &caption)
{
    if (ATabWidgetExternalSelection *content = createTab(table))
        addTab(content, caption);
}

void CDetailsArea::keepAndAppend(const QList<TableId> &pages)
{
    deleteAndRemoveTabWidgets(pages);
    for (TableId table : pages) {
        if (!m_tabs.contains(table))
            appendTab(table, QCoreApplication::translate("P7742::GUI::Views::CDetailsArea", detailsAreaRow(table)->caption));
    }
}

void CDetailsArea::createDevicesTabs()
{
    if (appOpMode == AOM_Edit) {
        keepAndAppend({ m_deviceListEditingEnabled ? TID_DeviceProperties : TID_DevicePropertiesDisabled });
        return;
    }
    int flags = 0;
    readDetailViews(flags);
    QList<TableId> pages;
    for (TableId table : kDetailsAreaDevicePages) {
        const int bit = detailsAreaRow(table)->detailViewBit;
        if (bit < 0 || (flags & (1 << bit)))
            pages << table;
    }
    keepAndAppend(pages);
}

void CDetailsArea::createChannelsTabs()
{
    if (appOpMode == AOM_Edit) {
        keepAndAppend({ TID_ChannelProperties });
        return;
    }
    int flags = 0;
    readDetailViews(flags);
    QList<TableId> pages;
    for (TableId table : kDetailsAreaChannelPages) {
        const int bit = detailsAreaRow(table)->detailViewBit;
        if (bit < 0 || (flags & (1 << bit)))
            pages << table;
    }
    keepAndAppend(pages);
}

void CDetailsArea::createInterfacesTabs()
{
    deleteAndRemoveTabWidgets({});
    appendTab(TID_InterfaceProperties, QCoreApplication::translate("P7742::GUI::Views::CDetailsArea", "Properties"));
}

void CDetailsArea::createOptionalTabs()
{
    int flags = 0;
    if (!readDetailViews(flags))
        return;
    const TableId shown = deviceAreaTable();
    QList<TableId> optional;
    if (isAmplifierTable(shown))
        optional = { TID_InputMonitoring, TID_Gpio, TID_FallbackOverride, TID_AutoStandby, TID_Narvi };
    else if (shown == TID_Channels)
        optional = { TID_ChannelLoadMonitoring };
    for (TableId table : optional)
        addOrRemoveOptionalTab(flags & (1 << detailsAreaRow(table)->detailViewBit), table);
}

void CDetailsArea::addOrRemoveOptionalTab(bool add, TableId table)
{
    ATabWidgetExternalSelection *present = m_tabs.value(table);
    if (add && present == nullptr) {
        ATabWidgetExternalSelection *next = m_tabs.value(TableId(int(table) + 1));
        const int position = next ? indexOf(next) : count();
        ATabWidgetExternalSelection *content = createTab(table);
        insertTab(position < 0 ? count() : position, content,
                  QCoreApplication::translate("P7742::P7742Text", detailsAreaRow(table)->caption));
    } else if (!add && present) {
        m_tabs.remove(table);
        tabsChanged();
        const int index = indexOf(present);
        if (index >= 0)
            removeTab(index);
        delete present;
    }
}

void CDetailsArea::rebuildFor(TableId table)
{
    if (isAmplifierTable(table))
        createDevicesTabs();
    else if (table == TID_Channels)
        createChannelsTabs();
    else if (table == TID_Interfaces)
        createInterfacesTabs();
}

void CDetailsArea::onExternalCurrentTabChanged(TableId table)
{
    rebuildFor(table);
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onExternalCurrentTabChanged(table); });
}

void CDetailsArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onExternalSelectionChanged(items, table); });
}

void CDetailsArea::setDeviceListEditingEnabled(bool enabled)
{
    if (enabled == m_deviceListEditingEnabled)
        return;
    m_deviceListEditingEnabled = enabled;
    rebuildFor(deviceAreaTable());
}

void CDetailsArea::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    if (oldMode != newMode) {
        const TableId shown = deviceAreaTable();
        if (isAmplifierTable(shown))
            createDevicesTabs();
        else if (shown == TID_Channels)
            createChannelsTabs();
    }
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onAppOpModeChanged(oldMode, newMode); });
}

void CDetailsArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onAppOnlineModeChanged(oldMode, newMode); });
}

void CDetailsArea::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onDataAboutToBeRemoved(type, id, extra); });
}

void CDetailsArea::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onDataAdded(type, id, extra); });
}

void CDetailsArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    if (type == DT_ProjectSettings && (changedMembers & DataModel::CProjectSettingsRecord::M_DetailView)
        && id.toLongLong() != 0 && appOpMode != AOM_Edit)
        createOptionalTabs();
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onDataChanged(type, id, changedMembers, extra); });
}

void CDetailsArea::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    forEachTab([&](ATabWidgetExternalSelection *content) { content->onDataRemoved(type, id, extra); });
}

} // namespace P7742::GUI::Views
