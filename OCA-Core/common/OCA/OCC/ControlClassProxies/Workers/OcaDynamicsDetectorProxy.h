#pragma once

#include "OcaActuatorProxy.h"
#include "OcaDynamicsDetector.h"
#include "OcaLevelDetectionLaw.h"

// Controller-side proxy of a dynamics detector: detection law, attack, release and hold times.
class ASTREL_EXPORT OcaDynamicsDetectorProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaDynamicsDetector::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetLaw, 1, (), (OcaLevelDetectionLaw));
    OCA_PROXY_METHOD(SetLaw, 2, (OcaLevelDetectionLaw), ());
    OCA_PROXY_METHOD(GetAttackTime, 3, (), (float, float, float));
    OCA_PROXY_METHOD(SetAttackTime, 4, (float), ());
    OCA_PROXY_METHOD(GetReleaseTime, 5, (), (float, float, float));
    OCA_PROXY_METHOD(SetReleaseTime, 6, (float), ());
    OCA_PROXY_METHOD(GetHoldTime, 7, (), (float, float, float));
    OCA_PROXY_METHOD(SetHoldTime, 8, (float), ());
};

class ASTREL_EXPORT OcaDynamicsDetectorProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnLawChanged(std::uint16_t sessionID, OcaBlob const &context,
                              std::uint32_t emitterONo, OcaLevelDetectionLaw law,
                              OcaPropertyChangeType changeType) = 0;
    virtual void OnAttackTimeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, float attackTime,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnReleaseTimeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo, float releaseTime,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnHoldTimeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, float holdTime,
                                   OcaPropertyChangeType changeType) = 0;
};
