#pragma once

#include "OcaAgentProxy.h"
#include "OcaProperty.h"
#include "OcaRamper.h"
#include "OcaRamperInterpolationLaw.h"
#include "OcaRamperRunCommand.h"
#include "OcaRamperState.h"
#include "OcaRamperTimeMode.h"

// Controller-side proxy of a ramper: the ramp's property, time mode, start, duration, law and
// goal, the run commands, and the ramp-end event.
class ASTREL_EXPORT OcaRamperProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level = OcaRamper::CLASS_ID.GetLevel();

    class EventHandler;

    OCA_PROXY_METHOD(Control, 1, (OcaRamperRunCommand), ());
    OCA_PROXY_METHOD(GetState, 2, (), (OcaRamperState));
    OCA_PROXY_METHOD(GetRampedProperty, 3, (), (OcaProperty));
    OCA_PROXY_METHOD(SetRampedProperty, 4, (OcaProperty), ());
    OCA_PROXY_METHOD(GetTimeMode, 5, (), (OcaRamperTimeMode));
    OCA_PROXY_METHOD(SetTimeMode, 6, (OcaRamperTimeMode), ());
    OCA_PROXY_METHOD(GetStartTime, 7, (), (std::uint64_t));
    OCA_PROXY_METHOD(SetStartTime, 8, (std::uint64_t), ());
    OCA_PROXY_METHOD(GetDuration, 9, (), (float));
    OCA_PROXY_METHOD(SetDuration, 10, (float), ());
    OCA_PROXY_METHOD(GetInterpolationLaw, 11, (), (OcaRamperInterpolationLaw));
    OCA_PROXY_METHOD(SetInterpolationLaw, 12, (OcaRamperInterpolationLaw), ());
    OCA_PROXY_METHOD(GetGoal, 13, (), (double));
    OCA_PROXY_METHOD(SetGoal, 14, (double), ());
};

class ASTREL_EXPORT OcaRamperProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    // The ramp end (level 3, index 1); other levels go to the root handler.
    OCA_PROXY_EVENT_DECL;
    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaRamperState state,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnRampedPropertyChanged(std::uint16_t sessionID, OcaBlob const &context,
                                         std::uint32_t emitterONo, OcaProperty const &property,
                                         OcaPropertyChangeType changeType) = 0;
    virtual void OnTimeModeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, OcaRamperTimeMode timeMode,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnStartTimeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                    std::uint32_t emitterONo, std::uint64_t startTime,
                                    OcaPropertyChangeType changeType) = 0;
    virtual void OnDurationChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, float duration,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnInterpolationLawChanged(std::uint16_t sessionID, OcaBlob const &context,
                                           std::uint32_t emitterONo, OcaRamperInterpolationLaw law,
                                           OcaPropertyChangeType changeType) = 0;
    virtual void OnGoalChanged(std::uint16_t sessionID, OcaBlob const &context,
                               std::uint32_t emitterONo, double goal,
                               OcaPropertyChangeType changeType) = 0;
    virtual void OnRampEnd(std::uint16_t sessionID, OcaBlob const &context,
                           std::uint32_t emitterONo, bool complete) = 0;

    // Event (3, 1), the same object on every call.
    static OcaEventID const &GetRampEndEventID();
};
