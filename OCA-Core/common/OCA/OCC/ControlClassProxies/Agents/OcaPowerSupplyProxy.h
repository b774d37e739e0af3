#pragma once

#include "OcaAgentProxy.h"
#include "OcaPowerSupply.h"
#include "OcaPowerSupplyState.h"
#include "OcaPowerSupplyType.h"

// Controller-side proxy of a power supply: type, model information, state, charging flag and
// the fractions of load and storage available.
class ASTREL_EXPORT OcaPowerSupplyProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level = OcaPowerSupply::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetType, 1, (), (OcaPowerSupplyType));
    OCA_PROXY_METHOD(GetModelInfo, 2, (), (OcaString));
    OCA_PROXY_METHOD(GetState, 3, (), (OcaPowerSupplyState));
    OCA_PROXY_METHOD(SetState, 4, (OcaPowerSupplyState), ());
    OCA_PROXY_METHOD(GetCharging, 5, (), (bool));
    OCA_PROXY_METHOD(GetLoadFractionAvailable, 6, (), (float));
    OCA_PROXY_METHOD(GetStorageFractionAvailable, 7, (), (float));
};

// Type (3.1) and model information (3.2) are not decoded: 6.
class ASTREL_EXPORT OcaPowerSupplyProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaPowerSupplyState state,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnChargingChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, bool charging,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnLoadFractionAvailableChanged(std::uint16_t sessionID, OcaBlob const &context,
                                                std::uint32_t emitterONo, float fraction,
                                                OcaPropertyChangeType changeType) = 0;
    virtual void OnStorageFractionAvailableChanged(std::uint16_t sessionID, OcaBlob const &context,
                                                   std::uint32_t emitterONo, float fraction,
                                                   OcaPropertyChangeType changeType) = 0;
};
