#pragma once

// Scripted subclasses of the actuators, for tests of their setter patterns and dispatch.

#include "CqvOcaWinkActuator.h"
#include "HookScript.h"
#include "OcaFloat32Actuator.h"
#include "OcaFloat64Actuator.h"
#include "OcaFrequencyActuator.h"
#include "OcaGain.h"
#include "OcaIdentificationActuator.h"
#include "OcaInt16Actuator.h"
#include "OcaInt32Actuator.h"
#include "OcaInt64Actuator.h"
#include "OcaInt8Actuator.h"
#include "OcaMute.h"
#include "OcaPanBalance.h"
#include "OcaPolarity.h"
#include "OcaSignalInput.h"
#include "OcaSignalOutput.h"
#include "OcaStringActuator.h"
#include "OcaSwitch.h"
#include "OcaTemperatureActuator.h"
#include "OcaUint16Actuator.h"
#include "OcaUint32Actuator.h"
#include "OcaUint64Actuator.h"
#include "OcaUint8Actuator.h"

template<typename C, typename T>
SCRIPTED_CLASS(ScriptedNumericActuator, C, SCRIPTED_PAIR(Setting, T, T));

SCRIPTED_CLASS(ScriptedStringActuator, OcaStringActuator,
               SCRIPTED_PAIR(Setting, OcaString, OcaString const &));
SCRIPTED_CLASS(ScriptedGain, OcaGain, SCRIPTED_PAIR(Gain, float, float));
SCRIPTED_CLASS(ScriptedMute, OcaMute, SCRIPTED_PAIR(State, OcaMuteState, OcaMuteState));
SCRIPTED_CLASS(ScriptedPolarity, OcaPolarity,
               SCRIPTED_PAIR(State, OcaPolarityState, OcaPolarityState));
SCRIPTED_CLASS(ScriptedPanBalance, OcaPanBalance,
               SCRIPTED_PAIR(Position, float, float) SCRIPTED_PAIR(MidpointGain, float, float));
SCRIPTED_CLASS(ScriptedFrequencyActuator, OcaFrequencyActuator,
               SCRIPTED_PAIR(Frequency, float, float));
SCRIPTED_CLASS(ScriptedTemperatureActuator, OcaTemperatureActuator,
               SCRIPTED_PAIR(Temperature, float, float));
SCRIPTED_CLASS(ScriptedIdentificationActuator, OcaIdentificationActuator,
               SCRIPTED_PAIR(Active, bool, bool));
SCRIPTED_CLASS(ScriptedWinkActuator, CqvOcaWinkActuator,
               SCRIPTED_PAIR(Active, bool, bool)
                   SCRIPTED_PAIR(Wink, unsigned short, unsigned short));

// The switch's entry getters take a position before the value.
class ScriptedSwitch : public OcaSwitch
{
public:
    using Base = OcaSwitch;
    ScriptedSwitch(unsigned int objectNumber, unsigned short minimum, unsigned short maximum,
                   OcaList<OcaString> const &names, OcaList<bool> const &enables)
        : OcaSwitch(objectNumber, true, OcaString("scripted"), OcaList<OcaPort>(), minimum, maximum,
                    names, enables)
    { }
    mutable HookScript script;
    SCRIPTED_PAIR(Position, unsigned short, unsigned short)
    SCRIPTED_PAIR(PositionNames, OcaList<OcaString>, OcaList<OcaString> const &)
    SCRIPTED_PAIR(PositionEnableds, OcaList<bool>, OcaList<bool> const &)
    OcaStatus GetPositionNameValue(unsigned short position, OcaString &name) const override
    {
        OcaStatus const status = script.Read();
        return status != OCASTATUS_OK ? status : OcaSwitch::GetPositionNameValue(position, name);
    }
    OcaStatus SetPositionNameValue(unsigned short, OcaString const &) override
    {
        return script.Apply("PositionName");
    }
    OcaStatus GetPositionEnabledValue(unsigned short position, bool &enabled) const override
    {
        OcaStatus const status = script.Read();
        return status != OCASTATUS_OK ? status
                                      : OcaSwitch::GetPositionEnabledValue(position, enabled);
    }
    OcaStatus SetPositionEnabledValue(unsigned short, bool) override
    {
        return script.Apply("PositionEnabled");
    }
};
