#include "OcaTestPopulation.h"

#include "OcaBasicActuator.h"
#include "OcaBlock.h"
#include "OcaFilterArbitraryCurve.h"
#include "OcaFilterClassical.h"
#include "OcaFilterFIR.h"
#include "OcaFilterParametric.h"
#include "OcaFilterPolynomial.h"
#include "OcaFloat32Actuator.h"
#include "OcaFloat32Sensor.h"
#include "OcaFloat64Actuator.h"
#include "OcaGain.h"
#include "OcaInt16Actuator.h"
#include "OcaInt32Actuator.h"
#include "OcaInt64Actuator.h"
#include "OcaInt8Actuator.h"
#include "OcaMatrix.h"
#include "OcaMute.h"
#include "OcaNetworkMediaPort.h"
#include "OcaPanBalance.h"
#include "OcaPolarity.h"
#include "OcaSignalGenerator.h"
#include "OcaSignalInput.h"
#include "OcaSignalOutput.h"
#include "OcaStringActuator.h"
#include "OcaSwitch.h"
#include "OcaTemperatureActuator.h"
#include "OcaUint16Actuator.h"
#include "OcaUint32Actuator.h"
#include "OcaUint64Actuator.h"
#include "OcaUint8Actuator.h"
#include "OcaWorker.h"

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
ACCEPTING_CLASS(Parametric, OcaFilterParametric,
                ACCEPTS(Frequency, float) ACCEPTS(Shape, OcaParametricEQShape) ACCEPTS(Q, float)
                    ACCEPTS(PassbandGain, float));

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

// Positions minimum to maximum, named A, B, C..., all enabled.
std::unique_ptr<OcaRoot> switches(Row const &row)
{
    OcaList<OcaString> names;
    OcaList<bool> enables;
    for (int position = int(row.minimum); position <= int(row.maximum); ++position) {
        names.Add(OcaString(std::string(1, char('A' + position - int(row.minimum)))));
        enables.Add(true);
    }
    return setTo<unsigned short, &OcaSwitch::SetPosition>(
        row,
        labelled<Switch>(row, static_cast<unsigned short>(row.minimum),
                         static_cast<unsigned short>(row.maximum), names, enables));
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

std::unique_ptr<OcaRoot> sensor(Row const &row)
{
    return withLabel(row, std::make_unique<Sensor>(row));
}

// Frequency within the row's range, passband gain within -15 to 15 dB.
std::unique_ptr<OcaRoot> parametric(Row const &row)
{
    return labelled<Parametric>(row, static_cast<float>(row.minimum),
                                static_cast<float>(row.maximum), -15.0f, 15.0f);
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
