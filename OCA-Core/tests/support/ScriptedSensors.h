#pragma once

// Scripted subclasses of the sensors: readings set by the test, hooks that follow a script.

#include "HookScript.h"
#include "OcaAudioLevelSensor.h"
#include "OcaBitstringSensor.h"
#include "OcaBooleanSensor.h"
#include "OcaFloat32Sensor.h"
#include "OcaFloat64Sensor.h"
#include "OcaFrequencySensor.h"
#include "OcaIdentificationSensor.h"
#include "OcaInt16Sensor.h"
#include "OcaInt32Sensor.h"
#include "OcaInt64Sensor.h"
#include "OcaInt8Sensor.h"
#include "OcaLevelSensor.h"
#include "OcaStringSensor.h"
#include "OcaTemperatureSensor.h"
#include "OcaTimeIntervalSensor.h"
#include "OcaUint16Sensor.h"
#include "OcaUint32Sensor.h"
#include "OcaUint64Sensor.h"
#include "OcaUint8Sensor.h"

// A sensor of class C whose reading hook (Get<Name>Value of type T) hands out `reading`.
#define SCRIPTED_SENSOR_HOOKS(Name, T)                                                             \
    OcaStatus GetReadingStateValue(OcaSensorReadingState &value) const override                    \
    {                                                                                              \
        OcaStatus const status = script.Read();                                                    \
        if (status == OCASTATUS_OK) {                                                              \
            value = state;                                                                         \
        }                                                                                          \
        return status;                                                                             \
    }                                                                                              \
    OcaStatus Get##Name##Value(T &value) const override                                            \
    {                                                                                              \
        OcaStatus const status = script.Read();                                                    \
        if (status == OCASTATUS_OK) {                                                              \
            value = reading;                                                                       \
        }                                                                                          \
        return status;                                                                             \
    }                                                                                              \
    OcaSensorReadingState state = OCASENSORREADINGSTATE_VALID;                                     \
    T reading {};

template<typename C, typename T>
SCRIPTED_CLASS(ScriptedSensor, C, SCRIPTED_SENSOR_HOOKS(Reading, T));

SCRIPTED_CLASS(ScriptedStringSensor, OcaStringSensor,
               SCRIPTED_SENSOR_HOOKS(String, OcaString) SCRIPTED_APPLY(MaxLength, unsigned short));
SCRIPTED_CLASS(ScriptedBitstringSensor, OcaBitstringSensor,
               SCRIPTED_SENSOR_HOOKS(Bitstring, OcaBitstring));
SCRIPTED_CLASS(ScriptedAudioLevelSensor, OcaAudioLevelSensor,
               SCRIPTED_SENSOR_HOOKS(Reading, float) SCRIPTED_APPLY(Law, OcaLevelMeterLaw));

// The identification sensor has only the reading state.
SCRIPTED_CLASS(
    ScriptedIdentificationSensor, OcaIdentificationSensor,
    OcaStatus GetReadingStateValue(OcaSensorReadingState &value) const override {
        value = OCASENSORREADINGSTATE_VALID;
        return script.Read();
    });
