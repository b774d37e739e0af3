// The service view's right area: tabs, relays and the enabling by the left area's table.
#include "Gui/Views/ServiceView/CServiceDetailsArea.h"

#include "Gui/Views/Tabs/AmplifierPresetTab/CAmplifierPresetTab.h"
#include "Gui/Views/Tabs/FirmwareTab/CFirmwareTab.h"
#include "Gui/Views/Tabs/PropertiesTab/CPropertiesTab.h"

#include <QItemSelection>

namespace P7742::GUI::Views {

namespace {

struct ServiceTabEnabling
{
    TableId properties; // the id by which the "Properties" tab is addressed
    bool propertiesOn;
    bool presetsOn;
    bool firmwareOn;
};

ServiceTabEnabling serviceTabEnabling(TableId deviceAreaTable)
{
    switch (deviceAreaTable) {
    case TID_ConnectedAmplifiers:
        return { TID_AmplifierPropertiesComparison, true, true, true };
    case TID_Interfaces:
        return { TID_InterfaceProperties, true, false, false };
    case TID_ServicePorts:
        return { TID_AmplifierPropertiesComparison, false, false, true };
    default:
        return { TID_AmplifierPropertiesComparison, false, false, false };
    }
}

} // namespace

CServiceDetailsArea::CServiceDetailsArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    m_propertiesTab = new Tabs::PropertiesTab::CPropertiesTab(this);
    m_presetTab = new Tabs::AmplifierPresetTab::CAmplifierPresetTab(this);
    m_firmwareTab = new Tabs::FirmwareTab::CFirmwareTab(this);
    addTab(m_propertiesTab, tr("Properties"));
    addTab(m_presetTab, tr("AmpPresets"));
    addTab(m_firmwareTab, tr("Firmware"));
    connectTabs();
}

CServiceDetailsArea::~CServiceDetailsArea()
{
    disconnectTabs();
}

void CServiceDetailsArea::connectTabs()
{
    connect(m_propertiesTab, &Tabs::PropertiesTab::CPropertiesTab::currentTableIdChanged, this, &CServiceDetailsArea::onCurrentTableIdChanged);
    connect(m_firmwareTab, &Tabs::FirmwareTab::CFirmwareTab::currentTableIdChanged, this, &CServiceDetailsArea::onCurrentTableIdChanged);
    connect(m_presetTab, &Tabs::AmplifierPresetTab::CAmplifierPresetTab::selectionChanged, this,
            &CServiceDetailsArea::onSelectionChanged);
}

void CServiceDetailsArea::disconnectTabs()
{
    disconnect(m_propertiesTab, nullptr, this, nullptr);
    disconnect(m_firmwareTab, nullptr, this, nullptr);
    disconnect(m_presetTab, nullptr, this, nullptr);
}

void CServiceDetailsArea::onCurrentTableIdChanged(TableId table)
{
    emit currentTableIdChanged(table);
}

void CServiceDetailsArea::onSelectionChanged(const QItemSelection &, const QItemSelection &)
{
    auto *content = qobject_cast<ATabWidgetContent *>(sender());
    if (content == nullptr)
        return;
    const TableId table = content->currentTableId();
    QList<QVariant> items;
    selectedItems(items, table);
    emit selectionChanged(items, table);
}

void CServiceDetailsArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    m_propertiesTab->onExternalSelectionChanged(items, table);
    m_presetTab->onExternalSelectionChanged(items, table);
    m_firmwareTab->onExternalSelectionChanged(items, table);
}

void CServiceDetailsArea::onExternalCurrentTabChanged(TableId table)
{
    m_propertiesTab->onExternalCurrentTabChanged(table);
    m_presetTab->onExternalCurrentTabChanged(table);
    m_firmwareTab->onExternalCurrentTabChanged(table);
    const ServiceTabEnabling enabling = serviceTabEnabling(table);
    setTableIdEnabled(enabling.properties, enabling.propertiesOn);
    setTableIdEnabled(TID_AmplifierPresets, enabling.presetsOn);
    setTableIdEnabled(TID_FirmwareFiles, enabling.firmwareOn);
}

} // namespace P7742::GUI::Views
