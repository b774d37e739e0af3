// The service view's remote box: its widgets and Wink.
#include "Gui/Views/ServiceView/CRemoteArea.h"

#include "Gui/Views/ServiceView/TitledBox.h"

#include "CPushButton.h"
#include "CTitleWidget.h"
#include "remoteControl/CRemotePushButton.h"

#include "Controller/AController.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/userPreferences.h"
#include "dataTypes/CDeviceKey.h"

#include <QHBoxLayout>

namespace P7742::GUI::Views::ServiceView {

using quorvel::Gui::CRemotePushButton;

CRemoteArea::CRemoteArea(QWidget *parent)
    : ARemoteArea(parent)
{
    setupUi();
    retranslateUi();
    connectUi();
}

TableId CRemoteArea::relevantTableId() const
{
    return TID_ConnectedAmplifiers;
}

void CRemoteArea::setupUi()
{
    m_titleWidget = new quorvel::Gui::CTitleWidget(this);
    m_powerButton = createRemoteButton(QString(), "RemoteArea_Power", 4, CRemotePushButton::SBI_BarCircle);
    m_muteButton = createRemoteButton(tr("Mute"), "RemoteArea_Mute", 13, CRemotePushButton::SBI_Speaker);
    m_winkButton = new quorvel::Gui::CPushButton(QString(), -1, m_titleWidget);
    m_winkButton->setCheckable(false);
    m_winkButton->setEnabled(false);
    QHBoxLayout *row = titledBoxRow(this);
    row->addWidget(m_powerButton->widget());
    row->addWidget(m_muteButton->widget());
    row->addWidget(m_winkButton);
    m_titleWidget->setContentsLayout(row);
    placeTitledBox(this, m_titleWidget);
}

void CRemoteArea::retranslateUi()
{
    m_titleWidget->setWindowTitle(tr("Remote"));
    m_powerButton->setDisplayName(tr("Power"));
    m_powerButton->setToolTip(tr("Set all selected amplifiers to Power On/Off."));
    m_muteButton->setDisplayName(tr("Mute"));
    m_muteButton->setToolTip(tr("Set all selected amplifiers to Mute On/Off."));
    m_winkButton->setText(tr("Wink"));
    m_winkButton->setToolTip(tr("Trigger the Wink command on all selected amplifiers."));
}

void CRemoteArea::connectUi()
{
    connect(m_powerButton, &CRemotePushButton::tryAction, this, &CRemoteArea::onBtnPowerClicked);
    connect(m_muteButton, &CRemotePushButton::tryAction, this, &CRemoteArea::onBtnMuteClicked);
    connect(m_winkButton, &QPushButton::clicked, this, &CRemoteArea::onBtnWinkClicked);
}

void CRemoteArea::updateControls()
{
    updatePower();
    updateMute();
    updateWink();
}

void CRemoteArea::updateWink()
{
    bool enabled = appOnlineMode == AOOM_Online && isRelevantTableCurrent() && !m_selectedDeviceIds.isEmpty();
    for (unsigned short id : qAsConst(m_selectedDeviceIds)) {
        if (!enabled)
            break;
        // Ids without a device record do not count against it.
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags | DataModel::CDeviceRecord::M_Status);
        device.setUniqueId(quorvel::CoreLib::DataTypes::CDeviceKey(id).toString());
        Controller::CController *c = controller();
        if (c && c->getRecord(&device))
            enabled = !device.isFileDevice() && device.isConnected();
    }
    m_winkButton->setEnabled(enabled);
}

void CRemoteArea::onBtnWinkClicked(bool)
{
    if (!isRelevantTableCurrent())
        return;
    Controller::CController *c = controller();
    Controller::CDeviceManager *devices = c ? c->deviceManager() : nullptr;
    if (devices == nullptr)
        return;
    const DataModel::CUserPreferences *preferences = c->userPreferences();
    const int winkTime = preferences ? preferences->winkTime() : 3;
    const bool buzzer = preferences ? preferences->winkAmplifierBuzz() : false;
    for (unsigned short id : qAsConst(m_selectedDeviceIds))
        devices->deviceWink(id, buzzer, winkTime);
}

} // namespace P7742::GUI::Views::ServiceView
