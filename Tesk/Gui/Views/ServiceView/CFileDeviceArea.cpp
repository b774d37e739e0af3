// The service-file box: its buttons and when they are enabled.
#include "Gui/Views/ServiceView/CFileDeviceArea.h"

#include "Gui/Views/ServiceView/TitledBox.h"
#include "Gui/mainWindow/CMainWindow.h"

#include "CTitleWidget.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "dataTypes/CKey.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace P7742::GUI::Views {

CFileDeviceArea::CFileDeviceArea(QWidget *parent)
    : QWidget(parent)
{
    m_titleWidget = new quorvel::Gui::CTitleWidget(this);
    m_btnOpen = new QPushButton(m_titleWidget);
    m_btnSaveAs = new QPushButton(m_titleWidget);
    m_btnSaveAs->setEnabled(false);
    QHBoxLayout *row = ServiceView::titledBoxRow(this);
    row->addWidget(m_btnOpen);
    row->addWidget(m_btnSaveAs);
    m_titleWidget->setContentsLayout(row);
    ServiceView::placeTitledBox(this, m_titleWidget);
    retranslateUi();
    connect(m_btnOpen, &QPushButton::clicked, this, &CFileDeviceArea::onBtnOpenFileClicked);
    connect(m_btnSaveAs, &QPushButton::clicked, this, &CFileDeviceArea::onBtnSaveAsFileClicked);
}

void CFileDeviceArea::retranslateUi()
{
    m_titleWidget->setWindowTitle(tr("Service file"));
    m_btnOpen->setText(tr("Open"));
    m_btnOpen->setToolTip(tr("Open amplifier properties stored in a service file."));
    m_btnSaveAs->setText(tr("Save as"));
    m_btnSaveAs->setToolTip(tr("Save amplifier properties to a service file."));
}

void CFileDeviceArea::onBtnOpenFileClicked()
{
    if (CMainWindow *window = GetMainWindow())
        window->fileAmpPropertiesOpen();
}

void CFileDeviceArea::onBtnSaveAsFileClicked()
{
    if (CMainWindow *window = GetMainWindow())
        window->fileAmpPropertiesSaveAs();
}

bool CFileDeviceArea::usableDevice(Controller::CController *controller, const QString &id)
{
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags | DataModel::CDeviceRecord::M_Status);
    device.setUniqueId(id);
    return controller->getRecord(&device) && !device.isFileDevice() && device.isFirmwareSupported()
           && device.isConnected() && !device.isTimeout();
}

Controller::CController *CFileDeviceArea::controller()
{
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    return gui ? gui->controller() : nullptr;
}

void CFileDeviceArea::noteDevice(const QString &id)
{
    Controller::CController *controller = CFileDeviceArea::controller();
    if (controller && usableDevice(controller, id))
        m_usableDevices.insert(id);
    else
        m_usableDevices.remove(id);
}

void CFileDeviceArea::rescanDevices()
{
    m_usableDevices.clear();
    Controller::CController *controller = CFileDeviceArea::controller();
    if (!controller)
        return;
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    controller->listValueRecordIdentifiers(Controller::DG_Device, keys);
    for (const auto &key : qAsConst(keys)) {
        const QString id = key.toString();
        if (usableDevice(controller, id))
            m_usableDevices.insert(id);
    }
}

void CFileDeviceArea::updateButtonEnableState(const QVariant &changedDevice)
{
    if (changedDevice.isValid())
        noteDevice(changedDevice.toString());
    else
        rescanDevices();
    applyButtonState();
}

void CFileDeviceArea::applyButtonState()
{
    if (appOpMode > AOM_Edit) {
        m_btnSaveAs->setEnabled(false);
        m_btnOpen->setEnabled(false);
        return;
    }
    m_btnOpen->setEnabled(true);
    m_btnSaveAs->setEnabled(controller() && appOnlineMode == AOOM_Online && !m_usableDevices.isEmpty());
}

void CFileDeviceArea::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode)
{
    if (m_viewInUse)
        updateButtonEnableState();
}

void CFileDeviceArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    // The usable set follows every device notice; only the buttons depend on the mode.
    if (m_viewInUse)
        applyButtonState();
}

void CFileDeviceArea::onViewInUseChanged(bool inUse)
{
    m_viewInUse = inUse;
    if (inUse)
        updateButtonEnableState();
}

// Every notice of a device keeps the usable set exact (a device's use for a file depends only on
// its flags and status); the buttons follow at the notices that re-evaluate them.
void CFileDeviceArea::onDataAdded(DataType type, const QVariant &id, QVariant)
{
    if (type != DT_Device)
        return;
    noteDevice(id.toString());
    applyButtonState();
}

void CFileDeviceArea::onDataRemoved(DataType type, const QVariant &id, QVariant)
{
    if (type != DT_Device)
        return;
    m_usableDevices.remove(id.toString());
    applyButtonState();
}

void CFileDeviceArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    using DataModel::CDeviceRecord;
    if (type != DT_Device || !(changedMembers & (CDeviceRecord::M_Status | CDeviceRecord::M_Flags | CDeviceRecord::M_InterfaceId)))
        return;
    noteDevice(id.toString());
    if (m_viewInUse && (changedMembers & (CDeviceRecord::M_Status | CDeviceRecord::M_InterfaceId)))
        applyButtonState();
}

} // namespace P7742::GUI::Views
