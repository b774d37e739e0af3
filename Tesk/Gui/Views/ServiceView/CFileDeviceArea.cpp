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

void CFileDeviceArea::updateButtonEnableState()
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
    QList<quorvel::CoreLib::DataTypes::CKey> keys;
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_Device, keys);
    if (keys.isEmpty() || appOnlineMode != AOOM_Online) {
        m_btnSaveAs->setEnabled(false);
        return;
    }
    int usable = 0;
    for (const auto &key : qAsConst(keys)) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags | DataModel::CDeviceRecord::M_Status);
        device.setUniqueId(key.toString());
        if (controller->getRecord(&device) && !device.isFileDevice() && device.isFirmwareSupported()
            && device.isConnected() && !device.isTimeout())
            ++usable;
    }
    m_btnSaveAs->setEnabled(usable >= 1);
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

void CFileDeviceArea::onDataChanged(DataType type, const QVariant &, quint64 changedMembers, QVariant)
{
    if (type == DT_Device && m_viewInUse
        && (changedMembers & (DataModel::CDeviceRecord::M_Status | DataModel::CDeviceRecord::M_InterfaceId)))
        updateButtonEnableState();
}

} // namespace P7742::GUI::Views
