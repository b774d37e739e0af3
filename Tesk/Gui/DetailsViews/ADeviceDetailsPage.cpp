#include "Gui/DetailsViews/ADeviceDetailsPage.h"
#include "Gui/DetailsViews/DetailsPageParts.h"

#include "CQuorvelStyle.h"
#include "CRemoteDriver.h"
#include "Controller/AController.h"
#include "Controller/CAppCommandManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/remoteControl.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Types/DetailsViews/CDeviceDetailsViewDefinition.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "remoteControl/ARemoteControl.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>
#include <QPixmap>

namespace P7742::GUI::DetailsViews {

ADeviceDetailsPage::ADeviceDetailsPage(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                       const CPageInfo &pageInfo)
    : ADetailsPage(parent, definition, pageInfo)
{
    setSlotCount(F_Count);
    m_channelBar = new CDetailsControlBar(mainWidget());
    layOutBodyAboveBar(m_channelBar, false);
    createChannelBar();
    setWorkMode(quorvel::Gui::Graphics::WM_Operate);
}

ADeviceDetailsPage::~ADeviceDetailsPage() = default;

CDeviceDetailsViewDefinition *ADeviceDetailsPage::info() const
{
    return dynamic_cast<CDeviceDetailsViewDefinition *>(definition());
}

bool ADeviceDetailsPage::isDummyItemWithStateIcons(int function) const
{
    return function == F_GpioStateIcons;
}

bool ADeviceDetailsPage::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        createItems();
    return ADetailsPage::event(event);
}

void ADeviceDetailsPage::createChannelBar()
{
    using quorvel::RemLib::RemoteDriver::CRemoteDriver;
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_channelBar);
    layout->setContentsMargins(3, 5, 3, 5);
    CDeviceDetailsViewDefinition *def = info();
    Controller::AController *controller = installedController();
    if (def && !def->isDetailsButtonHidden() && controller) {
        const quint16 deviceId = pageInfo().targetKey().deviceId();
        const int channels = def->channelCount();
        m_channelButtonIds.reserve(qMax(0, CRemoteDriver::speakerCount(def->outputMode(), channels)));
        const QString command = Controller::CAppCommandManager::appCommand(Controller::ShowChannelDetails);
        for (int channel = 1; channel <= channels; ++channel) {
            bool first = false;
            if (CRemoteDriver::is2wayActiveChannel(channel, def->outputMode(), channels, first) && !first)
                continue;
            const quint64 id = quorvel::Gui::ARemoteControl::nextUniqueId(true);
            m_channelButtonIds.append(id);
            DataModel::CRemoteControlRecord record;
            record.setActionType(quorvel::Gui::AT_AppCommand);
            record.setUniqueId(QVariant::fromValue(id));
            record.setControlType(quorvel::Gui::RCT_Switch);
            DataModel::CDeviceChannelRecord channelRecord(DataModel::CDeviceChannelRecord::M_SpeakerSetup
                                                          | DataModel::CDeviceChannelRecord::M_ChNumDisplay);
            channelRecord.setUniqueId(
                QVariant(quorvel::CoreLib::DataTypes::CDeviceChannelKey(deviceId, quint8(channel)).toString()));
            if (controller->getRecord(&channelRecord))
                record.setDisplayName(QStringLiteral("%1 (%2)").arg(channelRecord.speakerSetupDisplayName(),
                                                                     channelRecord.chNumDisplay()));
            record.setFunctionKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(deviceId, channel, command));
            QGraphicsItem *created = nullptr;
            if (!addItem(&record, m_channelBar, &created) || !created)
                continue;
            if (CControlData *item = CControlData::topLevelControl(created)) {
                pageParts::setMinimumWidth(item, 110);
                item->setColorIndex(CControlData::CT_MainColor, -1);
            }
            if (auto *layoutItem = dynamic_cast<QGraphicsLayoutItem *>(created)) {
                layout->addItem(layoutItem);
                layout->setStretchFactor(layoutItem, 1);
            }
        }
        updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
    }
    layout->addStretch(10);
}

void ADeviceDetailsPage::updateStyleSettings(quorvel::Gui::CQuorvelStyle *style)
{
    ADetailsPage::updateStyleSettings(style);
    if (m_channelButtonIds.isEmpty())
        return;
    m_channelIconPath = quorvel::Gui::CQuorvelStyle::resourcePath(
        QStringLiteral(":/quorvel/icons/images/ic_circle_detail_14x14.png"));
    const QPixmap icon(m_channelIconPath);
    for (quint64 id : qAsConst(m_channelButtonIds)) {
        if (CControlData *button = findItem(id))
            button->setSignalImage(icon);
    }
}

} // namespace P7742::GUI::DetailsViews
