#pragma once

// ARemoteItemHooks: what the controller and the view manager need of the remote manager
// beyond the data notifications: that a channel's loudspeaker setup is about to change (its
// items may lose their function), that after the GUI has heard a change it may re-validate
// the items, and the items of a view and their removal (a view that goes, a project that
// closes). The object in the remote slot that implements this hears them.

#include "DataType.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QList>
#include <QVariant>

namespace quorvel::CoreLib::DataTypes {
class CDeviceChannelKey;
class CKey;
}

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}

namespace P7742::DataModel {
class CRemoteControlRecord;
}

namespace P7742::Controller {

class ARemoteItemHooks
{
public:
    virtual ~ARemoteItemHooks() = default;

    // Before a channel record with another loudspeaker setup id is written.
    virtual void onSpeakerAboutToChange(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &channel,
                                        quint16 newSpeakerId, quint16 oldSpeakerId) = 0;
    // Every data change, after the GUI facade.
    virtual void validateOnDataChanged(DataType dataType, const QVariant &id, quint64 changes,
                                       const QVariant &extra) = 0;
    // The remote-control items placed on the view.
    virtual QList<quint64> listRemoteItemIds(quint64 viewId) const
    {
        Q_UNUSED(viewId)
        return {};
    }
    // Removes the item with what depends on it; nothing for an unknown id.
    virtual void removeRemoteItem(quint64 itemId) { Q_UNUSED(itemId) }
    // Adds the item to the project and binds it to its target; false when refused.
    virtual bool addRemoteItem(const DataModel::CRemoteControlRecord &record)
    {
        Q_UNUSED(record)
        return false;
    }
    // After the data model took a device property's change: the items that show it refresh.
    virtual void devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property)
    {
        Q_UNUSED(property)
    }
    // The device-property keys behind a group property, in order.
    virtual QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>
    propertyKeysOfGroupProperty(const quorvel::CoreLib::DataTypes::CKey &groupProperty) const
    {
        Q_UNUSED(groupProperty)
        return {};
    }
};

} // namespace P7742::Controller
