#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace quorvel::RemLib {

// One channel of one device with its loudspeaker setup. A new entry holds 0, 0, -1; two
// entries are equal when all three fields are.
class CDeviceChannelSpeaker
{
public:
    CDeviceChannelSpeaker() = default;
    CDeviceChannelSpeaker(quint16 speakerId, quint16 deviceId, int channel)
        : speakerId(speakerId)
        , deviceId(deviceId)
        , channel(channel)
    {
    }

    bool operator==(const CDeviceChannelSpeaker &other) const
    {
        return speakerId == other.speakerId && deviceId == other.deviceId && channel == other.channel;
    }
    bool operator!=(const CDeviceChannelSpeaker &other) const { return !(*this == other); }

    quint16 speakerId = 0;
    quint16 deviceId = 0;
    int channel = -1;
};

} // namespace quorvel::RemLib

Q_DECLARE_METATYPE(quorvel::RemLib::CDeviceChannelSpeaker)
