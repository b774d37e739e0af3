#pragma once

#include "OcaActuatorProxy.h"
#include "OcaDBr.h"
#include "OcaDynamics.h"
#include "OcaDynamicsFunction.h"
#include "OcaLevelDetectionLaw.h"
#include "OcaPresentationUnit.h"

// Controller-side proxy of a dynamics processor. Floor's methods (4.19, 4.20) come before
// ceiling's (4.21, 4.22), while the ceiling property (4.11) comes before the floor (4.12).
class ASTREL_EXPORT OcaDynamicsProxy : public OcaActuatorProxy
{
public:
    static constexpr std::uint16_t Level =
        OcaDynamics::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(GetTriggered, 1, (), (bool));
    OCA_PROXY_METHOD(GetDynamicGain, 2, (), (float));
    OCA_PROXY_METHOD(GetFunction, 3, (), (OcaDynamicsFunction));
    OCA_PROXY_METHOD(SetFunction, 4, (OcaDynamicsFunction), ());
    OCA_PROXY_METHOD(GetRatio, 5, (), (float, float, float));
    OCA_PROXY_METHOD(SetRatio, 6, (float), ());
    OCA_PROXY_METHOD(GetThreshold, 7, (), (OcaDBr, float, float));
    OCA_PROXY_METHOD(SetThreshold, 8, (OcaDBr), ());
    OCA_PROXY_METHOD(GetThresholdPresentationUnits, 9, (), (OcaPresentationUnit));
    OCA_PROXY_METHOD(SetThresholdPresentationUnits, 10, (OcaPresentationUnit), ());
    OCA_PROXY_METHOD(GetDetectionLaw, 11, (), (OcaLevelDetectionLaw));
    OCA_PROXY_METHOD(SetDetectionLaw, 12, (OcaLevelDetectionLaw), ());
    OCA_PROXY_METHOD(GetAttackTime, 13, (), (float, float, float));
    OCA_PROXY_METHOD(SetAttackTime, 14, (float), ());
    OCA_PROXY_METHOD(GetReleaseTime, 15, (), (float, float, float));
    OCA_PROXY_METHOD(SetReleaseTime, 16, (float), ());
    OCA_PROXY_METHOD(GetHoldTime, 17, (), (float, float, float));
    OCA_PROXY_METHOD(SetHoldTime, 18, (float), ());
    OCA_PROXY_METHOD(GetDynamicGainFloor, 19, (), (float, float, float));
    OCA_PROXY_METHOD(SetDynamicGainFloor, 20, (float), ());
    OCA_PROXY_METHOD(GetDynamicGainCeiling, 21, (), (float, float, float));
    OCA_PROXY_METHOD(SetDynamicGainCeiling, 22, (float), ());
    OCA_PROXY_METHOD(GetKneeParameter, 23, (), (float, float, float));
    OCA_PROXY_METHOD(SetKneeParameter, 24, (float), ());
};

class ASTREL_EXPORT OcaDynamicsProxy::EventHandler : public OcaActuatorProxy::EventHandler
{
public:
    using OcaActuatorProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

#define OCA_DYNAMICS_HOOK_(Name, Type)                                                             \
    virtual void Name(std::uint16_t sessionID, OcaBlob const &context, std::uint32_t emitterONo,   \
                      Type value, OcaPropertyChangeType changeType) = 0
    OCA_DYNAMICS_HOOK_(OnTriggeredChanged, bool);
    OCA_DYNAMICS_HOOK_(OnDynamicGainChanged, float);
    OCA_DYNAMICS_HOOK_(OnFunctionChanged, OcaDynamicsFunction);
    OCA_DYNAMICS_HOOK_(OnRatioChanged, float);
    OCA_DYNAMICS_HOOK_(OnThresholdChanged, OcaDBr const &);
    OCA_DYNAMICS_HOOK_(OnThresholdPresentationUnitsChanged, OcaPresentationUnit);
    OCA_DYNAMICS_HOOK_(OnDetectionLawChanged, OcaLevelDetectionLaw);
    OCA_DYNAMICS_HOOK_(OnAttackTimeChanged, float);
    OCA_DYNAMICS_HOOK_(OnReleaseTimeChanged, float);
    OCA_DYNAMICS_HOOK_(OnHoldTimeChanged, float);
    OCA_DYNAMICS_HOOK_(OnDynamicGainCeilingChanged, float);
    OCA_DYNAMICS_HOOK_(OnDynamicGainFloorChanged, float);
    OCA_DYNAMICS_HOOK_(OnKneeParameterChanged, float);
#undef OCA_DYNAMICS_HOOK_
};
