// The project's amplifier list: its bar, rule, button states and the edit copy's add and
// delete.
#include "CDevicesTabInProject.h"

#include "CDevicesTabBarInProject.h"

#include "Controller/CApplication.h"
#include "Controller/P7742Text.h"
#include "DataModel/device.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Views/deviceTable/CDeviceTableView.h"
#include "Gui/Views/deviceTable/CDevicesTableModelTempEdit.h"
#include "Gui/Views/deviceTable/CDevicesTablePlainTextModel.h"

#include <QCoreApplication>
#include <QPushButton>

namespace P7742::GUI::Views::Tabs::DevicesTabs {

using DataModel::CDeviceRecord;
using DeviceTable::CDevicesTableModelTempEdit;
using quorvel::CoreLib::DataTypes::CRemId;

CDevicesTabInProject::CDevicesTabInProject(QWidget *parent, CDevicesTableModelTempEdit *editModel)
    : CDevicesTabBase(parent)
    , m_editModel(editModel)
{
    followEditBatches(editModel);
    createTabBar();
    createTable();
    setDefaultColumnSize();
    updateButtonsState();
    setCurrentView(table());
}

CDevicesTabBarInProject *CDevicesTabInProject::bar() const
{
    return qobject_cast<CDevicesTabBarInProject *>(tabBar());
}

void CDevicesTabInProject::createTabBar()
{
    auto *bar = new CDevicesTabBarInProject(this);
    setTabBar(bar);
    connect(bar, &CDevicesTabBarInProject::devicesAddClicked, this, &CDevicesTabInProject::onTabBarDevicesAddClicked);
    connect(bar, &CDevicesTabBarInProject::devicesDeleteClicked, this,
            &CDevicesTabInProject::onTabBarDevicesDeleteClicked);
    connect(bar, &CDevicesTabBarInProject::devicesListEditClicked, this,
            &CDevicesTabInProject::onTabBarDevicesListEditClicked);
    connect(this, &CDevicesTabBase::detectedDevicesCountChanged, bar, &CDevicesTabBarInProject::setDetectedDevicesCount);
    connect(this, &CDevicesTabInProject::additionalDevicesCountChanged, bar,
            &CDevicesTabBarInProject::setAdditionalDevicesCount);
}

bool CDevicesTabInProject::createTable()
{
    if (table())
        return true;
    DeviceTable::CDevicesTableModel *model = m_editModel;
    if (!model)
        model = new DeviceTable::CDevicesTablePlainTextModel(TID_AmplifiersInProject, this);
    return buildTable(model);
}

QVector<int> CDevicesTabInProject::fillOrderArrays()
{
    return projectListColumnOrder();
}

void CDevicesTabInProject::setDefaultColumnSize()
{
    applyProjectListColumnSizes();
}

DeviceVerdict CDevicesTabInProject::filterDevice(const QString &id)
{
    return judge(TID_AmplifiersInProject, id, m_editModel);
}

QStringList CDevicesTabInProject::propertiesForMonitoring()
{
    return projectListMonitoredProperties();
}

void CDevicesTabInProject::updateDetectedDevicesCount()
{
    CDevicesTabBase::updateDetectedDevicesCount();
    emit additionalDevicesCountChanged(m_additional);
}

void CDevicesTabInProject::onAdditionalDevicesCountChanged(int count)
{
    if (count == m_additional)
        return;
    m_additional = count;
    updateDetectedDevicesCount();
}

void CDevicesTabInProject::updateButtonsState()
{
    CDevicesTabBarInProject *bar = this->bar();
    if (!bar)
        return;
    const bool modes = commandModes();
    bar->enableDevicesListEdit(modes);
    bar->enableDevicesAdd(modes && m_editing);
    // With nothing selected Delete is usable as well; it removes nothing then.
    bar->enableDevicesDelete(modes && m_editing && !selectionFacts().fileDevice);
}

void CDevicesTabInProject::setDeviceListEditingEnabled(bool enabled)
{
    if (enabled == m_editing)
        return;
    m_editing = enabled;
    setDeviceListEditButtonChecked(enabled);
    updateButtonsState();
}

void CDevicesTabInProject::setDeviceListEditButtonChecked(bool checked)
{
    if (CDevicesTabBarInProject *bar = this->bar())
        bar->setDevicesListEditChecked(checked);
}

bool CDevicesTabInProject::deviceListEditButtonChecked() const
{
    const CDevicesTabBarInProject *bar = this->bar();
    return bar && bar->devicesListEditChecked();
}

void CDevicesTabInProject::onTabBarDevicesListEditClicked(bool checked)
{
    emit deviceListEditButtonClicked(checked);
}

void CDevicesTabInProject::onTabBarDevicesDeleteClicked()
{
    if (!m_editModel)
        return;
    QList<QVariant> items;
    selectedItems(items, TID_AmplifiersInProject);
    m_editModel->removeDeviceFromProject(items);
}

void CDevicesTabInProject::showAddError(const QString &text)
{
    CGuiInterface *gui = CDevicesTabBase::gui();
    if (!gui)
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
    emit gui->displayMessage(text.arg(QCoreApplication::applicationName()), tr("Error adding device"), buttons,
                             Controller::AGuiInterface::MT_Warning);
}

void CDevicesTabInProject::onTabBarDevicesAddClicked()
{
    if (!m_editModel)
        return;
    CDevicesTableModelTempEdit::MessageCode code = CDevicesTableModelTempEdit::MC_None;
    QList<CRemId> changed;
    QList<QVariant> selection;
    selectedItems(selection, TID_AmplifiersInProject);
    CDeviceRecord record;
    CRemId remId(0, 0);
    if (selection.isEmpty()) {
        record.setModel(quorvel::CoreLib::DeviceType::Tovan);
        record.setInputMode2(1);
        record.setOutputMode(DataModel::OutputMode(0));
        record.setName(QString());
        // The blank before the line break is the text's own.
        if (!m_editModel->nextFreeId(remId, CRemId::RemIdMode::RemId)) {
            showAddError(tr("%1 cannot determine an unused ID. \nFailed to add a new device."));
            return;
        }
    } else {
        record.setValidMembers(CDeviceRecord::M_RemId | CDeviceRecord::M_OutputMode | CDeviceRecord::M_InputMode
                               | CDeviceRecord::M_Model | CDeviceRecord::M_Name);
        m_editModel->dataRecord(selection.last(), &record);
        remId = record.remId();
        if (!m_editModel->nextFreeId(remId, CRemId::RemIdMode::RemId)) {
            showAddError(tr("%1 cannot determine an unused ID.\nFailed to add a new device."));
            return;
        }
        // Without the unique id the model makes a new device.
        record.removeValidMembers(DataModel::VM_UniqueId);
    }
    record.setRemId(remId);
    m_editModel->addDeviceToProject(record, code, changed);
    if (code != CDevicesTableModelTempEdit::MC_InputModeChanged)
        return;
    QStringList ids;
    for (const CRemId &id : qAsConst(changed))
        ids << id.toString();
    const QString text = P7742Text::inputModeChangedNotification().arg(ids.join(QStringLiteral(", ")));
    CGuiInterface *gui = CDevicesTabBase::gui();
    if (text.isEmpty() || !gui)
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
    emit gui->displayMessage(text, tr("Notification"), buttons, Controller::AGuiInterface::MT_Information);
}

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
