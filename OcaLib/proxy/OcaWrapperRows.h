#pragma once

#include "COcaLib.h"
#include "COcaString.h"

#include "CqvOcaTarvexProxy.h"
#include "CqvOcaWinkActuatorProxy.h"
#include "OcaAudioLevelSensorProxy.h"
#include "OcaDelayProxy.h"
#include "OcaGainProxy.h"
#include "OcaMuteProxy.h"
#include "OcaReadingSensorProxies.h"
#include "OcaStringSensorProxy.h"
#include "OcaSwitchProxy.h"
#include "OcaTypedActuatorProxies.h"

#include <QByteArray>
#include <QVariant>

#include <cmath>
#include <limits>

// The rows of the single-value wrappers: proxy forms, local handler and the two conversions.
namespace quorvel::RemLib::OcaLib::Proxy::Rows {

inline QVariant widened(float value)
{
    return QVariant(double(value));
}
inline QVariant text(const OcaString &value)
{
    return QVariant(COcaString::fromOcaString(value));
}
// The value truncated toward zero when it is finite and within [low, high].
inline bool truncated(double value, double low, double high, double &out)
{
    if (!std::isfinite(value)) {
        return false;
    }
    out = std::trunc(value);
    return out >= low && out <= high;
}

// A float setting read widened and written with toFloat().
template<typename GetForms, typename SetForms, quint32 Handler> struct FloatSetting
{
    using Get = GetForms;
    using Set = SetForms;
    static constexpr quint32 HandlerObjectNumber = Handler;
    static QVariant read(float setting) { return widened(setting); }
    static bool write(const QVariant &value, float &setting)
    {
        setting = value.toFloat();
        return true;
    }
};

using Gain =
    FloatSetting<OcaGainProxy::GetGainForms, OcaGainProxy::SetGainForms, COcaLib::GainHandler>;

struct Switch
{
    using Get = OcaSwitchProxy::GetPositionForms;
    using Set = OcaSwitchProxy::SetPositionForms;
    static constexpr quint32 HandlerObjectNumber = COcaLib::SwitchHandler;
    static QVariant read(std::uint16_t position) { return QVariant(int(position)); }
    // Negative positions are refused; the rest keeps its low 16 bits.
    static bool write(const QVariant &value, std::uint16_t &position)
    {
        if (value.toDouble() < 0) {
            return false;
        }
        position = std::uint16_t(value.toUInt() & 0xFFFFu);
        return true;
    }
};

struct Mute
{
    using Get = OcaMuteProxy::GetStateForms;
    using Set = OcaMuteProxy::SetStateForms;
    static constexpr quint32 HandlerObjectNumber = COcaLib::MuteHandler;
    static QVariant read(OcaMuteState state)
    {
        return QVariant(state == OCAMUTESTATE_UNMUTED ? 0.0 : 1.0);
    }
    static bool write(const QVariant &value, OcaMuteState &state)
    {
        const float level = value.toFloat();
        state = (std::isfinite(level) && std::trunc(level) == 0.0f) ? OCAMUTESTATE_UNMUTED
                                                                    : OCAMUTESTATE_MUTED;
        return true;
    }
};

struct StringActuator
{
    using Get = OcaStringActuatorProxy::GetSettingForms;
    using Set = OcaStringActuatorProxy::SetSettingForms;
    static constexpr quint32 HandlerObjectNumber = COcaLib::StringActuatorHandler;
    static QVariant read(const OcaString &setting) { return text(setting); }
    static bool write(const QVariant &value, OcaString &setting)
    {
        setting = COcaString::toOcaString(value.toString());
        return true;
    }
};

// Seconds toward the device, milliseconds out of a read.
struct Delay
{
    using Get = OcaDelayProxy::GetDelayTimeForms;
    using Set = OcaDelayProxy::SetDelayTimeForms;
    static constexpr quint32 HandlerObjectNumber = COcaLib::DelayHandler;
    static QVariant read(float seconds) { return QVariant(double(seconds) * 1000.0); }
    static bool write(const QVariant &value, float &seconds)
    {
        seconds = value.toFloat();
        return true;
    }
};

struct Int32Actuator
{
    using Get = OcaInt32ActuatorProxy::GetSettingForms;
    using Set = OcaInt32ActuatorProxy::SetSettingForms;
    static constexpr quint32 HandlerObjectNumber = COcaLib::Int32ActuatorHandler;
    static QVariant read(std::int32_t setting) { return QVariant(int(setting)); }
    // Truncated toward zero; a value outside the int32 range is refused.
    static bool write(const QVariant &value, std::int32_t &setting)
    {
        double whole = 0;
        if (!truncated(value.toDouble(), std::numeric_limits<std::int32_t>::min(),
                       std::numeric_limits<std::int32_t>::max(), whole)) {
            return false;
        }
        setting = std::int32_t(whole);
        return true;
    }
};

struct Uint32Actuator
{
    using Get = OcaUint32ActuatorProxy::GetSettingForms;
    using Set = OcaUint32ActuatorProxy::SetSettingForms;
    static constexpr quint32 HandlerObjectNumber = COcaLib::Uint32ActuatorHandler;
    static QVariant read(std::uint32_t setting) { return QVariant(uint(setting)); }
    // Truncated toward zero; negative values and 2^32 or more are refused.
    static bool write(const QVariant &value, std::uint32_t &setting)
    {
        double whole = 0;
        if (value.toDouble() < 0 ||
            !truncated(value.toDouble(), 0, std::numeric_limits<std::uint32_t>::max(), whole)) {
            return false;
        }
        setting = std::uint32_t(whole);
        return true;
    }
};

using Float32Actuator =
    FloatSetting<OcaFloat32ActuatorProxy::GetSettingForms, OcaFloat32ActuatorProxy::SetSettingForms,
                 COcaLib::Float32ActuatorHandler>;

struct Wink
{
    using Get = CqvOcaWinkActuatorProxy::GetWinkForms;
    using Set = CqvOcaWinkActuatorProxy::SetWinkForms;
    static constexpr quint32 HandlerObjectNumber = COcaLib::WinkHandler;
    static QVariant read(std::uint16_t wink) { return QVariant(int(wink)); }
    // Truncated toward zero, low 16 bits; negative values are refused.
    static bool write(const QVariant &value, std::uint16_t &wink)
    {
        const float level = value.toFloat();
        if (!std::isfinite(level) || level < 0) {
            return false;
        }
        wink = std::uint16_t(std::uint64_t(std::fmod(std::trunc(double(level)), 65536.0)));
        return true;
    }
};

// The array data as one blob; never subscribed.
struct Tarvex
{
    using Get = CqvOcaTarvexProxy::GetTarvexDataForms;
    using Set = CqvOcaTarvexProxy::SetTarvexDataForms;
    static constexpr quint32 HandlerObjectNumber = 0;
    static constexpr int MaxBytes = 65535;
    static QVariant read(const OcaBlob &blob)
    {
        return QVariant(
            QByteArray(reinterpret_cast<const char *>(blob.GetData()), blob.GetDataSize()));
    }
    static bool write(const QVariant &value, OcaBlob &blob)
    {
        const QByteArray bytes = value.toByteArray();
        if (bytes.size() > MaxBytes) {
            return false;
        }
        blob = OcaBlob(static_cast<unsigned short>(bytes.size()),
                       reinterpret_cast<const unsigned char *>(bytes.constData()));
        return true;
    }
};

template<typename ProxyT, quint32 Handler, typename Reading, QVariant (*Convert)(Reading)>
struct Sensor
{
    using Get = typename ProxyT::GetReadingForms;
    using Set = void;
    static constexpr quint32 HandlerObjectNumber = Handler;
    static QVariant read(Reading reading) { return Convert(reading); }
};

inline QVariant boolean(bool reading)
{
    return QVariant(reading);
}
inline QVariant integer(std::int32_t reading)
{
    return QVariant(int(reading));
}

using BooleanSensor = Sensor<OcaBooleanSensorProxy, COcaLib::BooleanSensorHandler, bool, &boolean>;
using TemperatureSensor =
    Sensor<OcaTemperatureSensorProxy, COcaLib::TemperatureSensorHandler, float, &widened>;
using AudioLevelSensor =
    Sensor<OcaLevelSensorProxy, COcaLib::AudioLevelSensorHandler, float, &widened>;
using Int32Sensor =
    Sensor<OcaInt32SensorProxy, COcaLib::Int32SensorHandler, std::int32_t, &integer>;
using Float32Sensor = Sensor<OcaFloat32SensorProxy, COcaLib::Float32SensorHandler, float, &widened>;

struct StringSensor
{
    using Get = OcaStringSensorProxy::GetStringForms;
    using Set = void;
    static constexpr quint32 HandlerObjectNumber = COcaLib::StringSensorHandler;
    static QVariant read(const OcaString &reading) { return text(reading); }
};

} // namespace quorvel::RemLib::OcaLib::Proxy::Rows
