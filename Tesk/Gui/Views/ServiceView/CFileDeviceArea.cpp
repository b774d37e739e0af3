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

void CFileDeviceArea::updateButtonEnableState(const QVariant &changedDevice)
{
    if (appOpMode > AOM_Edit) {
        m_btnSaveAs->setEnabled(false);
        m_btnOpen->setEnabled(false);
        return;
    }
    m_btnOpen->setEnabled(true);
    CApplication *app = CApplication::instance();
    Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr;
    Controller::CController *controller = gui ? gui->controller() : nullptr;
    if (!controller || appOnlineMode != AOOM_Online) {
        m_btnSaveAs->setEnabled(false);
        return;
    }
    // One usable device is enough (this runs at every device's status change).
    if (changedDevice.isValid() && usableDevice(controller, changedDevice.toString())) {
        m_btnSaveAs->setEnabled(true);
        return;
    }
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    controller->listValueRecordIdentifiers(Controller::DG_Device, keys);
    bool usable = false;
    for (const auto &key : qAsConst(keys)) {
        if (usableDevice(controller, key.toString())) {
            usable = true;
            break;
        }
    }
    m_btnSaveAs->setEnabled(usable);
}

void CFileDeviceArea::onAppOpModeChanged(ApplicationOperationMode, ApplicationOperationMode)
{
    if (m_viewInUse)
        updateButtonEnableState();
}

void CFileDeviceArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode, ApplicationOnlineOperationMode)
{
    if (m_viewInUse)
        updateButtonEnableState();
}

void CFileDeviceArea::onViewInUseChanged(bool inUse)
{
    m_viewInUse = inUse;
    if (inUse)
        updateButtonEnableState();
}

void CFileDeviceArea::onDataAdded(DataType type, const QVariant &, QVariant)
{
    if (type == DT_Device)
        updateButtonEnableState();
}

void CFileDeviceArea::onDataRemoved(DataType type, const QVariant &, QVariant)
{
    if (type == DT_Device)
        updateButtonEnableState();
}

void CFileDeviceArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    if (type == DT_Device && m_viewInUse
        && (changedMembers & (DataModel::CDeviceRecord::M_Status | DataModel::CDeviceRecord::M_InterfaceId)))
        updateButtonEnableState(id);
}

} // namespace P7742::GUI::Views
