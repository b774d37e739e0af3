// The service view's amplifier list: bar, rule, button states, Reset, Scan and the service
// functions dialog.
#include "CDevicesTabConnected.h"

#include "CDevicesTabBarConnected.h"

#include "Controller/CApplication.h"
#include "Gui/ADialogOpener.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTableModel.h"

namespace P7742::GUI::Views::Tabs::DevicesTabs {

namespace DevicesTabConnectedParts {

constexpr ColumnSize kColumns[] = {
    { DeviceTable::ACOL_Model, 55, 40 },    { DeviceTable::ACOL_Name, 110, -1 },
    { DeviceTable::ACOL_Firmware, 80, 40 }, { DeviceTable::ACOL_Id, 35, 40 },
    { DeviceTable::ACOL_Status, 80, 40 },   { DeviceTable::ACOL_Interface, 80, -1 },
};
constexpr int kColumnCount = int(sizeof(kColumns) / sizeof(kColumns[0]));

} // namespace DevicesTabConnectedParts

CDevicesTabConnected::CDevicesTabConnected(QWidget *parent)
    : CDevicesTabBase(parent)
{
    createTabBar();
    createTable();
    setDefaultColumnSize();
    setCurrentView(table());
}

CDevicesTabBarConnected *CDevicesTabConnected::bar() const
{
    return qobject_cast<CDevicesTabBarConnected *>(tabBar());
}

void CDevicesTabConnected::createTabBar()
{
    auto *bar = new CDevicesTabBarConnected(this);
    setTabBar(bar);
    CGuiInterface *gui = CDevicesTabBase::gui();
    bar->setDevicesServiceVisible(gui && gui->getAccessServiceMode());
    connect(bar, &CDevicesTabBarConnected::devicesResetClicked, this, &CDevicesTabConnected::onTabBarDevicesResetClicked);
    connect(bar, &ADevicesTabBarScan::devicesScanClicked, this, &CDevicesTabConnected::onTabBarDevicesScanClicked);
    connect(bar, &CDevicesTabBarConnected::devicesServiceClicked, this,
            &CDevicesTabConnected::onTabBarDevicesServiceClicked);
    connect(this, &CDevicesTabBase::detectedDevicesCountChanged, bar, &CDevicesTabBarConnected::setDetectedDevicesCount);
    followDeviceScans();
    if (gui)
        connect(gui, &Controller::AGuiInterface::accessServiceMode, this,
                &CDevicesTabConnected::onServiceAccessModeChanged);
}

bool CDevicesTabConnected::createTable()
{
    if (table())
        return true;
    return buildTable(new DeviceTable::CDevicesTableModel(TID_ConnectedAmplifiers, this));
}

QVector<int> CDevicesTabConnected::fillOrderArrays()
{
    return columnOrder(DevicesTabConnectedParts::kColumns, DevicesTabConnectedParts::kColumnCount);
}

void CDevicesTabConnected::setDefaultColumnSize()
{
    applyColumnSizes(DevicesTabConnectedParts::kColumns, DevicesTabConnectedParts::kColumnCount);
}

DeviceVerdict CDevicesTabConnected::filterDevice(const QString &id)
{
    return judge(TID_ConnectedAmplifiers, id, nullptr);
}

QStringList CDevicesTabConnected::propertiesForMonitoring()
{
    return { QStringLiteral("Fixed_FirmwareVersion"), QStringLiteral("Settings_DeviceName") };
}

void CDevicesTabConnected::updateButtonsState()
{
    CDevicesTabBarConnected *bar = this->bar();
    if (!bar)
        return;
    const SelectionFacts facts = selectionFacts();
    const bool reset = facts.selected > 0 && online() && commandModes() && !facts.foundNotConnected
                       && !facts.inProject && !facts.timeout && !facts.fileDevice;
    bar->enableDevicesReset(reset);
    // Gated here only: the service-functions control checks the request itself.
    bar->enableDevicesService(reset && facts.selected == 1);
    bar->enableDevicesScan(online());
    if (facts.inProject) {
        const QString tooltip = tr("Reset to default settings not possible. The selected items include a device that "
                                   "is part of your project.");
        bar->setDevicesResetTooltip(&tooltip);
    } else {
        bar->setDevicesResetTooltip(nullptr);
    }
}

void CDevicesTabConnected::onServiceAccessModeChanged(bool mode)
{
    if (CDevicesTabBarConnected *bar = this->bar())
        bar->setDevicesServiceVisible(mode);
}

void CDevicesTabConnected::onTabBarDevicesResetClicked()
{
    resetSelectedDevices(
        tr("You are about to restore the default settings of the selected amplifiers.\n\nDo you want to proceed?"));
}

void CDevicesTabConnected::onTabBarDevicesScanClicked()
{
    requestScan();
}

void CDevicesTabConnected::onTabBarDevicesServiceClicked()
{
    QList<QVariant> items;
    selectedItems(items, TID_ConnectedAmplifiers);
    CGuiInterface *gui = CDevicesTabBase::gui();
    if (items.size() != 1 || !gui)
        return;
    gui->serviceFunctionsRequest(TID_ConnectedAmplifiers, { items.first().toString() });
    ADialogOpener::current().openServiceFunctions(this);
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
