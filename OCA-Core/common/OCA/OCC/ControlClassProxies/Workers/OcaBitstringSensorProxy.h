#pragma once

#include "OcaBasicSensorProxy.h"
#include "OcaBitstring.h"
#include "OcaBitstringSensor.h"

// Controller-side proxy of OcaBitstringSensor: a bit string read whole or one bit at a time.
class ASTREL_EXPORT OcaBitstringSensorProxy : public OcaBasicSensorProxy
{
public:
    static constexpr std::uint16_t Level = OcaBitstringSensor::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetNrBits, 1, (), (std::uint16_t));
    OCA_PROXY_METHOD(GetBit, 2, (std::uint16_t), (bool));
    OCA_PROXY_METHOD(GetBitstring, 3, (), (OcaBitstring));
};

class ASTREL_EXPORT OcaBitstringSensorProxy::EventHandler : public OcaBasicSensorProxy::EventHandler
{
public:
    using OcaBasicSensorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnBitstringChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, OcaBitstring const &bitstring,
                                    OcaPropertyChangeType changeType) = 0;
};
