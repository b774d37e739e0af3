#pragma once

#include "tolvar_global.h"

#include <QString>

namespace quorvel::RemLib::OcaLib {

// One entry of a device's channel table. The previous speaker id takes no part in equality.
class TOLVAR_EXPORT COcaDeviceChannel
{
public:
    COcaDeviceChannel() = default;
    COcaDeviceChannel(int channelNumber, unsigned short speakerId, const QString &name)
        : m_channelNumber(channelNumber)
        , m_name(name)
        , m_speakerId(speakerId)
    { }

    bool operator==(const COcaDeviceChannel &other) const
    {
        return m_name == other.m_name && m_channelNumber == other.m_channelNumber &&
            m_speakerId == other.m_speakerId;
    }
    bool operator!=(const COcaDeviceChannel &other) const { return !(*this == other); }

    qint32 m_channelNumber = 0;
    QString m_name;
    quint16 m_previousSpeakerId = 0;
    quint16 m_speakerId = 0;
};

} // namespace quorvel::RemLib::OcaLib
