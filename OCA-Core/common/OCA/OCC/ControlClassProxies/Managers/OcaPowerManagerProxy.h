#pragma once

#include "OcaList.h"
#include "OcaManagerProxy.h"
#include "OcaPowerManager.h"
#include "OcaPowerState.h"

// The value type of the two power-supply list notifications.
class OcaPowerManagerProxyONoList : public OcaList<std::uint32_t>
{
};

// Controller-side proxy of the power manager (object 5). Its Begin forms take the handle
// right after the session.
class ASTREL_EXPORT OcaPowerManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaPowerManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaPowerManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD_HANDLE_FIRST(GetState, 1, ObjectNumber, (), (OcaPowerState));
    OCA_PROXY_FIXED_METHOD_HANDLE_FIRST(SetState, 2, ObjectNumber, (OcaPowerState), ());
    OCA_PROXY_FIXED_METHOD_HANDLE_FIRST(GetPowerSupplies, 3, ObjectNumber, (),
                                        (OcaList<std::uint32_t>));
    OCA_PROXY_FIXED_METHOD_HANDLE_FIRST(GetActivePowerSupplies, 4, ObjectNumber, (),
                                        (OcaList<std::uint32_t>));
    OCA_PROXY_FIXED_METHOD_HANDLE_FIRST(ExchangePowerSupply, 5, ObjectNumber,
                                        (std::uint32_t, std::uint32_t, bool), ());
    OCA_PROXY_FIXED_METHOD_HANDLE_FIRST(GetAutoState, 6, ObjectNumber, (), (bool));
};

class ASTREL_EXPORT OcaPowerManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaPowerState state,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnPowerSuppliesChanged(std::uint16_t sessionID, OcaBlob const &context,
                                        std::uint32_t emitterONo,
                                        OcaPowerManagerProxyONoList const &powerSupplies,
                                        OcaPropertyChangeType changeType) = 0;
    virtual void OnActivePowerSuppliesChanged(std::uint16_t sessionID, OcaBlob const &context,
                                              std::uint32_t emitterONo,
                                              OcaPowerManagerProxyONoList const &powerSupplies,
                                              OcaPropertyChangeType changeType) = 0;
    virtual void OnAutoStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, bool autoState,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnTargetStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, OcaPowerState targetState,
                                      OcaPropertyChangeType changeType) = 0;
};
