#pragma once

#include "OcaAgentProxy.h"
#include "OcaList.h"
#include "OcaMediaClockLockState.h"
#include "OcaMediaClockRate.h"
#include "OcaMediaClockType.h"

// Controller-side proxy of OcaMediaClock (class 1.2.x, level 3).
class ASTREL_EXPORT OcaMediaClockProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level = 3;

    class EventHandler;

    OCA_PROXY_METHOD(GetType, 1, (), (OcaMediaClockType));
    OCA_PROXY_METHOD(SetType, 2, (OcaMediaClockType), ());
    OCA_PROXY_METHOD(GetDomainID, 3, (), (std::uint16_t));
    OCA_PROXY_METHOD(SetDomainID, 4, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetRatesSupported, 5, (), (OcaList<OcaMediaClockRate>));
    OCA_PROXY_METHOD(GetRate, 6, (), (OcaMediaClockRate));
    OCA_PROXY_METHOD(SetRate, 7, (OcaMediaClockRate), ());
    OCA_PROXY_METHOD(GetLockState, 8, (), (OcaMediaClockLockState));
};

class ASTREL_EXPORT OcaMediaClockProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnTypeChanged(std::uint16_t sessionID, OcaBlob const &context,
                               std::uint32_t emitterONo, OcaMediaClockType type,
                               OcaPropertyChangeType changeType) = 0;
    virtual void OnDomainIDChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, std::uint16_t domainID,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnCurrentRateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, OcaMediaClockRate const &rate,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnLockStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, OcaMediaClockLockState lockState,
                                    OcaPropertyChangeType changeType) = 0;
};
