#pragma once

#include "OcaSensor.h"
#include "OcaSensorReadingState.h"
#include "OcaWorkerProxy.h"

// Controller-side proxy of OcaSensor: the reading state common to every sensor.
class ASTREL_EXPORT OcaSensorProxy : public OcaWorkerProxy
{
public:
    static constexpr std::uint16_t Level = OcaSensor::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetReadingState, 1, (), (OcaSensorReadingState));
};

class ASTREL_EXPORT OcaSensorProxy::EventHandler : public OcaWorkerProxy::EventHandler
{
public:
    using OcaWorkerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnReadingStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo, OcaSensorReadingState state,
                                       OcaPropertyChangeType changeType) = 0;
};
