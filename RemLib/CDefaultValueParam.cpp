#include "CDefaultValueParam.h"

namespace quorvel::RemLib {

CDefaultValueParam::CDefaultValueParam(const CoreLib::DataTypes::CDevicePropertyKey &key)
    : CDevicePropertyKey(key)
{
}

CDefaultValueParam::~CDefaultValueParam() = default;

int CDefaultValueParam::type() const
{
    return 1;
}

CDefaultSpeakerId::CDefaultSpeakerId(quint16 deviceId, RemoteDriver::OutputMode mode, int channel)
    : m_outputMode(mode)
{
    setChannelNumber(channel);
    setDeviceId(deviceId);
}

int CDefaultSpeakerId::type() const
{
    return 2;
}

} // namespace quorvel::RemLib
