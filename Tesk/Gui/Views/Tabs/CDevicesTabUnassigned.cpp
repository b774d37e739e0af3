// The detected amplifiers outside the project: bar, rule, button states and actions.
#include "CDevicesTabUnassigned.h"

#include "CDevicesTabBarUnassigned.h"

#include "Controller/CApplication.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

CDevicesTabUnassigned::CDevicesTabUnassigned(QWidget *parent, DeviceTable::CDevicesTableModelTempEdit *editModel)
    : CDevicesTabBase(parent)
    , m_editModel(editModel)
{
    followEditBatches(editModel);
    createTabBar();
    createTable();
    setDefaultColumnSize();
    setCurrentView(table());
}

CDevicesTabBarUnassigned *CDevicesTabUnassigned::bar() const
{
    return qobject_cast<CDevicesTabBarUnassigned *>(tabBar());
}

void CDevicesTabUnassigned::createTabBar()
{
    auto *bar = new CDevicesTabBarUnassigned(this);
    setTabBar(bar);
    connect(bar, &CDevicesTabBarUnassigned::devicesAddClicked, this, &CDevicesTabUnassigned::onTabBarDevicesAddClicked);
    connect(bar, &CDevicesTabBarUnassigned::devicesResetClicked, this,
            &CDevicesTabUnassigned::onTabBarDevicesResetClicked);
    connect(bar, &ADevicesTabBarScan::devicesScanClicked, this, &CDevicesTabUnassigned::onTabBarDevicesScanClicked);
    connect(this, &CDevicesTabBase::detectedDevicesCountChanged, bar, &CDevicesTabBarUnassigned::setDetectedDevicesCount);
    followDeviceScans();
}

bool CDevicesTabUnassigned::createTable()
{
    if (table())
        return true;
    // Its own model also while editing: the edit model only decides which rows it holds.
    return buildTable(new DeviceTable::CDevicesTablePlainTextModel(TID_UnassignedAmplifiers, this));
}

QVector<int> CDevicesTabUnassigned::fillOrderArrays()
{
    return projectListColumnOrder();
}

void CDevicesTabUnassigned::setDefaultColumnSize()
{
    applyProjectListColumnSizes();
}

DeviceVerdict CDevicesTabUnassigned::filterDevice(const QString &id)
{
    return judge(TID_UnassignedAmplifiers, id, m_editModel);
}

QStringList CDevicesTabUnassigned::propertiesForMonitoring()
{
    return projectListMonitoredProperties();
}

void CDevicesTabUnassigned::updateButtonsState()
{
    CDevicesTabBarUnassigned *bar = this->bar();
    if (!bar)
        return;
    const SelectionFacts facts = selectionFacts();
    const bool modes = commandModes();
    bar->enableDevicesAdd(m_editing && modes && facts.selected > 0 && !facts.fileDevice && !facts.unsupported
                          && !facts.foundNotConnected);
    bar->enableDevicesReset(!m_editing && modes && online() && facts.selected > 0 && !facts.timeout
                            && !facts.foundNotConnected && !facts.fileDevice);
    bar->enableDevicesScan(online());
}

void CDevicesTabUnassigned::setDeviceListEditingEnabled(bool enabled)
{
    m_editing = enabled;
    updateButtonsState();
}

void CDevicesTabUnassigned::onTabBarDevicesAddClicked()
{
    if (!m_editModel)
        return;
    QList<QVariant> items;
    selectedItems(items, TID_UnassignedAmplifiers);
    m_editModel->addDeviceToProject(items);
}

void CDevicesTabUnassigned::onTabBarDevicesResetClicked()
{
    resetSelectedDevices(
        tr("You are about to restore the factory default settings of the selected amplifiers.\n\nDo you want to proceed?"));
}

void CDevicesTabUnassigned::onTabBarDevicesScanClicked()
{
    requestScan();
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
