#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/DetailsPageParts.h"

#include "Controller/AController.h"
#include "Controller/CAppCommandManager.h"
#include "DataModel/device.h"
#include "DataModel/remoteControl.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/DeviceType.h"
#include "remoteControl/ARemoteControl.h"

#include <QEvent>
#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>

namespace P7742::GUI::DetailsViews {

namespace channelPageInternal {
using TextItem = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;

TextItem *barText(const QString &text, QGraphicsItem *parent, const QPalette &palette)
{
    auto *item = new TextItem(text, parent);
    item->setBrush(palette.brush(palette.currentColorGroup(), QPalette::Text));
    return item;
}
} // namespace channelPageInternal

AChannelDetailsPage::AChannelDetailsPage(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                         const CPageInfo &pageInfo)
    : ADetailsPage(parent, definition, pageInfo)
{
    setSlotCount(FI_Count);
    m_deviceBar = new CDetailsControlBar(mainWidget());
    createDeviceBar();
    layOutBodyAboveBar(m_deviceBar, true);
    setWorkMode(quorvel::Gui::Graphics::WM_Operate);
}

AChannelDetailsPage::~AChannelDetailsPage() = default;

bool AChannelDetailsPage::isDummyItemWithStateIcons(int index) const
{
    switch (index) {
    case 66: case 67: case 75: case 76: case 84: case 85:
        return true;
    default:
        return false;
    }
}

bool AChannelDetailsPage::event(QEvent *event)
{
    if (event->type() == QEvent::Polish)
        createItems();
    return ADetailsPage::event(event);
}

void AChannelDetailsPage::createDeviceBar()
{
    using namespace channelPageInternal;
    using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_deviceBar);
    layout->setContentsMargins(3, 5, 3, 5);
    const quorvel::CoreLib::DataTypes::CKey target = pageInfo().targetKey();
    CDevicePropertyKey key(target.deviceId(), target.channelNumber(), QString());

    TextItem *title = barText(tr("Device"), m_deviceBar, palette());
    layout->addItem(title);
    layout->setStretchFactor(title, 1);
    layout->setAlignment(title, Qt::AlignVCenter);

    ADetailsViewDefinition *def = definition();
    if (!def || def->isDetailsButtonHidden()) {
        layout->addStretch(1);
    } else if (Controller::AController *controller = installedController()) {
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_RemId | DataModel::CDeviceRecord::M_Model);
        device.setDeviceId(def->targetKey().deviceId());
        if (controller->getRecord(&device)) {
            const QString caption = QStringLiteral("%1 - %2")
                                        .arg(quorvel::CoreLib::deviceEnumToString(device.model()),
                                             device.remId().toString());
            const quint64 id = quorvel::Gui::ARemoteControl::nextUniqueId(true);
            storeUniqueId(FI_DeviceDetails, id);
            key.setPropertyName(Controller::CAppCommandManager::appCommand(Controller::ShowDeviceDetails));
            DataModel::CRemoteControlRecord record;
            record.setActionType(quorvel::Gui::AT_AppCommand);
            record.setUniqueId(QVariant::fromValue(id));
            record.setControlType(quorvel::Gui::RCT_Switch);
            record.setDisplayName(caption);
            record.setFunctionKey(key);
            QGraphicsItem *created = nullptr;
            if (addItem(&record, m_deviceBar, &created) && created) {
                if (CControlData *item = CControlData::topLevelControl(created)) {
                    pageParts::setMinimumWidth(item, 87);
                    item->setColorIndex(CControlData::CT_MainColor, -1);
                }
                if (auto *layoutItem = dynamic_cast<QGraphicsLayoutItem *>(created)) {
                    layout->addItem(layoutItem);
                    layout->setStretchFactor(layoutItem, 1);
                }
            }
        }
    }

    const struct { const char *property; int slot; const char *caption; } leds[] = {
        { "Status_LockMode", FI_LockMode, QT_TR_NOOP("Lock") },
        { "Error_GnrlErr", FI_GeneralError, QT_TR_NOOP("Error") },
        { "Status_PwrOk", FI_PowerOk, QT_TR_NOOP("Power OK") },
    };
    for (const auto &led : leds) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_Led, QString::fromLatin1(led.property), led.slot,
                                            m_deviceBar, RU_ItemRange, 0, 0);
        auto *layoutItem = dynamic_cast<QGraphicsLayoutItem *>(created);
        if (!layoutItem)
            continue;
        TextItem *caption = barText(tr(led.caption), m_deviceBar, palette());
        layout->addItem(caption);
        layout->setAlignment(caption, Qt::AlignVCenter);
        layout->setStretchFactor(caption, 1);
        if (CControlData *item = CControlData::topLevelControl(created)) {
            item->setMinimumSize(QSizeF(19, 19));
            item->setMaximumSize(QSizeF(19, 19));
            item->setLabel(QString(), Qt::AlignBottom);
        }
        layout->addItem(layoutItem);
        layout->setAlignment(layoutItem, Qt::AlignVCenter);
        layout->setStretchFactor(layoutItem, 1);
        layout->addStretch(1);
    }
    layout->addStretch(10);
}

} // namespace P7742::GUI::DetailsViews
