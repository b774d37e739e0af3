#include "OcaTestPopulation.h"

#include "CqvOcaAlarmLevel.h"
#include "CqvOcaAmpPreset.h"
#include "CqvOcaClearSettings.h"
#include "CqvOcaFilterLx.h"
#include "CqvOcaLoginLevel.h"
#include "CqvOcaTarvex.h"
#include "CqvOcaTvSlotEnable.h"
#include "CqvOcaWinkActuator.h"
#include "OcaAudioLevelSensor.h"
#include "OcaBasicActuator.h"
#include "OcaBasicSensor.h"
#include "OcaBitstringSensor.h"
#include "OcaBlock.h"
#include "OcaFilterArbitraryCurve.h"
#include "OcaFilterClassical.h"
#include "OcaFilterFIR.h"
#include "OcaFilterParametric.h"
#include "OcaFilterPolynomial.h"
#include "OcaFloat32Actuator.h"
#include "OcaBooleanSensor.h"
#include "OcaFloat32Sensor.h"
#include "OcaFloat64Actuator.h"
#include "OcaFloat64Sensor.h"
#include "OcaFrequencyActuator.h"
#include "OcaFrequencySensor.h"
#include "OcaGain.h"
#include "OcaIdentificationActuator.h"
#include "OcaIdentificationSensor.h"
#include "OcaInt16Actuator.h"
#include "OcaInt16Sensor.h"
#include "OcaInt32Actuator.h"
#include "OcaInt32Sensor.h"
#include "OcaInt64Actuator.h"
#include "OcaInt64Sensor.h"
#include "OcaInt8Actuator.h"
#include "OcaInt8Sensor.h"
#include "OcaLevelSensor.h"
#include "OcaMatrix.h"
#include "OcaMute.h"
#include "OcaNetworkMediaPort.h"
#include "OcaPanBalance.h"
#include "OcaPolarity.h"
#include "OcaSignalGenerator.h"
#include "OcaSignalInput.h"
#include "OcaSignalOutput.h"
#include "OcaStringActuator.h"
#include "OcaStringSensor.h"
#include "OcaSwitch.h"
#include "OcaTemperatureActuator.h"
#include "OcaTemperatureSensor.h"
#include "OcaTimeIntervalSensor.h"
#include "OcaUint16Actuator.h"
#include "OcaUint16Sensor.h"
#include "OcaUint32Actuator.h"
#include "OcaUint32Sensor.h"
#include "OcaUint64Actuator.h"
#include "OcaUint64Sensor.h"
#include "OcaUint8Actuator.h"
#include "OcaUint8Sensor.h"
#include "OcaWorker.h"
#include "ScriptedSignalActuators.h"

#include <cstring>

namespace {
using Row = OcaTestPopulation::Row;

// A class whose apply operations all accept: one override per named value.
#define ACCEPTS(Name, Argument)                                                                    \
    OcaStatus Set##Name##Value(Argument) override                                                  \
    {                                                                                              \
        return OCASTATUS_OK;                                                                       \
    }
#define ACCEPTING_CLASS(Name, Class, ...)                                                          \
    class Name : public Class                                                                      \
    {                                                                                              \
    public:                                                                                        \
        using Class::Class;                                                                        \
        __VA_ARGS__                                                                                \
    }

template<typename Class, typename T> ACCEPTING_CLASS(Numeric, Class, ACCEPTS(Setting, T));
ACCEPTING_CLASS(Gain, OcaGain, ACCEPTS(Gain, float));
ACCEPTING_CLASS(Mute, OcaMute, ACCEPTS(State, OcaMuteState));
ACCEPTING_CLASS(Polarity, OcaPolarity, ACCEPTS(State, OcaPolarityState));
ACCEPTING_CLASS(PanBalance, OcaPanBalance, ACCEPTS(Position, float) ACCEPTS(MidpointGain, float));
ACCEPTING_CLASS(Temperature, OcaTemperatureActuator, ACCEPTS(Temperature, float));
ACCEPTING_CLASS(StringActuator, OcaStringActuator, ACCEPTS(Setting, OcaString const &));
// The switch's entry setters take a position before the value.
#define ACCEPTS_ENTRY(Name, Argument)                                                              \
    OcaStatus Set##Name##Value(unsigned short, Argument) override                                  \
    {                                                                                              \
        return OCASTATUS_OK;                                                                       \
    }
ACCEPTING_CLASS(Switch, OcaSwitch,
                ACCEPTS(Position, unsigned short) ACCEPTS_ENTRY(PositionName, OcaString const &)
                    ACCEPTS(PositionNames, OcaList<OcaString> const &)
                        ACCEPTS_ENTRY(PositionEnabled, bool)
                            ACCEPTS(PositionEnableds, OcaList<bool> const &));
#define ACCEPTS_PARAMETRIC                                                                         \
    ACCEPTS(Frequency, float)                                                                      \
    ACCEPTS(Shape, OcaParametricEQShape) ACCEPTS(Q, float) ACCEPTS(PassbandGain, float)
ACCEPTING_CLASS(Parametric, OcaFilterParametric, ACCEPTS_PARAMETRIC);

ACCEPTING_CLASS(Classical, OcaFilterClassical,
                ACCEPTS(Frequency, float) ACCEPTS(Passband, OcaFilterPassband)
                    ACCEPTS(Shape, OcaClassicalFilterShape) ACCEPTS(Order, unsigned short)
                        ACCEPTS(Parameter, float));
ACCEPTING_CLASS(Fir, OcaFilterFIR,
                ACCEPTS(Coefficients, OcaList<float> const &) ACCEPTS(SampleRate, float));
ACCEPTING_CLASS(Curve, OcaFilterArbitraryCurve,
                ACCEPTS(TransferFunction, OcaTransferFunction const &) ACCEPTS(SampleRate, float));
// A media port that takes every setting and connection.
class Port : public OcaNetworkMediaPort
{
public:
    using OcaNetworkMediaPort::OcaNetworkMediaPort;
    ACCEPTS(Network, unsigned int)
    ACCEPTS(IDAdvertised, OcaNetworkMediaPortID const &)
    ACCEPTS(SourceOrSink, OcaNetworkMediaSourceOrSink)
    ACCEPTS(Map, ChannelMap const &)
    OcaStatus InternalAddConnection(OcaNetworkMediaConnection const &) override
    {
        return OCASTATUS_OK;
    }
    OcaStatus InternalDeleteConnection(OcaNetworkMediaConnection const &) override
    {
        return OCASTATUS_OK;
    }
};

class Polynomial : public OcaFilterPolynomial
{
public:
    using OcaFilterPolynomial::OcaFilterPolynomial;
    OcaStatus SetCoefficientsValue(OcaList<float> const &, OcaList<float> const &) override
    {
        return OCASTATUS_OK;
    }
    ACCEPTS(SampleRate, float)
};

class Generator : public OcaSignalGenerator
{
public:
    using OcaSignalGenerator::OcaSignalGenerator;
    // Starts and stops at once.
    OcaStatus StartValue() override
    {
        GeneratingChanged(true);
        return OCASTATUS_OK;
    }
    OcaStatus StopValue() override
    {
        GeneratingChanged(false);
        return OCASTATUS_OK;
    }
    ACCEPTS(Frequency1, float)
    ACCEPTS(Frequency2, float)
    ACCEPTS(Level, float)
    ACCEPTS(Waveform, OcaWaveformType)
    ACCEPTS(SweepType, OcaSweepType)
    ACCEPTS(SweepTime, float)
    ACCEPTS(SweepRepeat, bool)
};

// A float32 sensor that reads the row's value.
class Sensor : public OcaFloat32Sensor
{
public:
    Sensor(Row const &row)
        : OcaFloat32Sensor(row.objectNumber, true, OcaString(row.role), OcaList<OcaPort>(),
                           static_cast<float>(row.minimum), static_cast<float>(row.maximum))
        , m_reading(static_cast<float>(row.value))
    { }
    OcaStatus GetReadingStateValue(OcaSensorReadingState &state) const override
    {
        state = OCASENSORREADINGSTATE_VALID;
        return OCASTATUS_OK;
    }
    OcaStatus GetReadingValue(float &reading) const override
    {
        reading = m_reading;
        return OCASTATUS_OK;
    }

private:
    float const m_reading;
};

// The object with the row's label, null when the label is refused.
template<typename Class>
std::unique_ptr<Class> withLabel(Row const &row, std::unique_ptr<Class> object)
{
    if (object->SetLabel(OcaString(row.label)) != OCASTATUS_OK) {
        return nullptr;
    }
    return object;
}

// The row's object: its number and role, then the class's further arguments.
template<typename Class, typename... A>
std::unique_ptr<Class> labelled(Row const &row, A... arguments)
{
    return withLabel(row,
                     std::make_unique<Class>(row.objectNumber, true, OcaString(row.role),
                                             OcaList<OcaPort>(), arguments...));
}

// The object set to the row's value by Set, null when it refuses.
template<typename T, auto Set, typename Class>
std::unique_ptr<OcaRoot> setTo(Row const &row, std::unique_ptr<Class> object)
{
    if (object && ((*object).*Set)(static_cast<T>(row.value)) != OCASTATUS_OK) {
        return nullptr;
    }
    return object;
}

template<typename Class> std::unique_ptr<OcaRoot> plain(Row const &row)
{
    return labelled<Class>(row);
}

// Built with the row's range as the constructor's last arguments, then set to its value.
template<typename Class, typename T, auto Set> std::unique_ptr<OcaRoot> valued(Row const &row)
{
    return setTo<T, Set>(
        row, labelled<Class>(row, static_cast<T>(row.minimum), static_cast<T>(row.maximum)));
}

// The typed actuators within the row's range; T is the device class's own value type.
template<typename Class, typename T> std::unique_ptr<OcaRoot> numeric(Row const &row)
{
    return valued<Numeric<Class, T>, T, &Class::SetSetting>(row);
}

// Two-valued states start at 1; the row's value is set on top.
template<typename Class, typename State, auto Set> std::unique_ptr<OcaRoot> state(Row const &row)
{
    return setTo<State, Set>(row, labelled<Class>(row));
}

// Positions minimum to maximum, named A, B, C..., all enabled; set to the row's value.
template<typename Class, typename... A>
std::unique_ptr<OcaRoot> switchOf(Row const &row, A const &...further)
{
    OcaList<OcaString> names;
    OcaList<bool> enables;
    for (int position = int(row.minimum); position <= int(row.maximum); ++position) {
        names.Add(OcaString(std::string(1, char('A' + position - int(row.minimum)))));
        enables.Add(true);
    }
    return setTo<unsigned short, &OcaSwitch::SetPosition>(
        row,
        labelled<Class>(row, static_cast<unsigned short>(row.minimum),
                        static_cast<unsigned short>(row.maximum), names, enables, further...));
}

std::unique_ptr<OcaRoot> switches(Row const &row)
{
    return switchOf<Switch>(row);
}

// The position within the row's range; the midpoint gain within -12 to 0 dB.
std::unique_ptr<OcaRoot> panBalance(Row const &row)
{
    return setTo<float, &OcaPanBalance::SetPosition>(
        row,
        labelled<PanBalance>(row, static_cast<float>(row.minimum), static_cast<float>(row.maximum),
                             -12.0f, 0.0f));
}

// The maximum length is the row's maximum; the setting starts empty.
std::unique_ptr<OcaRoot> stringActuator(Row const &row)
{
    return labelled<StringActuator>(row, static_cast<unsigned short>(row.maximum));
}

// The EQ band, frequency, identification and wink actuators and the sensors.
ACCEPTING_CLASS(EqBand, CqvOcaFilterLx,
                ACCEPTS_PARAMETRIC ACCEPTS(Order, unsigned char) ACCEPTS(SecondFrequency, float)
                    ACCEPTS(SecondQ, float) ACCEPTS(SecondPassbandGain, float)
                        ACCEPTS(SecondOrder, unsigned char) ACCEPTS(FilterEnabled, bool));
ACCEPTING_CLASS(FrequencyActuator, OcaFrequencyActuator, ACCEPTS(Frequency, float));
ACCEPTING_CLASS(Identification, OcaIdentificationActuator, ACCEPTS(Active, bool));
ACCEPTING_CLASS(Wink, CqvOcaWinkActuator, ACCEPTS(Active, bool) ACCEPTS(Wink, unsigned short));

// The EQ band's frequency and first gain within the row's range and -15 to 15 dB; shape 2 to
// 9, Q 0.5 to 16, order 1 to 4; second frequency 30 to 3000 Hz, second Q 1 to 8, second gain
// -10 to 10 dB, second order 2 to 6.
std::unique_ptr<OcaRoot> eqBand(Row const &row)
{
    using uchar = unsigned char;
    return labelled<EqBand>(row, static_cast<float>(row.minimum), static_cast<float>(row.maximum),
                            OCAPARAMETRICEQSHAPE_LOW_SHELV,
                            OCAPARAMETRICEQSHAPE_TONE_CONTROL_LOW_FIXED, 0.5f, 16.0f, -15.0f,
                            15.0f, uchar(1), uchar(4), 30.0f, 3000.0f, 1.0f, 8.0f, -10.0f, 10.0f,
                            uchar(2), uchar(6));
}

// The wink value is the row's value.
std::unique_ptr<OcaRoot> wink(Row const &row)
{
    return labelled<Wink>(row, static_cast<unsigned short>(row.value));
}

// A sensor whose reading state is always Valid.
template<typename Class> class ValidSensor : public Class
{
public:
    using Class::Class;
    OcaStatus GetReadingStateValue(OcaSensorReadingState &state) const override
    {
        state = OCASENSORREADINGSTATE_VALID;
        return OCASTATUS_OK;
    }
};

// A sensor with the row's value as its fixed reading; further constructor arguments follow
// the ports.
template<typename Class, typename T> class Reading : public ValidSensor<Class>
{
public:
    template<typename... A>
    explicit Reading(Row const &row, A... arguments)
        : ValidSensor<Class>(row.objectNumber, true, OcaString(row.role), OcaList<OcaPort>(),
                             arguments...)
        , m_reading(static_cast<T>(row.value))
    { }
    OcaStatus GetReadingValue(T &reading) const override
    {
        reading = m_reading;
        return OCASTATUS_OK;
    }

private:
    T const m_reading;
};

class AudioLevel : public Reading<OcaAudioLevelSensor, float>
{
public:
    using Reading::Reading;
    ACCEPTS(Law, OcaLevelMeterLaw)
};

// Reads its role (a copy: the hook runs under the object mutex, which GetRole takes); any
// maximum length is taken.
class StringSensor : public ValidSensor<OcaStringSensor>
{
public:
    StringSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                 OcaList<OcaPort> const &ports)
        : ValidSensor(objectNumber, lockable, role, ports)
        , m_text(role)
    { }
    OcaStatus GetStringValue(OcaString &text) const override
    {
        text = m_text;
        return OCASTATUS_OK;
    }
    ACCEPTS(MaxLength, unsigned short)

private:
    OcaString const m_text;
};

// The row's value in bits, every odd one set.
class BitstringSensor : public ValidSensor<OcaBitstringSensor>
{
public:
    BitstringSensor(unsigned int objectNumber, bool lockable, OcaString const &role,
                    OcaList<OcaPort> const &ports, unsigned short nrBits)
        : ValidSensor(objectNumber, lockable, role, ports, nrBits)
        , m_bits(nrBits)
    {
        for (unsigned short bit = 1; bit < nrBits; bit += 2) {
            m_bits.SetBit(bit, true);
        }
    }
    OcaStatus GetBitstringValue(OcaBitstring &bits) const override
    {
        bits = m_bits;
        return OCASTATUS_OK;
    }

private:
    OcaBitstring m_bits;
};

// Ranged sensors: the row's range, then its value as the reading.
template<typename Class, typename T> std::unique_ptr<OcaRoot> rangedSensor(Row const &row)
{
    return withLabel(row, std::make_unique<Reading<Class, T>>(row, static_cast<T>(row.minimum),
                                                              static_cast<T>(row.maximum)));
}

std::unique_ptr<OcaRoot> sensor(Row const &row)
{
    return rangedSensor<OcaFloat32Sensor, float>(row);
}

std::unique_ptr<OcaRoot> booleanSensor(Row const &row)
{
    return withLabel(row, std::make_unique<Reading<OcaBooleanSensor, bool>>(row));
}

// The law is Peak.
std::unique_ptr<OcaRoot> audioLevel(Row const &row)
{
    return withLabel(row, std::make_unique<AudioLevel>(row, static_cast<float>(row.minimum),
                                                       static_cast<float>(row.maximum),
                                                       OCALEVELMETERLAW_PEAK));
}

std::unique_ptr<OcaRoot> bitstringSensor(Row const &row)
{
    return labelled<BitstringSensor>(row, static_cast<unsigned short>(row.value));
}

template<typename Class> std::unique_ptr<OcaRoot> validSensor(Row const &row)
{
    return labelled<ValidSensor<Class>>(row);
}

// The array slot switch and the array-data actuator.
ACCEPTING_CLASS(Slot, CqvOcaTvSlotEnable,
                ACCEPTS(Position, unsigned short) ACCEPTS_ENTRY(PositionName, OcaString const &)
                    ACCEPTS(PositionNames, OcaList<OcaString> const &)
                        ACCEPTS_ENTRY(PositionEnabled, bool)
                            ACCEPTS(PositionEnableds, OcaList<bool> const &)
                                ACCEPTS(TvSessionId, OcaBlob const &)
                                    ACCEPTS(TvSlotName, OcaString const &));
ACCEPTING_CLASS(Tarvex, CqvOcaTarvex, ACCEPTS(TarvexData, OcaBlob));

// The slot's session ID is the bytes 0 to 15, its name the row's role.
std::unique_ptr<OcaRoot> slot(Row const &row)
{
    unsigned char bytes[16];
    for (unsigned char i = 0; i < sizeof bytes; ++i) {
        bytes[i] = i;
    }
    return switchOf<Slot>(row, OcaBlob(sizeof bytes, bytes), OcaString(row.role));
}

// The data starts as the bytes 1 to 4.
std::unique_ptr<OcaRoot> tarvex(Row const &row)
{
    unsigned char const bytes[] = { 1, 2, 3, 4 };
    return labelled<Tarvex>(row, OcaBlob(sizeof bytes, bytes));
}

// The maker's agents. Presets accept the numbers up to the row's maximum, clears the channels
// (bits 16 to 19) up to it; others give 7.
ACCEPTING_CLASS(LoginLevel, CqvOcaLoginLevel, ACCEPTS(LoginLevel, qvOcaLoginLevel));
ACCEPTING_CLASS(AlarmLevel, CqvOcaAlarmLevel, ACCEPTS(AlarmLevel, bool));

class Presets : public CqvOcaAmpPreset
{
public:
    Presets(Row const &row)
        : CqvOcaAmpPreset(row.objectNumber, true, OcaString(row.role))
        , m_maximum(static_cast<unsigned int>(row.maximum))
    { }
    OcaStatus DoAmpPresetBackupAndLoad(unsigned char first, unsigned char second) override
    {
        return Known(first) == OCASTATUS_OK ? Known(second) : Known(first);
    }
    OcaStatus DoAmpPresetClear(unsigned char preset) override { return Known(preset); }
    OcaStatus DoAmpPresetLoad(unsigned char preset) override { return Known(preset); }
    OcaStatus DoAmpPresetSave(unsigned char preset) override { return Known(preset); }
    OcaStatus DoAmpPresetReadCurrentNumber() override { return OCASTATUS_OK; }

private:
    OcaStatus Known(unsigned int number) const
    {
        return number <= m_maximum ? OCASTATUS_OK : OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    unsigned int const m_maximum;
};

class Clears : public CqvOcaClearSettings
{
public:
    Clears(Row const &row)
        : CqvOcaClearSettings(row.objectNumber, true, OcaString(row.role))
        , m_maximum(static_cast<unsigned int>(row.maximum))
    { }
    OcaStatus DoClear(unsigned int clearWord) override
    {
        return ((clearWord >> 16) & 0xF) <= m_maximum ? OCASTATUS_OK
                                                      : OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }

private:
    unsigned int const m_maximum;
};

// An agent with the row's number, role and label; its value, if any, follows.
template<typename Class, typename... A>
std::unique_ptr<OcaRoot> agent(Row const &row, A... arguments)
{
    return withLabel(row, std::make_unique<Class>(row.objectNumber, true, OcaString(row.role),
                                                  arguments...));
}

std::unique_ptr<OcaRoot> loginLevel(Row const &row)
{
    return agent<LoginLevel>(row, static_cast<qvOcaLoginLevel>(row.value));
}

std::unique_ptr<OcaRoot> alarmLevel(Row const &row)
{
    return agent<AlarmLevel>(row, row.value != 0);
}

template<typename Class> std::unique_ptr<OcaRoot> rowAgent(Row const &row)
{
    return withLabel(row, std::make_unique<Class>(row));
}

// Frequency within the row's range, passband gain within -15 to 15 dB.
std::unique_ptr<OcaRoot> parametric(Row const &row)
{
    return labelled<Parametric>(row, static_cast<float>(row.minimum),
                                static_cast<float>(row.maximum), -15.0f, 15.0f);
}

// The boolean, bit-string, delay and dynamics actuators.
ACCEPTING_CLASS(BooleanActuator, OcaBooleanActuator, ACCEPTS(Setting, bool));
ACCEPTING_CLASS(BitstringActuator, OcaBitstringActuator, ACCEPTS(Bitstring, OcaBitstring const &));
ACCEPTING_CLASS(Delay, OcaDelay, ACCEPTS(DelayTime, float));
class DelayExtended : public OcaDelayExtended
{
public:
    using OcaDelayExtended::OcaDelayExtended;
    ACCEPTS(DelayTime, float)
    ACCEPTS(DelayValue, OcaDelayValue const &)
    OcaDelayValue ConvertDelayValue(OcaDelayValue const &value, OcaDelayUnit unit) const override
    {
        return ConvertTestDelay(value, unit);
    }
};
// Never triggered, no gain.
class Dynamics : public OcaDynamics
{
public:
    using OcaDynamics::OcaDynamics;
    ACCEPTS(Function, OcaDynamicsFunction)
    ACCEPTS(Ratio, float)
    ACCEPTS(Threshold, OcaDBr const &)
    ACCEPTS(ThresholdPresentationUnits, OcaPresentationUnit)
    ACCEPTS(DetectionLaw, OcaLevelDetectionLaw)
    ACCEPTS(AttackTime, float)
    ACCEPTS(ReleaseTime, float)
    ACCEPTS(HoldTime, float)
    ACCEPTS(DynamicGainFloor, float)
    ACCEPTS(DynamicGainCeiling, float)
    ACCEPTS(KneeParameter, float)
    OcaStatus GetTriggeredValue(bool &triggered) const override
    {
        triggered = false;
        return OCASTATUS_OK;
    }
    OcaStatus GetDynamicGainValue(float &gain) const override
    {
        gain = 0.0f;
        return OCASTATUS_OK;
    }
};
ACCEPTING_CLASS(DynamicsDetector, OcaDynamicsDetector,
                ACCEPTS(Law, OcaLevelDetectionLaw) ACCEPTS(AttackTime, float)
                    ACCEPTS(ReleaseTime, float) ACCEPTS(HoldTime, float));
// New segments' knees lie within 0 to 10.
class DynamicsCurve : public OcaDynamicsCurve
{
public:
    using OcaDynamicsCurve::OcaDynamicsCurve;
    ACCEPTS(NSegments, unsigned char)
    ACCEPTS(Threshold, OcaList<OcaDBr> const &)
    ACCEPTS(Slope, OcaList<float> const &)
    ACCEPTS(KneeParameter, OcaList<float> const &)
    ACCEPTS(DynamicGainCeiling, float)
    ACCEPTS(DynamicGainFloor, float)
    float GetDefaultMinKneeParameter() override { return 0.0f; }
    float GetDefaultMaxKneeParameter() override { return 10.0f; }
};

OcaList<float> Floats(std::initializer_list<float> values)
{
    OcaList<float> list;
    for (float value : values) {
        list.Add(value);
    }
    return list;
}

// The setting is the row's value (non-zero: true).
std::unique_ptr<OcaRoot> booleanActuator(Row const &row)
{
    return setTo<bool, &OcaBooleanActuator::SetSetting>(row, labelled<BooleanActuator>(row));
}

// At most the row's maximum of bits; a string of the row's value of bits, all clear.
std::unique_ptr<OcaRoot> bitstringActuator(Row const &row)
{
    auto object = labelled<BitstringActuator>(row, static_cast<unsigned short>(row.maximum));
    if (object &&
        object->SetBitstring(OcaBitstring(static_cast<unsigned short>(row.value))) !=
            OCASTATUS_OK) {
        return nullptr;
    }
    return object;
}

// The delay value (in seconds) sets the delay time too.
std::unique_ptr<OcaRoot> delayExtended(Row const &row)
{
    auto object = labelled<DelayExtended>(row, static_cast<float>(row.minimum),
                                          static_cast<float>(row.maximum));
    OcaDelayValue const value(static_cast<float>(row.value), OCADELAYUNIT_TIME);
    if (object && object->SetDelayValue(value) != OCASTATUS_OK) {
        return nullptr;
    }
    return object;
}

// The ratio within the row's range; threshold -40 to 0 dB, times in seconds, gains in dB.
std::unique_ptr<OcaRoot> dynamics(Row const &row)
{
    return setTo<float, &OcaDynamics::SetRatio>(
        row,
        labelled<Dynamics>(row, static_cast<float>(row.minimum), static_cast<float>(row.maximum),
                           -40.0f, 0.0f, 0.001f, 0.1f, 0.01f, 2.0f, 0.0f, 1.0f, 0.0f, 12.0f, -60.0f,
                           0.0f, 0.0f, 10.0f));
}

// The attack time within the row's range; release 0.01 to 2 s, hold 0 to 1 s.
std::unique_ptr<OcaRoot> dynamicsDetector(Row const &row)
{
    return setTo<float, &OcaDynamicsDetector::SetAttackTime>(
        row,
        labelled<DynamicsDetector>(row, static_cast<float>(row.minimum),
                                   static_cast<float>(row.maximum), 0.01f, 2.0f, 0.0f, 1.0f));
}

// Segments within the row's range, starting with three: thresholds from -40 and -20 dB up to
// 0, slopes 1 to 10, knees 0 to 6; floor -60 to 0 dB, ceiling 0 to 12 dB.
std::unique_ptr<OcaRoot> dynamicsCurve(Row const &row)
{
    return setTo<unsigned char, &OcaDynamicsCurve::SetNSegments>(
        row,
        labelled<DynamicsCurve>(row, static_cast<unsigned char>(row.minimum),
                                static_cast<unsigned char>(row.maximum), Floats({ -40, -20 }),
                                Floats({ 0, 0 }), Floats({ 1, 1, 1 }), Floats({ 10, 10, 10 }),
                                Floats({ 0, 0 }), Floats({ 6, 6 }), -60.0f, 0.0f, 0.0f, 12.0f));
}

// The filters, generator, matrix and media port: the row's minimum and maximum are the first
// range of the class; the others are fixed here. (Blocks and block factories have no latency,
// which every row takes.)
std::unique_ptr<OcaRoot> classical(Row const &row)
{
    return labelled<Classical>(row, float(row.minimum), float(row.maximum), (unsigned short)1,
                               (unsigned short)8, 0.0f, 10.0f);
}
std::unique_ptr<OcaRoot> polynomial(Row const &row)
{
    return labelled<Polynomial>(row, (unsigned char)4, float(row.minimum), float(row.maximum));
}
std::unique_ptr<OcaRoot> fir(Row const &row)
{
    return labelled<Fir>(row, 0u, 64u, float(row.minimum), float(row.maximum));
}
std::unique_ptr<OcaRoot> curve(Row const &row)
{
    return labelled<Curve>(row, float(row.minimum), float(row.maximum), -20.0f, 20.0f, -180.0f,
                           180.0f, 8000.0f, 96000.0f);
}
std::unique_ptr<OcaRoot> generator(Row const &row)
{
    return labelled<Generator>(row, float(row.minimum), float(row.maximum), float(row.minimum),
                               float(row.maximum), -60.0f, 0.0f, 0.0f, 10.0f);
}
std::unique_ptr<OcaRoot> matrix(Row const &row)
{
    return withLabel(row,
                     std::make_unique<OcaMatrix>(
                         row.objectNumber, OcaString(row.role), (unsigned short)row.minimum,
                         (unsigned short)row.maximum, (unsigned short)row.minimum,
                         (unsigned short)row.maximum, 0, 0));
}
std::unique_ptr<OcaRoot> mediaPort(Row const &row)
{
    return labelled<Port>(row, static_cast<unsigned int>(row.value), OcaNetworkMediaPortID(),
                          OCANETWORKMEDIAPROTOCOL_NONE, OCANETWORKMEDIASOURCEORSINK_SOURCE,
                          OcaNetworkMediaPort::ChannelMap());
}
} // namespace

// Rows grow as the device-side classes arrive; the maker's agents take 10000 to 10003.
std::vector<OcaTestPopulation::Row> const &OcaTestPopulation::Rows()
{
    static std::vector<Row> const rows = {
        { "OcaWorker", 4096, "Worker", "Worker 1", 0, 0, 0, &plain<OcaWorker> },
        { "OcaBasicActuator", 4097, "BasicActuator", "Actuator 1", 0, 0, 0,
          &plain<OcaBasicActuator> },
        { "OcaGain", 4098, "Gain", "Gain 1", -20, -60, 10,
          &valued<Gain, float, &OcaGain::SetGain> },
        { "OcaMute", 4099, "Mute", "Mute 1", 2, 1, 2,
          &state<Mute, OcaMuteState, &OcaMute::SetState> },
        { "OcaPolarity", 4100, "Polarity", "Polarity 1", 1, 1, 2,
          &state<Polarity, OcaPolarityState, &OcaPolarity::SetState> },
        { "OcaPanBalance", 4101, "PanBalance", "Pan 1", 0, -1, 1, &panBalance },
        { "OcaSwitch", 4102, "Switch", "Switch 1", 1, 1, 3, &switches },
        { "OcaInt8Actuator", 4103, "Int8", "Int8 1", -2, -100, 100,
          &numeric<OcaInt8Actuator, signed char> },
        { "OcaInt16Actuator", 4104, "Int16", "Int16 1", -300, -1000, 1000,
          &numeric<OcaInt16Actuator, short> },
        { "OcaInt32Actuator", 4105, "Int32", "Int32 1", -70000, -100000, 100000,
          &numeric<OcaInt32Actuator, int> },
        { "OcaInt64Actuator", 4106, "Int64", "Int64 1", -5000000000.0, -10000000000.0,
          10000000000.0, &numeric<OcaInt64Actuator, long long> },
        { "OcaUint8Actuator", 4107, "Uint8", "Uint8 1", 10, 0, 200,
          &numeric<OcaUint8Actuator, unsigned char> },
        { "OcaUint16Actuator", 4108, "Uint16", "Uint16 1", 1000, 0, 60000,
          &numeric<OcaUint16Actuator, unsigned short> },
        { "OcaUint32Actuator", 4109, "Uint32", "Uint32 1", 100000, 0, 4000000000.0,
          &numeric<OcaUint32Actuator, unsigned int> },
        { "OcaUint64Actuator", 4110, "Uint64", "Uint64 1", 0x100000000, 0, 0x200000000,
          &numeric<OcaUint64Actuator, unsigned long long> },
        { "OcaFloat32Actuator", 4111, "Float32", "Float32 1", 0.5, -1, 1,
          &numeric<OcaFloat32Actuator, float> },
        { "OcaFloat64Actuator", 4112, "Float64", "Float64 1", 0.25, -1, 1,
          &numeric<OcaFloat64Actuator, double> },
        { "OcaStringActuator", 4113, "String", "String 1", 0, 0, 16, &stringActuator },
        { "OcaTemperatureActuator", 4114, "Temperature", "Temperature 1", 20, -40, 125,
          &valued<Temperature, float, &OcaTemperatureActuator::SetTemperature> },
        { "OcaFloat32Sensor", 4115, "Float32Sensor", "Sensor 1", 1.5, -10, 10, &sensor },
        { "OcaFilterParametric", 4116, "Parametric", "Parametric 1", 0, 20, 20000, &parametric },
        // The EQ band, the frequency, identification and wink actuators and the sensors.
        { "CqvOcaFilterLx", 4120, "EqBand", "EQ band 1", 0, 20, 20000, &eqBand },
        { "OcaFrequencyActuator", 4121, "Frequency", "Frequency 1", 1000, 20, 20000,
          &valued<FrequencyActuator, float, &OcaFrequencyActuator::SetFrequency> },
        { "OcaIdentificationActuator", 4122, "Identification", "Identify 1", 0, 0, 0,
          &plain<Identification> },
        { "CqvOcaWinkActuator", 4123, "Wink", "Wink 1", 0x0102, 0, 0, &wink },
        { "OcaBooleanSensor", 4124, "BooleanSensor", "Boolean sensor 1", 1, 0, 0,
          &booleanSensor },
        { "OcaInt8Sensor", 4125, "Int8Sensor", "Int8 sensor 1", -2, -100, 100,
          &rangedSensor<OcaInt8Sensor, signed char> },
        { "OcaInt16Sensor", 4126, "Int16Sensor", "Int16 sensor 1", -300, -1000, 1000,
          &rangedSensor<OcaInt16Sensor, short> },
        { "OcaInt32Sensor", 4127, "Int32Sensor", "Int32 sensor 1", -70000, -100000, 100000,
          &rangedSensor<OcaInt32Sensor, int> },
        { "OcaInt64Sensor", 4128, "Int64Sensor", "Int64 sensor 1", -5000000000.0, -10000000000.0,
          10000000000.0, &rangedSensor<OcaInt64Sensor, long long> },
        { "OcaUint8Sensor", 4129, "Uint8Sensor", "Uint8 sensor 1", 10, 0, 200,
          &rangedSensor<OcaUint8Sensor, unsigned char> },
        { "OcaUint16Sensor", 4130, "Uint16Sensor", "Uint16 sensor 1", 1000, 0, 60000,
          &rangedSensor<OcaUint16Sensor, unsigned short> },
        { "OcaUint32Sensor", 4131, "Uint32Sensor", "Uint32 sensor 1", 100000, 0, 4000000000.0,
          &rangedSensor<OcaUint32Sensor, unsigned int> },
        { "OcaUint64Sensor", 4132, "Uint64Sensor", "Uint64 sensor 1", 0x100000000, 0,
          0x200000000, &rangedSensor<OcaUint64Sensor, unsigned long long> },
        { "OcaFloat64Sensor", 4133, "Float64Sensor", "Float64 sensor 1", 0.125, -1, 1,
          &rangedSensor<OcaFloat64Sensor, double> },
        { "OcaStringSensor", 4134, "StringSensor", "String sensor 1", 0, 0, 0,
          &validSensor<StringSensor> },
        { "OcaBitstringSensor", 4135, "BitstringSensor", "Bitstring sensor 1", 12, 0, 0,
          &bitstringSensor },
        { "OcaLevelSensor", 4136, "LevelSensor", "Level sensor 1", -20, -120, 20,
          &rangedSensor<OcaLevelSensor, float> },
        { "OcaAudioLevelSensor", 4137, "AudioLevelSensor", "Audio level 1", -12, -60, 0,
          &audioLevel },
        { "OcaTimeIntervalSensor", 4138, "TimeIntervalSensor", "Interval 1", 0.5, 0, 10,
          &rangedSensor<OcaTimeIntervalSensor, float> },
        { "OcaFrequencySensor", 4139, "FrequencySensor", "Frequency sensor 1", 48000, 0, 96000,
          &rangedSensor<OcaFrequencySensor, float> },
        { "OcaTemperatureSensor", 4140, "TemperatureSensor", "Temperature sensor 1", 37, -20,
          100, &rangedSensor<OcaTemperatureSensor, float> },
        { "OcaIdentificationSensor", 4141, "IdentificationSensor", "Identify sensor 1", 0, 0, 0,
          &validSensor<OcaIdentificationSensor> },
        { "OcaBasicSensor", 4142, "BasicSensor", "Basic sensor 1", 0, 0, 0,
          &validSensor<OcaBasicSensor> },
        // Boolean, bit-string, delay and dynamics actuators: 4160 to 4199.
        { "OcaBooleanActuator", 4160, "Boolean", "Boolean 1", 1, 0, 1, &booleanActuator },
        { "OcaBitstringActuator", 4161, "Bitstring", "Bits 1", 16, 0, 256, &bitstringActuator },
        { "OcaDelay", 4162, "Delay", "Delay 1", 0.01, 0, 0.5,
          &valued<Delay, float, &OcaDelay::SetDelayTime> },
        { "OcaDelayExtended", 4163, "DelayExtended", "Delay 2", 0.02, 0, 0.5, &delayExtended },
        { "OcaDynamics", 4164, "Dynamics", "Dynamics 1", 4, 1, 20, &dynamics },
        { "OcaDynamicsDetector", 4165, "DynamicsDetector", "Detector 1", 0.01, 0.001, 0.1,
          &dynamicsDetector },
        { "OcaDynamicsCurve", 4166, "DynamicsCurve", "Curve 1", 3, 1, 6, &dynamicsCurve },
        // The array slot switch and the array-data actuator.
        { "CqvOcaTvSlotEnable", 4200, "TvSlot", "Slot 1", 1, 1, 2, &slot },
        { "CqvOcaTarvex", 4201, "Tarvex", "Tarvex 1", 0, 0, 0, &tarvex },
        // 4240 to 4299: the classes of the last proxies.
        { "OcaFilterClassical", 4240, "Classical", "Classical 1", 0, 20, 20000, &classical },
        { "OcaFilterPolynomial", 4241, "Polynomial", "Polynomial 1", 0, 8000, 96000, &polynomial },
        { "OcaFilterFIR", 4242, "FIR", "FIR 1", 0, 8000, 96000, &fir },
        { "OcaFilterArbitraryCurve", 4243, "Curve", "Curve 1", 0, 20, 20000, &curve },
        { "OcaSignalGenerator", 4244, "Generator", "Generator 1", 0, 20, 20000, &generator },
        { "OcaSignalInput", 4245, "Input", "Input 1", 0, 0, 0, &plain<OcaSignalInput> },
        { "OcaSignalOutput", 4246, "Output", "Output 1", 0, 0, 0, &plain<OcaSignalOutput> },
        { "OcaMatrix", 4247, "Matrix", "Matrix 1", 0, 1, 4, &matrix },
        { "OcaNetworkMediaPort", 4248, "MediaPort", "Port 1", 9000, 0, 0, &mediaPort },
        // The maker's agents.
        { "CqvOcaLoginLevel", 10000, "LoginLevel", "Login 1", 1, 0, 0, &loginLevel },
        { "CqvOcaAlarmLevel", 10001, "AlarmLevel", "Alarm 1", 0, 0, 0, &alarmLevel },
        { "CqvOcaClearSettings", 10002, "ClearSettings", "Clear 1", 0, 0, 3, &rowAgent<Clears> },
        { "CqvOcaAmpPreset", 10003, "AmpPreset", "Presets 1", 0, 0, 20, &rowAgent<Presets> },
    };
    return rows;
}

OcaTestPopulation::Row const *OcaTestPopulation::Find(char const *deviceClass)
{
    for (Row const &row : Rows()) {
        if (std::strcmp(row.deviceClass, deviceClass) == 0) {
            return &row;
        }
    }
    return nullptr;
}

std::uint32_t OcaTestPopulation::ObjectNumber(char const *deviceClass)
{
    Row const *row = Find(deviceClass);
    return row != nullptr ? row->objectNumber : 0;
}

OcaTestPopulation::~OcaTestPopulation()
{
    for (auto const &object : m_objects) {
        OcaBlock::GetRootBlock()->RemoveObject(object->GetObjectNumber());
    }
}

bool OcaTestPopulation::Populate()
{
    bool all = true;
    for (Row const &row : Rows()) {
        std::unique_ptr<OcaRoot> object = row.make(row);
        if (!object || !OcaBlock::GetRootBlock()->AddObject(*object)) {
            all = false;
            continue;
        }
        m_objects.push_back(std::move(object));
    }
    return all;
}
