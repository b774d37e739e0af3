// The tab "DEVICECHANNEL Objects": the channels with their device's identity and setup.
#include "Gui/Views/DeveloperView/CDeviceChannelObjectsTab.h"

#include "Gui/Views/DeveloperView/CDiagnosticTable.h"
#include "Gui/Views/DeveloperView/DeviceModeTexts.h"

#include "Controller/AController.h"
#include "DataModel/deviceChannel.h"
#include "dataTypes/DeviceType.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Views::DeveloperView {

CDeviceChannelObjectsTab::CDeviceChannelObjectsTab(QWidget *parent)
    : QWidget(parent)
{
    createContent();
}

void CDeviceChannelObjectsTab::createContent()
{
    auto *layout = new QVBoxLayout(this);
    m_table = new CDiagnosticTable(QStringLiteral("All DeviceChannel Properties"),
                                   { { "UniqueId", 70 }, { "DEV_RemId", 90 }, { "DEV_Model", 85 },
                                     { "DEV_OutputMode", 120 }, { "ChannelNo", 85 }, { "ChannelNoDisp", 110 },
                                     { "ChannelName", 100 }, { "SpeakerId", 75 }, { "SetupName", 85 },
                                     { "IsMultiway", 80 }, { "IsFirstChMultiway", 115 },
                                     { "customChannelName", 115 }, { "InProject", 85 } },
                                   this);
    layout->addWidget(m_table);
    connect(m_table->refreshButton(), &QPushButton::clicked, this,
            &CDeviceChannelObjectsTab::onDeviceChannelObjRefreshBtnClicked);
}

void CDeviceChannelObjectsTab::onDeviceChannelObjRefreshBtnClicked()
{
    m_table->clearRows();
    Controller::AController *controller = developerController();
    QStringList ids;
    if (controller)
        controller->listValueRecordIdentifiers(Controller::DG_DeviceChannel, ids);
    DataModel::CDeviceChannelRecord record;
    for (const QString &id : qAsConst(ids)) {
        record.setValidMembers(0xFFFFFFFFFFFF);
        record.setUniqueId(id);
        if (!controller->getRecord(&record))
            continue;
        m_table->appendRow({ id, record.remId().toString(), quorvel::CoreLib::deviceEnumToString(record.deviceModel()),
                             channelOutputModeText(int(record.outputMode())),
                             record.deviceChannelId().channelNumber(), record.chNumDisplay(), record.channelName(),
                             int(record.speakerSetupId()), record.speakerSetupDisplayName(), record.isMultiWay(),
                             record.isFirstChMultiWay(), record.isCustomChannelNameSupported(),
                             record.isInProject() });
    }
    m_table->finishRefresh();
}

} // namespace P7742::GUI::Views::DeveloperView
