#pragma once

#include "COcaString.h"
#include "OcaValueEmitters.h"

#include "CqvOcaWinkActuatorProxy.h"
#include "OcaAudioLevelSensorProxy.h"
#include "OcaDelayProxy.h"
#include "OcaGainProxy.h"
#include "OcaMuteProxy.h"
#include "OcaReadingSensorProxies.h"
#include "OcaStringSensorProxy.h"
#include "OcaSwitchProxy.h"
#include "OcaTypedActuatorProxies.h"

// The local event handlers of the wrappers: one template over a hook row. A hook is the
// proxy's event handler with every callback empty except the value callback, which passes a
// CurrentChanged value, converted, to deliver(); the template emits it with session and
// emitter exactly as received.
namespace quorvel::RemLib::OcaLib::Proxy {

#define TOLVAR_EMPTY_CALLBACK_(Name, T)                                                            \
    void Name(std::uint16_t, OcaBlob const &, std::uint32_t, T, OcaPropertyChangeType) override { }

// The five worker callbacks, empty.
template<typename Base> class TOcaQuietWorker : public Base
{
public:
    using Base::Base;
    TOLVAR_EMPTY_CALLBACK_(OnEnabledChanged, bool)
    TOLVAR_EMPTY_CALLBACK_(OnPortsChanged, OcaWorkerProxyPortList const &)
    TOLVAR_EMPTY_CALLBACK_(OnLabelChanged, OcaString const &)
    TOLVAR_EMPTY_CALLBACK_(OnOwnerChanged, std::uint32_t)
    TOLVAR_EMPTY_CALLBACK_(OnLatencyChanged, float)
};

// The sensors add the reading state, never passed on.
template<typename Base> class TOcaQuietSensor : public TOcaQuietWorker<Base>
{
public:
    using TOcaQuietWorker<Base>::TOcaQuietWorker;
    TOLVAR_EMPTY_CALLBACK_(OnReadingStateChanged, OcaSensorReadingState)
};

// Hook row: class, quiet base, value callback, its argument type, signal value type,
// conversion and the further (empty) callbacks.
#define TOLVAR_VALUE_HOOK_(Hook, Quiet, Callback, Arg, SignalValue, Convert, Extras)               \
    class Hook : public Quiet                                                                      \
    {                                                                                              \
        using QuietBase = Quiet;                                                                   \
                                                                                                   \
    public:                                                                                        \
        using QuietBase::QuietBase;                                                                \
        void Callback(std::uint16_t sessionID, OcaBlob const &, std::uint32_t emitterONo,          \
                      Arg value, OcaPropertyChangeType changeType) override                        \
        {                                                                                          \
            if (changeType == OCAPROPERTYCHANGETYPE_CURRENT_CHANGED) {                             \
                deliver(sessionID, emitterONo, Convert);                                           \
            }                                                                                      \
        }                                                                                          \
        Extras protected : virtual void deliver(quint16 sessionID, quint32 emitterONo,             \
                                                SignalValue value) = 0;                            \
    }
#define TOLVAR_NONE_

namespace Hooks {
TOLVAR_VALUE_HOOK_(Delay, TOcaQuietWorker<OcaDelayProxy::EventHandler>, OnDelayTimeChanged, float,
                   double, double(value * 1000.0f), TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(Switch, TOcaQuietWorker<OcaSwitchProxy::EventHandler>, OnPositionChanged,
                   std::uint16_t, double, double(value),
                   TOLVAR_EMPTY_CALLBACK_(OnPositionNamesChanged, OcaSwitchProxyStringList const &)
                       TOLVAR_EMPTY_CALLBACK_(OnPositionEnableChanged,
                                              OcaSwitchProxyBooleanList const &));
TOLVAR_VALUE_HOOK_(Gain, TOcaQuietWorker<OcaGainProxy::EventHandler>, OnGainChanged, float, double,
                   double(value), TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(StringActuator, TOcaQuietWorker<OcaStringActuatorProxy::EventHandler>,
                   OnSettingChanged, OcaString const &, QString, COcaString::fromOcaString(value),
                   TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(Mute, TOcaQuietWorker<OcaMuteProxy::EventHandler>, OnStateChanged, OcaMuteState,
                   double, value == OCAMUTESTATE_UNMUTED ? 0.0 : 1.0, TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(Int32Actuator, TOcaQuietWorker<OcaInt32ActuatorProxy::EventHandler>,
                   OnSettingChanged, std::int32_t, qint32, value, TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(Uint32Actuator, TOcaQuietWorker<OcaUint32ActuatorProxy::EventHandler>,
                   OnSettingChanged, std::uint32_t, quint32, value, TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(Float32Actuator, TOcaQuietWorker<OcaFloat32ActuatorProxy::EventHandler>,
                   OnSettingChanged, float, double, double(value), TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(Wink, TOcaQuietWorker<CqvOcaWinkActuatorProxy::EventHandler>, OnWinkChanged,
                   std::uint16_t, quint16, value, TOLVAR_EMPTY_CALLBACK_(OnActiveChanged, bool));
TOLVAR_VALUE_HOOK_(BooleanSensor, TOcaQuietSensor<OcaBooleanSensorProxy::EventHandler>,
                   OnReadingChanged, bool, double, value ? 1.0 : 0.0, TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(TemperatureSensor, TOcaQuietSensor<OcaTemperatureSensorProxy::EventHandler>,
                   OnReadingChanged, float, double, double(value), TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(AudioLevelSensor, TOcaQuietSensor<OcaAudioLevelSensorProxy::EventHandler>,
                   OnReadingChanged, float, double, double(value),
                   TOLVAR_EMPTY_CALLBACK_(OnLawChanged, OcaLevelMeterLaw));
TOLVAR_VALUE_HOOK_(Int32Sensor, TOcaQuietSensor<OcaInt32SensorProxy::EventHandler>,
                   OnReadingChanged, std::int32_t, qint32, value, TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(Float32Sensor, TOcaQuietSensor<OcaFloat32SensorProxy::EventHandler>,
                   OnReadingChanged, float, double, double(value), TOLVAR_NONE_);
TOLVAR_VALUE_HOOK_(StringSensor, TOcaQuietSensor<OcaStringSensorProxy::EventHandler>,
                   OnStringChanged, OcaString const &, QString, COcaString::fromOcaString(value),
                   TOLVAR_EMPTY_CALLBACK_(OnMaxLengthChanged, std::uint16_t));
} // namespace Hooks

#undef TOLVAR_VALUE_HOOK_
#undef TOLVAR_NONE_

// A local handler object: QObject first, then the hook with (object number, lockable, role).
template<typename Emitter, typename Hook> class TOcaEventHandler : public Emitter, public Hook
{
public:
    TOcaEventHandler(quint32 objectNumber, bool lockable, const char *role)
        : Emitter()
        , Hook(objectNumber, lockable, OcaString(role))
    { }

protected:
    void deliver(quint16 sessionID, quint32 emitterONo, typename Emitter::Value value) override
    {
        emit Emitter::valueChanged(sessionID, emitterONo, value);
    }
};

} // namespace quorvel::RemLib::OcaLib::Proxy

namespace quorvel::RemLib::OcaLib::Proxy::Actuator {
using COcaDelayActuatorEventHandler = TOcaEventHandler<COcaDoubleValueEmitter, Hooks::Delay>;
using COcaSwitchActuatorEventHandler = TOcaEventHandler<COcaDoubleValueEmitter, Hooks::Switch>;
using COcaGainActuatorEventHandler = TOcaEventHandler<COcaDoubleValueEmitter, Hooks::Gain>;
using COcaStringActuatorEventHandler =
    TOcaEventHandler<COcaStringValueEmitter, Hooks::StringActuator>;
using COcaMuteActuatorEventHandler = TOcaEventHandler<COcaDoubleValueEmitter, Hooks::Mute>;
using COcaInt32ActuatorEventHandler = TOcaEventHandler<COcaInt32ValueEmitter, Hooks::Int32Actuator>;
using COcaUint32ActuatorEventHandler =
    TOcaEventHandler<COcaUint32ValueEmitter, Hooks::Uint32Actuator>;
using COcaFloat32ActuatorEventHandler =
    TOcaEventHandler<COcaDoubleValueEmitter, Hooks::Float32Actuator>;
using COcaWinkActuatorEventHandler = TOcaEventHandler<COcaUint16ValueEmitter, Hooks::Wink>;
} // namespace quorvel::RemLib::OcaLib::Proxy::Actuator

namespace quorvel::RemLib::OcaLib::Proxy::Sensor {
using COcaBooleanSensorEventHandler =
    TOcaEventHandler<COcaDoubleValueEmitter, Hooks::BooleanSensor>;
using COcaTemperatureSensorEventHandler =
    TOcaEventHandler<COcaDoubleValueEmitter, Hooks::TemperatureSensor>;
using COcaAudioLevelSensorEventHandler =
    TOcaEventHandler<COcaDoubleValueEmitter, Hooks::AudioLevelSensor>;
using COcaInt32SensorEventHandler = TOcaEventHandler<COcaInt32ValueEmitter, Hooks::Int32Sensor>;
using COcaFloat32SensorEventHandler =
    TOcaEventHandler<COcaDoubleValueEmitter, Hooks::Float32Sensor>;
using COcaStringSensorEventHandler = TOcaEventHandler<COcaStringValueEmitter, Hooks::StringSensor>;
} // namespace quorvel::RemLib::OcaLib::Proxy::Sensor
