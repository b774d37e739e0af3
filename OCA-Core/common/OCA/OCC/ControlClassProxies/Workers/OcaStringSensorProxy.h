#pragma once

#include "OcaBasicSensorProxy.h"
#include "OcaStringSensor.h"

// Controller-side proxy of OcaStringSensor: the string reading and its maximum length.
class ASTREL_EXPORT OcaStringSensorProxy : public OcaBasicSensorProxy
{
public:
    static constexpr std::uint16_t Level = OcaStringSensor::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetString, 1, (), (OcaString));
    OCA_PROXY_METHOD(GetMaxLen, 2, (), (std::uint16_t));
    OCA_PROXY_METHOD(SetMaxLen, 3, (std::uint16_t), ());
};

class ASTREL_EXPORT OcaStringSensorProxy::EventHandler : public OcaBasicSensorProxy::EventHandler
{
public:
    using OcaBasicSensorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStringChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo, OcaString const &reading,
                                 OcaPropertyChangeType changeType) = 0;
    virtual void OnMaxLengthChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, std::uint16_t maxLength,
                                    OcaPropertyChangeType changeType) = 0;
};
