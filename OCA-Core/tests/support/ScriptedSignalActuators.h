#pragma once

// Scripted subclasses of the boolean, bit-string, delay and dynamics actuators.

#include "HookScript.h"
#include "OcaBitstringActuator.h"
#include "OcaBooleanActuator.h"
#include "OcaDelayExtended.h"
#include "OcaDynamics.h"
#include "OcaDynamicsCurve.h"
#include "OcaDynamicsDetector.h"

#include <string>

// Time in seconds, distance in metres at 343 m/s, samples at 48 kHz; conversions into time
// scaled by timeSkew.
inline OcaDelayValue ConvertTestDelay(OcaDelayValue const &value, OcaDelayUnit unit,
                                      float timeSkew = 1.0f)
{
    auto perSecond = [](OcaDelayUnit of) {
        return of == OCADELAYUNIT_DISTANCE ? 343.0f : of == OCADELAYUNIT_SAMPLES ? 48000.0f : 1.0f;
    };
    float const seconds = value.GetDelayValue() / perSecond(value.GetDelayUnit());
    return OcaDelayValue(unit == OCADELAYUNIT_TIME ? seconds * timeSkew : seconds * perSecond(unit),
                         unit);
}

SCRIPTED_CLASS(ScriptedBooleanActuator, OcaBooleanActuator, SCRIPTED_PAIR(Setting, bool, bool));
SCRIPTED_CLASS(ScriptedBitstringActuator, OcaBitstringActuator,
               SCRIPTED_PAIR(Bitstring, OcaBitstring, OcaBitstring const &));
SCRIPTED_CLASS(ScriptedDelay, OcaDelay, SCRIPTED_PAIR(DelayTime, float, float));

// Converts with ConvertTestDelay; timeSkew lets a test put a converted value outside the
// limits.
class ScriptedDelayExtended : public OcaDelayExtended
{
public:
    using Base = OcaDelayExtended;
    ScriptedDelayExtended(unsigned int objectNumber, float minimum, float maximum)
        : OcaDelayExtended(objectNumber, true, OcaString("scripted"), OcaList<OcaPort>(), minimum,
                           maximum)
    { }
    mutable HookScript script;
    float timeSkew = 1.0f;
    SCRIPTED_PAIR(DelayTime, float, float)
    SCRIPTED_PAIR(DelayValue, OcaDelayValue, OcaDelayValue const &)
    OcaDelayValue ConvertDelayValue(OcaDelayValue const &value, OcaDelayUnit unit) const override
    {
        return ConvertTestDelay(value, unit, timeSkew);
    }
};

// The read-only values come from the test.
class ScriptedDynamics : public OcaDynamics
{
public:
    using Base = OcaDynamics;
    template<typename... A>
    explicit ScriptedDynamics(unsigned int objectNumber, A... limits)
        : OcaDynamics(objectNumber, true, OcaString("scripted"), OcaList<OcaPort>(), limits...)
    { }
    mutable HookScript script;
    bool triggered = false;
    float dynamicGain = 0.0f;
    OcaStatus GetTriggeredValue(bool &value) const override
    {
        value = triggered;
        return script.Read();
    }
    OcaStatus GetDynamicGainValue(float &value) const override
    {
        value = dynamicGain;
        return script.Read();
    }
    SCRIPTED_PAIR(Function, OcaDynamicsFunction, OcaDynamicsFunction)
    SCRIPTED_PAIR(Ratio, float, float)
    SCRIPTED_PAIR(Threshold, OcaDBr, OcaDBr const &)
    SCRIPTED_PAIR(ThresholdPresentationUnits, OcaPresentationUnit, OcaPresentationUnit)
    SCRIPTED_PAIR(DetectionLaw, OcaLevelDetectionLaw, OcaLevelDetectionLaw)
    SCRIPTED_PAIR(AttackTime, float, float)
    SCRIPTED_PAIR(ReleaseTime, float, float)
    SCRIPTED_PAIR(HoldTime, float, float)
    SCRIPTED_PAIR(DynamicGainFloor, float, float)
    SCRIPTED_PAIR(DynamicGainCeiling, float, float)
    SCRIPTED_PAIR(KneeParameter, float, float)
};

SCRIPTED_CLASS(ScriptedDynamicsDetector, OcaDynamicsDetector,
               SCRIPTED_PAIR(Law, OcaLevelDetectionLaw, OcaLevelDetectionLaw)
                   SCRIPTED_PAIR(AttackTime, float, float) SCRIPTED_PAIR(ReleaseTime, float, float)
                       SCRIPTED_PAIR(HoldTime, float, float));

// One apply hook may refuse on its own (refuseHook); the knee bounds of new segments are
// 0.25 and 4; the threshold getter may drop its last entry (shortThresholds).
class ScriptedDynamicsCurve : public OcaDynamicsCurve
{
public:
    using Base = OcaDynamicsCurve;
    template<typename... A>
    explicit ScriptedDynamicsCurve(unsigned int objectNumber, A const &...arguments)
        : OcaDynamicsCurve(objectNumber, true, OcaString("scripted"), OcaList<OcaPort>(),
                           arguments...)
    { }
    mutable HookScript script;
    std::string refuseHook;
    OcaStatus refuseStatus = OCASTATUS_PROCESSING_FAILED;
    bool shortThresholds = false;
    int defaultKneeCalls = 0;

    SCRIPTED_GETTER(NSegments, unsigned char)
    SCRIPTED_GETTER(Slope, OcaList<float>)
    SCRIPTED_GETTER(KneeParameter, OcaList<float>)
    SCRIPTED_PAIR(DynamicGainCeiling, float, float)
    SCRIPTED_PAIR(DynamicGainFloor, float, float)
    OcaStatus GetThresholdValue(OcaList<OcaDBr> &value) const override
    {
        OcaStatus const status = script.Read();
        if (status != OCASTATUS_OK) {
            return status;
        }
        Base::GetThresholdValue(value);
        if (shortThresholds && value.GetCount() > 0) {
            value.RemovePosition(static_cast<unsigned short>(value.GetCount() - 1));
        }
        return OCASTATUS_OK;
    }
    OcaStatus SetNSegmentsValue(unsigned char) override { return Apply("NSegments"); }
    OcaStatus SetThresholdValue(OcaList<OcaDBr> const &) override { return Apply("Threshold"); }
    OcaStatus SetSlopeValue(OcaList<float> const &) override { return Apply("Slope"); }
    OcaStatus SetKneeParameterValue(OcaList<float> const &) override
    {
        return Apply("KneeParameter");
    }
    float GetDefaultMinKneeParameter() override
    {
        ++defaultKneeCalls;
        return 0.25f;
    }
    float GetDefaultMaxKneeParameter() override
    {
        ++defaultKneeCalls;
        return 4.0f;
    }

private:
    OcaStatus Apply(char const *hook)
    {
        OcaStatus const status = script.Apply(hook);
        return refuseHook == hook ? refuseStatus : status;
    }
};
