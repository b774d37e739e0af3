#include "Gui/DetailsViews/ADetailsPage.h"

#include "Controller/ADevice.h"
#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemoteManager.h"
#include "Controller/CRemLib.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/projectSettings.h"
#include "DataModel/remoteControl.h"
#include "Gui/Views/RemoteView/CRemoteControlsScene.h"
#include "CControlFunctionInfo.h"
#include "Types/DetailsViews/ADetailsViewDefinition.h"
#include "Types/DetailsViews/CChannelDetailsViewDefinition.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CKey.h"
#include "remoteControl/ARemoteControl.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsWidget>
#include <QLoggingCategory>
#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QtDebug>

namespace P7742::GUI::DetailsViews {

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

namespace detailsPageInternal {
// Members of the notices the page acts on.
constexpr qulonglong kDeviceTimeoutChanged = 1ULL << 50;
constexpr qulonglong kPropertyValue = DataModel::CDevicePropertyRecord::M_Value;
constexpr qulonglong kPropertyFlags = DataModel::CDevicePropertyRecord::M_Flags;
constexpr qulonglong kUnitMembers = DataModel::CProjectSettingsRecord::M_UnitDelay
                                    | DataModel::CProjectSettingsRecord::M_UnitLength
                                    | DataModel::CProjectSettingsRecord::M_UnitTemperature;
// Polling mode of a page's take: continuous polling.
constexpr int kContinuousPolling = 2;
// Graphics item type of the library's meters (item type 7).
constexpr int kMeterGraphicsType = 0x10007;

void setStateFlag(Views::RemoteView::CRemoteItemView::CControlData *item, quint32 flag, bool on)
{
    quorvel::Gui::StateFlags state = item->state();
    if (on)
        state |= quorvel::Gui::StateFlag(flag);
    else
        state &= ~quorvel::Gui::StateFlags(quorvel::Gui::StateFlag(flag));
    item->setState(state);
}
} // namespace detailsPageInternal

using namespace detailsPageInternal;

ADetailsPage::ADetailsPage(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo)
    : CRemoteItemView(parent, false)
    , m_definition(definition)
    , m_pageInfo(pageInfo)
    , m_ledger(std::make_unique<Views::CMonitoringLedger>(installedController()))
{
    setBackgroundRole(QPalette::Mid);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

ADetailsPage::~ADetailsPage()
{
    // The base's switch, not an override's: every reference this page took goes back.
    if (m_monitoring)
        ADetailsPage::monitorAll(false, nullptr);
    m_ledger->releaseAll();
}

quint64 ADetailsPage::uniqueId(int index) const
{
    return index >= 0 && index < m_uniqueIds.size() ? m_uniqueIds.at(index) : 0;
}

void ADetailsPage::setSlotCount(int count)
{
    m_uniqueIds = QVector<quint64>(qMax(0, count), 0);
}

bool ADetailsPage::slotInRange(int index, const char *function) const
{
    if (index >= 0 && index < m_uniqueIds.size())
        return true;
    qWarning("ADetailsPage::%s: slot outside the table %d", function, index);
    return false;
}

bool ADetailsPage::deviceInTimeout() const
{
    Controller::AController *controller = installedController();
    if (!controller)
        return false;
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Status);
    device.setDeviceId(m_pageInfo.targetKey().deviceId());
    return controller->getRecord(&device) && device.isValid(DataModel::CDeviceRecord::M_Status)
           && device.isTimeout();
}

QGraphicsItem *ADetailsPage::createItem(RemoteControlType type, const QString &propertyName, int index,
                                        QGraphicsItem *parent, RangeUsage usage, quint16 recordNumber,
                                        quint8 channelOffset)
{
    if (propertyName.isEmpty() || !slotInRange(index, "createItem"))
        return nullptr;
    const quint64 id = quorvel::Gui::ARemoteControl::nextUniqueId(true);
    Controller::AController *controller = installedController();
    if (!controller || !controller->remLib() || !controller->remoteManager() || !m_definition)
        return nullptr;
    quorvel::RemLib::RemoteDriver::CControlFunctionInfo info;
    if (!controller->remLib()->controlFunctionInfo(type, propertyName, info))
        return nullptr;

    const quint16 deviceId = m_pageInfo.targetKey().deviceId();
    DataModel::CDevicePropertyRecord property;
    property.setDeviceId(m_definition->targetKey().deviceId());
    property.setPropertyName(propertyName);
    Controller::CDeviceManager *devices = controller->deviceManager();
    Controller::ADevice *device = devices ? devices->deviceAt(deviceId) : nullptr;
    if (!device)
        return nullptr;
    const auto *channelDefinition = dynamic_cast<const CChannelDetailsViewDefinition *>(m_definition);
    const bool found = channelDefinition
                           ? device->devicePropertyInfo(property, channelDefinition->speakerId(), true)
                           : device->devicePropertyInfo(property, true);
    if (!found)
        return nullptr;
    const bool channelProperty = property.channelNumber() != 0;
    property.setChannelNumber(channelProperty ? m_definition->channelNumber() + channelOffset : 0);
    property.setRecordNumber(recordNumber);
    const bool exact = channelProperty && channelDefinition
                           ? device->devicePropertyInfo(property, channelDefinition->speakerId(), false)
                           : device->devicePropertyInfo(property, false);
    if (!exact)
        return nullptr;

    m_uniqueIds[index] = id;
    const bool timeout = deviceInTimeout();
    const CDevicePropertyKey key = property.constKey();

    DataModel::CRemoteControlRecord record;
    record.setActionType(quorvel::Gui::AT_Value);
    record.setTargetType(quorvel::Gui::TT_DirectAccess);
    record.setUniqueId(QVariant::fromValue(id));
    record.setControlType(RemoteControlType(info.m_controlType));
    record.setDisplayName(property.secondDisplayName().isEmpty() ? property.displayName()
                                                                 : property.secondDisplayName());
    record.setFunctionKey(key);
    record.setMainColorIndex(info.m_mainColorId);
    record.setLabelColorIndex(5);
    record.setState(timeout ? quorvel::Gui::StateFlags(quorvel::Gui::SF_TimeOut)
                            : quorvel::Gui::StateFlags(quorvel::Gui::SF_NotRead));
    if (type == quorvel::Gui::RCT_Display)
        record.setUnit(property.unit());
    if (usage == RU_PropertyRange) {
        record.setLimitMax(property.maxValue().toDouble());
        record.setLimitMin(property.minValue().toDouble());
        record.setStep(property.step().toDouble());
        if (property.isValid(DataModel::CDevicePropertyRecord::M_Decimals))
            record.setDecimals(property.decimals());
    }
    DataModel::CDevicePropertyRecord current(DataModel::CDevicePropertyRecord::M_Value);
    current.setKey(key);
    if (controller->getRecord(&current) && current.isValid(DataModel::CDevicePropertyRecord::M_Value))
        record.setValue(key, current.value());

    QGraphicsItem *created = nullptr;
    if (!addItem(&record, parent ? parent : m_pageBody, &created) || !created)
        return nullptr;
    if (CControlData *item = CControlData::topLevelControl(created)) {
        if (info.m_flags & 0x1) {
            item->setSpeakerWayCount(quint8(m_definition->speakerWayCount()));
            item->setOrientation(Qt::Horizontal);
        }
        if (property.propertyType() == DataModel::CDevicePropertyRecord::PT_Unit)
            item->setPropertyUnitConverter(controller->remoteManager()->propertyUnitConverter(key, nullptr));
    }
    return created;
}

QGraphicsItem *ADetailsPage::createDummyItem(RemoteControlType type, int index, QGraphicsItem *parent)
{
    if (!slotInRange(index, "createDummyItem"))
        return nullptr;
    CControlData *item = CControlData::createItem(type, nullptr);
    if (!item)
        return nullptr;
    const quint64 id = quorvel::Gui::ARemoteControl::nextUniqueId(true);
    item->setUniqueId(id);
    m_uniqueIds[index] = id;
    item->setActionType(quorvel::Gui::AT_Value);
    item->setFunctionKey(QString::number(index));
    connectItemSignals(item, true);
    if (QGraphicsItem *graphics = item->graphicsItem())
        graphics->setParentItem(parent ? parent : m_pageBody);
    item->setMinimumSize(Controller::CRemoteManager::remoteControlSizeMinimum(quorvel::Gui::RCT_Switch));
    item->setMaximumSize(Controller::CRemoteManager::remoteControlSizeMaximum(quorvel::Gui::RCT_Switch));
    if (isDummyItemWithStateIcons(index) && deviceInTimeout())
        setStateFlag(item, quorvel::Gui::SF_TimeOut, true);
    item->setWorkMode(workMode());
    QGraphicsItem *graphics = item->graphicsItem();
    return remoteScene()->appendItem(item) ? graphics : nullptr;
}

void ADetailsPage::fillItem(CControlData **item, const CRemoteControlRecord *record)
{
    CRemoteItemView::fillItem(item, record);
    if (item && *item && record && (*item)->isListControl())
        fillItemValueList(*item);
}

void ADetailsPage::onRemoteItemFunctionKeyChanged(CControlData *item, const QString &)
{
    if (item && item->isListControl())
        fillItemValueList(item);
}

int ADetailsPage::monitorItem(CControlData *item, bool add)
{
    if (!item || item->actionType() != quorvel::Gui::AT_Value)
        return 0;
    const QVariant owner = QVariant::fromValue(item->uniqueId());
    if (!add) {
        const int held = m_ledger->keys(owner).size();
        m_ledger->release(owner);
        return held;
    }
    QStringList keys;
    for (const QString &text : item->functionKeys()) {
        if (CDevicePropertyKey(text).isValid() && !keys.contains(text))
            keys << text;
    }
    if (keys.isEmpty() || !m_ledger->take(owner, keys, Views::CMonitoringLedger::TM_Cyclic))
        return 0;
    for (const QString &text : keys)
        onDataChanged(P7742::DataType(4), QVariant(text), kPropertyValue | kPropertyFlags, QVariant());
    return keys.size();
}

void ADetailsPage::monitorItems(bool add, int *processed)
{
    monitorAll(add, processed);
}

void ADetailsPage::monitorAll(bool add, int *processed)
{
    if (add == m_monitoring) {
        if (processed)
            *processed = 0;
        return;
    }
    int sum = 0;
    // A copy: a change handler may rebuild items while the notices run.
    const QList<CControlData *> items = remoteScene()->itemList().items();
    for (CControlData *item : items)
        sum += monitorItem(item, add);
    m_monitoring = add && sum > 0;
    if (!m_monitoring)
        m_ledger->releaseAll();
    if (processed)
        *processed = sum;
}

void ADetailsPage::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant)
{
    switch (int(type)) {
    case 1:
        if (changedMembers & kDeviceTimeoutChanged)
            onDeviceChanged(id, changedMembers);
        break;
    case 19: {
        if (!(changedMembers & kUnitMembers))
            break;
        Controller::AController *controller = installedController();
        DataModel::CProjectSettingsRecord settings(changedMembers);
        if (!controller || !controller->getRecord(&settings))
            break;
        if (settings.isValid(DataModel::CProjectSettingsRecord::M_UnitTemperature))
            setTemperatureUnit(settings.unitTemperature());
        if (settings.isValid(DataModel::CProjectSettingsRecord::M_UnitDelay))
            setDelayUnit(settings.unitDelay());
        if (settings.isValid(DataModel::CProjectSettingsRecord::M_UnitLength))
            setLengthUnit(settings.unitLength());
        break;
    }
    case 4:
        if (changedMembers & (kPropertyValue | kPropertyFlags))
            onDevicePropertyChanged(id.toString(), changedMembers);
        break;
    default:
        break;
    }
}

void ADetailsPage::onDeviceChanged(QVariant id, qulonglong changes)
{
    bool ok = false;
    const qulonglong deviceId = id.toULongLong(&ok);
    if (!ok)
        return;
    if (m_pageInfo.pageType() != CPageInfo::PT_Device && m_pageInfo.pageType() != CPageInfo::PT_Channel)
        return;
    if (!(changes & kDeviceTimeoutChanged) || deviceId != m_pageInfo.targetKey().deviceId())
        return;
    Controller::AController *controller = installedController();
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Status);
    device.setDeviceId(quint16(deviceId));
    if (!controller || !controller->getRecord(&device))
        return;
    const bool timeout = device.isTimeout();
    for (CControlData *item : remoteScene()->itemList().items()) {
        if (!CDevicePropertyKey(item->functionKey()).isValid()) {
            bool number = false;
            const int slot = item->functionKey().toInt(&number);
            if (!number || !isDummyItemWithStateIcons(slot))
                continue;
        }
        setStateFlag(item, quorvel::Gui::SF_TimeOut, timeout);
    }
}

void ADetailsPage::onDevicePropertyChanged(QString id, qulonglong changes)
{
    const QList<CControlData *> items = remoteScene()->itemList().itemsByKey(id);
    if (items.isEmpty())
        return;
    Controller::AController *controller = installedController();
    const qulonglong wanted = changes & (kPropertyValue | kPropertyFlags);
    DataModel::CDevicePropertyRecord property(wanted);
    property.setUniqueId(QVariant(id));
    if (!controller || !controller->getRecord(&property))
        return;
    const bool value = (wanted & kPropertyValue) && property.isValid(kPropertyValue);
    const bool flags = (wanted & kPropertyFlags) && property.isValid(kPropertyFlags);
    if (!value && !flags)
        return;
    for (CControlData *item : items) {
        if (value)
            item->setRemoteValue(property.value(), QVariant(id), true);
        if (flags)
            setStateFlag(item, quorvel::Gui::SF_NotRead, !property.isLoaded());
    }
}

void ADetailsPage::setDifferentValues(qulonglong id, bool differentValues)
{
    if (CControlData *item = findItem(id))
        setStateFlag(item, quorvel::Gui::SF_DifferentValues, differentValues);
}

bool ADetailsPage::isDummyItemWithStateIcons(int) const
{
    return false;
}

void ADetailsPage::layoutContent() {}
void ADetailsPage::setDelayUnit(UnitDelay) {}
void ADetailsPage::setLengthUnit(UnitLength) {}
void ADetailsPage::setTemperatureUnit(UnitTemperature) {}

void ADetailsPage::layOutBodyAboveBar(QGraphicsWidget *bar, bool flush)
{
    QGraphicsWidget *root = mainWidget();
    auto *body = new QGraphicsWidget(root);
    setPageBody(body);
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(body);
    layout->setStretchFactor(body, 10);
    layout->addItem(bar);
    layout->setStretchFactor(bar, 1);
    if (flush)
        layout->setItemSpacing(0, 0);
    body->setZValue(bar->zValue() + 1.0);
    root->setLayout(layout);
}

void ADetailsPage::layOutBarAndContent(QGraphicsWidget *area, QGraphicsWidget *bar, QGraphicsWidget *content)
{
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(bar);
    layout->setStretchFactor(bar, 1);
    layout->addItem(content);
    layout->setStretchFactor(content, 10);
    layout->setSpacing(1.0);
    area->setLayout(layout);
}

void ADetailsPage::layOutBetweenBars(QGraphicsWidget *top, QGraphicsWidget *content, QGraphicsWidget *bottom)
{
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addItem(top);
    layout->setStretchFactor(top, 1);
    layout->addItem(content);
    layout->setStretchFactor(content, 10);
    layout->addItem(bottom);
    layout->setStretchFactor(bottom, 1);
    mainWidget()->setLayout(layout);
}

QGraphicsSimpleTextItem *ADetailsPage::createNoticeText(const QString &text, QGraphicsItem *parent) const
{
    auto *item = new QGraphicsSimpleTextItem(text, parent);
    item->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    return item;
}

void ADetailsPage::resizeEvent(QResizeEvent *event)
{
    if (scene())
        scene()->setSceneRect(0, 0, event->size().width(), event->size().height());
    layoutContent();
}

void ADetailsPage::updateStyleSettings(quorvel::Gui::CQuorvelStyle *)
{
    if (!scene())
        return;
    const QPalette pal = palette();
    const QPalette::ColorGroup group = isEnabled() ? (isActiveWindow() ? QPalette::Active : QPalette::Inactive)
                                                   : QPalette::Disabled;
    for (QGraphicsItem *graphics : scene()->items()) {
        if (graphics->type() == QGraphicsSimpleTextItem::Type)
            static_cast<QGraphicsSimpleTextItem *>(graphics)->setBrush(pal.brush(group, QPalette::Text));
    }
    QPalette meterPalette = pal;
    const QBrush mid = pal.brush(group, QPalette::Mid);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        meterPalette.setBrush(g, QPalette::Window, mid);
    for (CControlData *item : remoteScene()->itemList().items()) {
        QGraphicsItem *graphics = item->graphicsItem();
        if (graphics && graphics->type() == kMeterGraphicsType && graphics->isWidget())
            static_cast<QGraphicsWidget *>(graphics)->setPalette(meterPalette);
    }
}

} // namespace P7742::GUI::DetailsViews
