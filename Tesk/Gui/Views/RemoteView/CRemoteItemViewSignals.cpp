// The remote item view's item signals and the value road: tryAction and action passed on with
// relative controls turned into differences, a relative group control's position kept in its
// record, default values, thresholds, re-registered keys and a List item's value list.
#include "CRemoteItemView.h"
#include "CRemoteControlsScene.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/remoteControl.h"

#include "CDeviceProperty.h"
#include "Graphics/Items/graphicsChannelBase.h"
#include "Graphics/Items/graphicsDigital.h"
#include "remoteControl/CRemoteActionData.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CGroupPropertyKey.h"

#include <QApplication>
#include <QCursor>
#include <QMetaMethod>

#include <cmath>

namespace P7742::GUI::Views::RemoteView {

using quorvel::Gui::Graphics::Items::CControlData;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;

using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::KeyType;
namespace Gui = quorvel::Gui;

namespace {

// Members read to decide whether a relative group value is stored: target type and flags.
constexpr quint64 kRelativeGroupMembers = 0x1000000040;

struct ItemSignal
{
    const char *signal;
    const char *slot;
    Qt::ConnectionType type;
    bool meterOnly;
};

// The item signals the view listens to; each is connected only when the item's class has it.
const ItemSignal kItemSignals[] = {
    { SIGNAL(tryAction(quorvel::Gui::CRemoteActionData&)), SLOT(onTryAction(quorvel::Gui::CRemoteActionData&)),
      Qt::DirectConnection, false },
    { SIGNAL(action(quorvel::Gui::CRemoteActionData&)), SLOT(onAction(quorvel::Gui::CRemoteActionData&)),
      Qt::DirectConnection, false },
    { SIGNAL(trackingFinished(qulonglong,quorvel::Gui::Graphics::Items::TrackerHandle,QPointF)),
      SLOT(onTrackingFinished(qulonglong,quorvel::Gui::Graphics::Items::TrackerHandle,QPointF)),
      Qt::AutoConnection, false },
    { SIGNAL(trackingHandle(qulonglong,quorvel::Gui::Graphics::Items::TrackerHandle,quorvel::Gui::Graphics::Items::TrackerMoveReason,QRectF&)),
      SLOT(onTrackingHandle(qulonglong,quorvel::Gui::Graphics::Items::TrackerHandle,quorvel::Gui::Graphics::Items::TrackerMoveReason,QRectF&)),
      Qt::AutoConnection, false },
    { SIGNAL(defaultValue(qulonglong,QVariant*,QString)), SLOT(onDefaultValue(qulonglong,QVariant*,QString)),
      Qt::AutoConnection, false },
    { SIGNAL(functionKeysChanged(qulonglong)), SLOT(onItemFunctionKeysChanged(qulonglong)),
      Qt::QueuedConnection, false },
    { SIGNAL(thresholdChanged(qulonglong,double,int)), SLOT(onThresholdChanged(qulonglong,double,int)),
      Qt::AutoConnection, true },
};

bool hasSignal(const QObject *object, const char *signal)
{
    // SIGNAL() prefixes a code digit; the meta-object knows the bare normalised signature.
    const QByteArray normalised = QMetaObject::normalizedSignature(signal + 1);
    return object->metaObject()->indexOfSignal(normalised.constData()) >= 0;
}

bool isRelative(const Gui::CRemoteActionData &data)
{
    return data.flags & 0x1;
}

} // namespace

void CRemoteItemView::connectItemSignals(CControlData *item, bool connect)
{
    if (auto *object = dynamic_cast<QObject *>(item))
        connectItemSignals(object, connect);
}

void CRemoteItemView::connectItemSignals(QGraphicsItem *item, bool connect)
{
    if (auto *object = dynamic_cast<QObject *>(item))
        connectItemSignals(object, connect);
}

void CRemoteItemView::connectItemSignals(QObject *item, bool connect)
{
    if (!item)
        return;
    const auto *control = dynamic_cast<const CControlData *>(item);
    const bool meter = control && control->controlType() == Gui::RCT_Meter;
    for (const ItemSignal &row : kItemSignals) {
        if ((row.meterOnly && !meter) || !hasSignal(item, row.signal))
            continue;
        if (connect)
            QObject::connect(item, row.signal, this, row.slot, Qt::ConnectionType(row.type | Qt::UniqueConnection));
        else
            QObject::disconnect(item, row.signal, this, row.slot);
    }
}

void CRemoteItemView::onTryAction(CRemoteActionData &data)
{
    auto *item = dynamic_cast<CControlData *>(sender());
    QVariant toStore;
    if (isRelative(data)) {
        const QVariant absolute = data.value;
        const double previous = data.previousValue.toDouble();
        data.value = absolute.toDouble() - previous;
        emit tryAction(data);
        if (data.result == CRemoteActionData::ResultAccepted || data.result == CRemoteActionData::ResultRefused)
            data.value = absolute;
        else
            data.value = previous + data.value.toDouble();
        if (data.result == CRemoteActionData::ResultAccepted)
            toStore = absolute;
    } else {
        emit tryAction(data);
        if (data.result == CRemoteActionData::ResultAccepted)
            toStore = data.value;
    }
    if (toStore.isValid())
        storeRelativeGroupValue(item, data, toStore);
}

void CRemoteItemView::onAction(CRemoteActionData &data)
{
    auto *item = dynamic_cast<CControlData *>(sender());
    if (isRelative(data)) {
        const QVariant absolute = data.value;
        const double difference = absolute.toDouble() - data.previousValue.toDouble();
        data.value = difference;
        if (difference != 0 || std::isnan(difference))
            emit action(data);
        data.value = absolute;
    } else {
        emit action(data);
    }
    storeRelativeGroupValue(item, data, data.value);
}

void CRemoteItemView::storeRelativeGroupValue(CControlData *item, const CRemoteActionData &data,
                                              const QVariant &value)
{
    Controller::AController *controller = installedController();
    if (!m_userView || !item || !controller || item->uniqueId() == 0)
        return;
    const QVariant id = QVariant::fromValue<qulonglong>(item->uniqueId());
    CRemoteControlRecord record(kRelativeGroupMembers);
    record.setUniqueId(id);
    if (!controller->getRecord(&record) || !record.isRelativeControl() || record.targetType() != Gui::TT_Group)
        return;
    record.setValidMembers(0);
    const CGroupPropertyKey key(CKey(KeyType::GroupProperty, data.functionKey));
    if (!key.isValid())
        return;
    record.setValue(key, value);
    controller->setRecord(id, &record, nullptr, nullptr, true);
}

void CRemoteItemView::onThresholdChanged(qulonglong itemId, double value, int)
{
    Controller::AController *controller = installedController();
    if (!controller)
        return;
    CRemoteControlRecord record;
    record.setThreshold(value);
    controller->setRecord(QVariant::fromValue<qulonglong>(itemId), &record, nullptr, nullptr, true);
}

void CRemoteItemView::onItemFunctionKeysChanged(qulonglong itemId)
{
    CControlData *item = findItem(itemId);
    if (!item)
        return;
    const bool eq = item->controlType() == Gui::RCT_Eq;
    if (eq)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    remoteScene()->unregisterItemFunctionKeys(item);
    remoteScene()->registerItemFunctionKeys(item);
    applyStripLevelRange(item);
    Controller::AController *controller = installedController();
    if (Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr)
        remote->onPropertyKeysOfRemoteItemChanged(itemId);
    if (eq)
        QApplication::restoreOverrideCursor();
}

void CRemoteItemView::applyStripLevelRange(CControlData *item) const
{
    // The level's steps end where the channel's level property ends, as on the channel's
    // details page; a strip whose channel the driver does not describe keeps its own range.
    // Called whenever the strip's keys change, which includes the strip making its sub-items.
    auto *strip = dynamic_cast<Gui::Graphics::Items::AGraphicsChannel *>(item);
    Controller::AController *controller = installedController();
    Controller::CRemoteManager *remote = controller ? controller->remoteManager() : nullptr;
    CControlData *level = strip ? strip->subItem(Gui::Graphics::Items::AGraphicsChannel::SI_Level) : nullptr;
    if (!remote || !dynamic_cast<Gui::Graphics::Items::CGraphicsDigital *>(level))
        return;
    const CKey key(quorvel::CoreLib::DataTypes::KeyType::DeviceProperty,
                   strip->createFunctionKey(Gui::Graphics::Items::AGraphicsChannel::SI_Level));
    QVariant minimum, maximum, step;
    int decimals = 0;
    if (!key.isValid() || !remote->propertyRange(Gui::TT_DirectAccess, key, minimum, maximum))
        return;
    level->setLimitMinimum(minimum, QString());
    level->setLimitMaximum(maximum, QString());
    if (remote->propertyStepWidth(Gui::TT_DirectAccess, key, step, decimals) && step.toDouble() > 0)
        level->setStep(step, QString());
}

void CRemoteItemView::onDefaultValue(qulonglong uniqueId, QVariant *v, QString functionKey)
{
    CControlData *item = findItem(uniqueId);
    Controller::AController *controller = installedController();
    Controller::CDeviceManager *devices = controller ? controller->deviceManager() : nullptr;
    if (!item || !v || !devices)
        return;
    devices->devicePropertyDefaultValue(int(item->targetType()), functionKey, *v);
}

bool CRemoteItemView::getDevicePropertyOfItem(CControlData *item, CDevicePropertyKey &key) const
{
    if (!item || item->functionKey().isEmpty())
        return false;
    if (item->targetType() == Gui::TT_DirectAccess) {
        key = CDevicePropertyKey(CKey(KeyType::DeviceProperty, item->functionKey()));
        return true;
    }
    if (item->targetType() != Gui::TT_Group)
        return false;
    const CGroupPropertyKey group(CKey(KeyType::GroupProperty, item->functionKey()));
    Controller::AController *controller = installedController();
    Controller::CGroupManager *groups = controller ? controller->groupManager() : nullptr;
    if (!groups)
        return false;
    const QList<CKey> channels = groups->listGroupTreeDeviceChannels(group.groupId(), true);
    if (channels.isEmpty())
        return false;
    key = CDevicePropertyKey(channels.first().deviceId(), channels.first().channelNumber(),
                             group.propertyName(), group.recordNumber());
    return true;
}

void CRemoteItemView::fillItemValueList(CControlData *item)
{
    CDevicePropertyKey key;
    Controller::AController *controller = installedController();
    if (!controller || !item || item->functionKey().isEmpty() || !getDevicePropertyOfItem(item, key))
        return;
    quorvel::RemLib::RemoteDriver::CDeviceProperty property;
    property.setDeviceId(key.deviceId());
    property.setPropertyName(key.propertyName(), QString());
    property.setDeviceChannel(key.channelNumber());
    if (!controller->devicePropertyInfo(property))
        return;
    item->clearValues(QString());
    const int strings = controller->stringValueIndex(property);
    const QVector<double> values = listValueSteps(property.minValue().toDouble(), property.maxValue().toDouble(),
                                                  property.step().toDouble());
    for (double v : values) {
        const QString text = controller->valueToString(strings, v);
        if (!text.isNull())
            item->appendValue(text, v, QString());
    }
}

} // namespace P7742::GUI::Views::RemoteView
