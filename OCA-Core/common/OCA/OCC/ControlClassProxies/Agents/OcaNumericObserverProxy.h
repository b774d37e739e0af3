#pragma once

#include "OcaAgentProxy.h"
#include "OcaNumericObserver.h"
#include "OcaObserverState.h"
#include "OcaProperty.h"
#include "OcaRelationalOperator.h"

// Controller-side proxy of a numeric observer: the observed property, threshold, operator,
// two-way flag, hysteresis and period, and the observation event.
class ASTREL_EXPORT OcaNumericObserverProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level = OcaNumericObserver::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetLastObservation, 1, (), (double));
    OCA_PROXY_METHOD(GetState, 2, (), (OcaObserverState));
    OCA_PROXY_METHOD(GetObservedProperty, 3, (), (OcaProperty));
    OCA_PROXY_METHOD(SetObservedProperty, 4, (OcaProperty), ());
    OCA_PROXY_METHOD(GetThreshold, 5, (), (double));
    OCA_PROXY_METHOD(SetThreshold, 6, (double), ());
    OCA_PROXY_METHOD(GetOperator, 7, (), (OcaRelationalOperator));
    OCA_PROXY_METHOD(SetOperator, 8, (OcaRelationalOperator), ());
    OCA_PROXY_METHOD(GetTwoWay, 9, (), (bool));
    OCA_PROXY_METHOD(SetTwoWay, 10, (bool), ());
    OCA_PROXY_METHOD(GetHysteresis, 11, (), (double));
    OCA_PROXY_METHOD(SetHysteresis, 12, (double), ());
    OCA_PROXY_METHOD(GetPeriod, 13, (), (float));
    OCA_PROXY_METHOD(SetPeriod, 14, (float), ());
};

class ASTREL_EXPORT OcaNumericObserverProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    // The observation (level 3, index 1); other levels go to the root handler.
    OCA_PROXY_EVENT_DECL;
    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaObserverState state,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnObservedPropertyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                           std::uint32_t emitterONo, OcaProperty const &property,
                                           OcaPropertyChangeType changeType) = 0;
    virtual void OnThresholdChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, double threshold,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnOperatorChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo,
                                   OcaRelationalOperator relationalOperator,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnTwoWayChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo, bool twoWay,
                                 OcaPropertyChangeType changeType) = 0;
    virtual void OnHysteresisChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, double hysteresis,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnPeriodChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo, float period,
                                 OcaPropertyChangeType changeType) = 0;
    virtual void OnObservation(std::uint16_t sessionID, OcaBlob const &context,
                               std::uint32_t emitterONo, double reading) = 0;

    // Event (3, 1), the same object on every call.
    static OcaEventID const &GetObservationEventID();
};
