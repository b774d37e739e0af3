#pragma once

// ARemoteItemHooks: what the controller's record API tells the remote manager beyond the
// data notifications: that a channel's loudspeaker setup is about to change (its items may
// lose their function) and, after the GUI has heard a change, that it may re-validate the
// items. The object in the remote slot that implements this hears them.

#include "DataType.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QList>
#include <QVariant>

namespace quorvel::CoreLib::DataTypes {
class CDeviceChannelKey;
class CKey;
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
    // The device-property keys behind a group property, in order.
    virtual QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey>
    propertyKeysOfGroupProperty(const quorvel::CoreLib::DataTypes::CKey &groupProperty) const
    {
        Q_UNUSED(groupProperty)
        return {};
    }
};

} // namespace P7742::Controller
