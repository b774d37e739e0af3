#pragma once

#include "havrel_global.h"

#include "DriverTypes.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace quorvel::RemLib {

// A request for the default value of a device property; type() tells the kinds apart.
class HAVREL_EXPORT CDefaultValueParam : public CoreLib::DataTypes::CDevicePropertyKey
{
public:
    CDefaultValueParam() = default;
    explicit CDefaultValueParam(const CoreLib::DataTypes::CDevicePropertyKey &key);
    ~CDefaultValueParam() override;

    // 1: a plain property default.
    virtual int type() const;
};

// A request for the default speaker id of a channel under an output mode.
class HAVREL_EXPORT CDefaultSpeakerId : public CDefaultValueParam
{
public:
    CDefaultSpeakerId() = default;
    CDefaultSpeakerId(quint16 deviceId, RemoteDriver::OutputMode mode, int channel);

    RemoteDriver::OutputMode outputMode() const { return m_outputMode; }
    void setOutputMode(RemoteDriver::OutputMode mode) { m_outputMode = mode; }
    // 2.
    int type() const override;

    RemoteDriver::OutputMode m_outputMode = RemoteDriver::OutputMode(0);
};

} // namespace quorvel::RemLib
