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
    // While editing, Add takes no amplifier that is not connected: the bar says which.
    showNotConnected(m_editing ? facts.notConnectedRemIds : QStringList());
}

void CDevicesTabUnassigned::showNotConnected(const QStringList &remIds)
{
    CDevicesTabBarUnassigned *bar = this->bar();
    if (remIds.isEmpty()) {
        bar->setAddNotice(QString(), QString());
        return;
    }
    // A few remote ids name the case; the count says how many there are.
    constexpr int kNamed = 5;
    QString named = QStringList(remIds.mid(0, kNamed)).join(QStringLiteral(", "));
    if (remIds.size() > kNamed)
        named += tr(" and %1 more").arg(remIds.size() - kNamed);
    const QString text = remIds.size() == 1
        ? tr("1 selected amplifier not connected: %1. Deselect it to add the others.").arg(named)
        : tr("%1 selected amplifiers not connected: %2. Deselect them to add the others.").arg(remIds.size()).arg(named);
    bar->setAddNotice(text,
                      tr("Found on the network but not connected: the connection failed or the number of connections "
                         "reached its limit. Only connected amplifiers can be added to the project."));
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
