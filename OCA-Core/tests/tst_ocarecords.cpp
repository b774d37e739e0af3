// Construction-parameter records: wire forms, failed reads, and the list-keeping setters of
// the dynamics-curve and switch records.
#include "OcaActuatorConstructionParameters.h"
#include "OcaAgentConstructionParameters.h"
#include "OcaAudioLevelSensorConstructionParameters.h"
#include "OcaBasicActuatorConstructionParameters.h"
#include "OcaBasicSensorConstructionParameters.h"
#include "OcaBitstringActuatorConstructionParameters.h"
#include "OcaBitstringSensorConstructionParameters.h"
#include "OcaBlockFactoryConstructionParameters.h"
#include "OcaBooleanActuatorConstructionParameters.h"
#include "OcaBooleanSensorConstructionParameters.h"
#include "OcaDelayConstructionParameters.h"
#include "OcaDelayExtendedConstructionParameters.h"
#include "OcaDynamicsConstructionParameters.h"
#include "OcaDynamicsCurveConstructionParameters.h"
#include "OcaDynamicsDetectorConstructionParameters.h"
#include "OcaFilterArbitraryCurveConstructionParameters.h"
#include "OcaFilterClassicalConstructionParameters.h"
#include "OcaFilterFIRConstructionParameters.h"
#include "OcaFilterParametricConstructionParameters.h"
#include "OcaFilterPolynomialConstructionParameters.h"
#include "OcaFloat32ActuatorConstructionParameters.h"
#include "OcaFloat32SensorConstructionParameters.h"
#include "OcaFloat64ActuatorConstructionParameters.h"
#include "OcaFloat64SensorConstructionParameters.h"
#include "OcaFrequencyActuatorConstructionParameters.h"
#include "OcaFrequencySensorConstructionParameters.h"
#include "OcaGainConstructionParameters.h"
#include "OcaGrouperConstructionParameters.h"
#include "OcaIdentificationActuatorConstructionParameters.h"
#include "OcaIdentificationSensorConstructionParameters.h"
#include "OcaInt16ActuatorConstructionParameters.h"
#include "OcaInt16SensorConstructionParameters.h"
#include "OcaInt32ActuatorConstructionParameters.h"
#include "OcaInt32SensorConstructionParameters.h"
#include "OcaInt64ActuatorConstructionParameters.h"
#include "OcaInt64SensorConstructionParameters.h"
#include "OcaInt8ActuatorConstructionParameters.h"
#include "OcaInt8SensorConstructionParameters.h"
#include "OcaLevelSensorConstructionParameters.h"
#include "OcaLibraryConstructionParameters.h"
#include "OcaMatrixConstructionParameters.h"
#include "OcaMediaClockConstructionParameters.h"
#include "OcaMuteConstructionParameters.h"
#include "OcaNetworkConstructionParameters.h"
#include "OcaNetworkDanteConstructionParameters.h"
#include "OcaNetworkMediaPortConstructionParameters.h"
#include "OcaNumericObserverConstructionParameters.h"
#include "OcaPolarityConstructionParameters.h"
#include "OcaPowerSupplyConstructionParameters.h"
#include "OcaRamperConstructionParameters.h"
#include "OcaRootConstructionParameters.h"
#include "OcaSensorConstructionParameters.h"
#include "OcaSignalGeneratorConstructionParameters.h"
#include "OcaSignalInputConstructionParameters.h"
#include "OcaSignalOutputConstructionParameters.h"
#include "OcaStringActuatorConstructionParameters.h"
#include "OcaSwitchConstructionParameters.h"
#include "OcaTemperatureActuatorConstructionParameters.h"
#include "OcaTemperatureSensorConstructionParameters.h"
#include "OcaTimeIntervalSensorConstructionParameters.h"
#include "OcaUint16ActuatorConstructionParameters.h"
#include "OcaUint16SensorConstructionParameters.h"
#include "OcaUint32ActuatorConstructionParameters.h"
#include "OcaUint32SensorConstructionParameters.h"
#include "OcaUint64ActuatorConstructionParameters.h"
#include "OcaUint64SensorConstructionParameters.h"
#include "OcaUint8ActuatorConstructionParameters.h"
#include "OcaUint8SensorConstructionParameters.h"
#include "OcaWorkerConstructionParameters.h"
#include "Ocp1TestBytes.h"

#include <QtTest>

#include <memory>
#include <tuple>
#include <type_traits>

namespace {
// Every record class of the device model.
using AllRecords = std::tuple<
    OcaActuatorConstructionParameters, OcaAgentConstructionParameters,
    OcaAudioLevelSensorConstructionParameters, OcaBasicActuatorConstructionParameters,
    OcaBasicSensorConstructionParameters, OcaBitstringActuatorConstructionParameters,
    OcaBitstringSensorConstructionParameters, OcaBlockFactoryConstructionParameters,
    OcaBooleanActuatorConstructionParameters, OcaBooleanSensorConstructionParameters,
    OcaDelayConstructionParameters, OcaDelayExtendedConstructionParameters,
    OcaDynamicsConstructionParameters, OcaDynamicsCurveConstructionParameters,
    OcaDynamicsDetectorConstructionParameters, OcaFilterArbitraryCurveConstructionParameters,
    OcaFilterClassicalConstructionParameters, OcaFilterFIRConstructionParameters,
    OcaFilterParametricConstructionParameters, OcaFilterPolynomialConstructionParameters,
    OcaFloat32ActuatorConstructionParameters, OcaFloat32SensorConstructionParameters,
    OcaFloat64ActuatorConstructionParameters, OcaFloat64SensorConstructionParameters,
    OcaFrequencyActuatorConstructionParameters, OcaFrequencySensorConstructionParameters,
    OcaGainConstructionParameters, OcaGrouperConstructionParameters,
    OcaIdentificationActuatorConstructionParameters, OcaIdentificationSensorConstructionParameters,
    OcaInt16ActuatorConstructionParameters, OcaInt16SensorConstructionParameters,
    OcaInt32ActuatorConstructionParameters, OcaInt32SensorConstructionParameters,
    OcaInt64ActuatorConstructionParameters, OcaInt64SensorConstructionParameters,
    OcaInt8ActuatorConstructionParameters, OcaInt8SensorConstructionParameters,
    OcaLevelSensorConstructionParameters, OcaLibraryConstructionParameters,
    OcaMatrixConstructionParameters, OcaMediaClockConstructionParameters,
    OcaMuteConstructionParameters, OcaNetworkConstructionParameters,
    OcaNetworkDanteConstructionParameters, OcaNetworkMediaPortConstructionParameters,
    OcaNumericObserverConstructionParameters, OcaPolarityConstructionParameters,
    OcaPowerSupplyConstructionParameters, OcaRamperConstructionParameters,
    OcaRootConstructionParameters, OcaSensorConstructionParameters,
    OcaSignalGeneratorConstructionParameters, OcaSignalInputConstructionParameters,
    OcaSignalOutputConstructionParameters, OcaStringActuatorConstructionParameters,
    OcaSwitchConstructionParameters, OcaTemperatureActuatorConstructionParameters,
    OcaTemperatureSensorConstructionParameters, OcaTimeIntervalSensorConstructionParameters,
    OcaUint16ActuatorConstructionParameters, OcaUint16SensorConstructionParameters,
    OcaUint32ActuatorConstructionParameters, OcaUint32SensorConstructionParameters,
    OcaUint64ActuatorConstructionParameters, OcaUint64SensorConstructionParameters,
    OcaUint8ActuatorConstructionParameters, OcaUint8SensorConstructionParameters,
    OcaWorkerConstructionParameters>;

// The class whose Marshal a record uses; it has a wire form of its own when that is its own
// record level.
template<typename M> struct MemberOf;
template<typename C, typename F> struct MemberOf<F C::*>
{
    using Type = C;
};
template<typename R> constexpr bool OwnsWireForm()
{
    return std::is_same<typename MemberOf<decltype(&R::Marshal)>::Type::Record, R>::value;
}

template<typename R> QByteArray Bytes(R const &record)
{
    return Ocp1Marshal(static_cast<IOcaMarshal const &>(record));
}

// Reads the record from an exactly sized heap copy of the bytes, so a read past the end
// shows under ASan; left receives the bytes left over.
template<typename R> bool Read(R &record, QByteArray const &bytes, unsigned int *left = nullptr)
{
    std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes.size() > 0 ? bytes.size() : 1]);
    memcpy(copy.get(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
    Ocp1Reader reader;
    unsigned int remaining = static_cast<unsigned int>(bytes.size());
    unsigned char const *cursor = copy.get();
    bool const ok = record.Unmarshal(remaining, &cursor, reader);
    if (left != nullptr) {
        *left = remaining;
    }
    return ok;
}

// Defaults marshal to GetSize bytes and read back to the same bytes, leaving trailing bytes
// unread; every shorter prefix fails and leaves the defaults.
template<typename R> void CheckDefaults(char const *name, QStringList &inherited)
{
    R const defaults;
    QByteArray const bytes = Bytes(defaults);
    Ocp1Writer writer;
    QVERIFY2(defaults.GetSize(writer) == unsigned(bytes.size()), name);
    R read;
    unsigned int left = 0;
    bool const readable = !std::is_same<R, OcaLibraryConstructionParameters>::value;
    QVERIFY2(Read(read, bytes + "tail", &left) == readable, name);
    if (readable) {
        QVERIFY2(left == 4 && Bytes(read) == bytes, name);
    }
    for (int size = 0; size < bytes.size(); ++size) {
        R truncated;
        unsigned int truncatedLeft = 0;
        QVERIFY2(!Read(truncated, bytes.left(size), &truncatedLeft), name);
        QVERIFY2(truncatedLeft == unsigned(size), name);
        QVERIFY2(Bytes(truncated) == bytes, name);
    }
    if (!OwnsWireForm<R>()) {
        inherited << QString(name).remove("ConstructionParameters");
    }
}

template<typename... R> void CheckAll(std::tuple<R...> *, QStringList &inherited)
{
    (CheckDefaults<R>(typeid(R).name(), inherited), ...);
}

OcaList<float> Floats(std::initializer_list<float> values)
{
    OcaList<float> list;
    for (float value : values) {
        list.Add(value);
    }
    return list;
}

QList<int> Counts(OcaDynamicsCurveConstructionParameters const &r)
{
    return { r.GetMinThreshold().GetCount(),     r.GetMaxThreshold().GetCount(),
             r.GetMinSlope().GetCount(),         r.GetMaxSlope().GetCount(),
             r.GetMinKneeParameter().GetCount(), r.GetMaxKneeParameter().GetCount() };
}
} // namespace

class TestOcaRecords : public QObject
{
    Q_OBJECT

private slots:
    void everyRecord();
    void gainRecord();
    void rootForms();
    void audioLevelLaw();
    void dynamicsCurveLists();
    void switchLists();
};

void TestOcaRecords::everyRecord()
{
    QCOMPARE(int(std::tuple_size<AllRecords>::value), 69);
    QStringList inherited;
    CheckAll(static_cast<AllRecords *>(nullptr), inherited);
    for (QString &name : inherited) {
        // Type names as the compiler spells them: keep the class name alone.
        name = name.mid(name.indexOf("Oca"));
    }
    inherited.sort();
    QStringList expected { "OcaActuator",
                           "OcaAgent",
                           "OcaBasicActuator",
                           "OcaBasicSensor",
                           "OcaBlockFactory",
                           "OcaBooleanActuator",
                           "OcaBooleanSensor",
                           "OcaDelayExtended",
                           "OcaIdentificationActuator",
                           "OcaIdentificationSensor",
                           "OcaMute",
                           "OcaNetworkDante",
                           "OcaPolarity",
                           "OcaSensor",
                           "OcaSignalInput",
                           "OcaSignalOutput",
                           "OcaWorker" };
    expected.sort();
    QCOMPARE(inherited, expected);
}

void TestOcaRecords::gainRecord()
{
    OcaGainConstructionParameters gain;
    gain.lockable = true;
    gain.role = OcaString("abc");
    QByteArray const bytes = Bytes(gain);
    QCOMPARE(bytes, Ocp1Hex("01 00 03 61 62 63 C3 0C 00 00 43 0C 00 00"));
    Ocp1Writer writer;
    QCOMPARE(gain.GetSize(writer), 14u);

    // The base part read keeps its values; the own fields go back to their defaults.
    OcaGainConstructionParameters read;
    read.role = OcaString("old");
    read.minGain = 1.0f;
    read.maxGain = 2.0f;
    QVERIFY(!Read(read, bytes.left(9)));
    QVERIFY(read.lockable);
    QCOMPARE(QByteArray(read.role.GetValue()), QByteArray("abc"));
    QCOMPARE(read.minGain, -140.0f);
    QCOMPARE(read.maxGain, 140.0f);
    // A failing base part resets its own fields too.
    QVERIFY(!Read(read, bytes.left(4)));
    QVERIFY(!read.lockable);
    QCOMPARE(QByteArray(read.role.GetValue()), QByteArray(""));

    OcaTemperatureActuatorConstructionParameters temperature;
    QCOMPARE(Bytes(temperature), Ocp1Hex("00 00 00 C3 88 93 33 44 7A 00 00"));
}

void TestOcaRecords::rootForms()
{
    OcaWorkerConstructionParameters worker;
    worker.lockable = true;
    worker.role = OcaString("w");
    worker.ports.Add(OcaPort(1, OcaPortID(OCAPORTMODE_INPUT, 1), OcaString("in")));
    OcaRootConstructionParameters root;
    root.lockable = true;
    root.role = OcaString("w");
    QCOMPARE(Bytes(worker), Bytes(root));
    OcaWorkerConstructionParameters read;
    read.ports = worker.ports;
    QVERIFY(Read(read, Bytes(root)));
    QCOMPARE(read.ports.GetCount(), static_cast<unsigned short>(1));
    // A record that derives its form from an intermediate one: audio level after level.
    OcaAudioLevelSensorConstructionParameters audio;
    OcaLevelSensorConstructionParameters level;
    QCOMPARE(Bytes(audio), Bytes(level) + Ocp1Hex("01"));
    OcaNetworkDanteConstructionParameters dante;
    QCOMPARE(Bytes(dante), Bytes(OcaNetworkConstructionParameters()));
}

void TestOcaRecords::audioLevelLaw()
{
    OcaAudioLevelSensorConstructionParameters record;
    QByteArray bytes = Bytes(record);
    bytes[bytes.size() - 1] = char(9);
    record.law = OCALEVELMETERLAW_PEAK;
    record.minLevel = 3.0f;
    QVERIFY(!Read(record, bytes));
    QCOMPARE(record.law, OCALEVELMETERLAW_VU);
    // The level part was read: it keeps what it read.
    QCOMPARE(record.minLevel, -140.0f);
    bytes[bytes.size() - 1] = char(0);
    QVERIFY(Read(record, bytes));
    QCOMPARE(int(record.law), 0);
}

void TestOcaRecords::dynamicsCurveLists()
{
    float const infinity = std::numeric_limits<float>::infinity();
    OcaDynamicsCurveConstructionParameters record;
    QCOMPARE(Counts(record), QList<int>({ 0, 0, 1, 1, 0, 0 }));
    record.SetMinThreshold(Floats({ -10, -20, -30 }));
    QCOMPARE(Counts(record), QList<int>({ 3, 3, 4, 4, 3, 3 }));
    QVERIFY(record.GetMaxSlope() == Floats({ infinity, infinity, infinity, infinity }));
    QVERIFY(record.GetMinSlope() == Floats({ -infinity, -infinity, -infinity, -infinity }));
    QVERIFY(record.GetMaxThreshold() == Floats({ 140, 140, 140 }));
    QVERIFY(record.GetMinThreshold() == Floats({ -10, -20, -30 }));
    record.SetMaxNSegments(2);
    QCOMPARE(Counts(record), QList<int>({ 1, 1, 2, 2, 1, 1 }));
    QVERIFY(record.GetMinThreshold() == Floats({ -10 }));
    // No segments: every list empty, nothing wraps around.
    record.SetMaxNSegments(0);
    QCOMPARE(Counts(record), QList<int>({ 0, 0, 0, 0, 0, 0 }));
    record.SetMinSlope(Floats({}));
    QCOMPARE(Counts(record), QList<int>({ 0, 0, 0, 0, 0, 0 }));
    // A failed read restores the constructed lists.
    QByteArray const bytes = Bytes(record);
    QVERIFY(!Read(record, bytes.left(bytes.size() - 1)));
    QCOMPARE(Counts(record), QList<int>({ 0, 0, 1, 1, 0, 0 }));
    QCOMPARE(int(record.GetMaxNSegments()), 255);
    // A successful read takes the lists as they are.
    OcaDynamicsCurveConstructionParameters uneven;
    uneven.SetMinThreshold(Floats({ 1 }));
    QByteArray unevenBytes = Bytes(uneven);
    OcaDynamicsCurveConstructionParameters read;
    QVERIFY(Read(read, unevenBytes));
    QCOMPARE(Counts(read), QList<int>({ 1, 1, 2, 2, 1, 1 }));
}

void TestOcaRecords::switchLists()
{
    OcaSwitchConstructionParameters record;
    QCOMPARE(record.GetPositionNames().GetCount(), static_cast<unsigned short>(2));
    QVERIFY(record.GetPositionEnable().GetItem(1));
    OcaList<OcaString> names;
    for (char const *name : { "A", "B", "C" }) {
        names.Add(OcaString(name));
    }
    record.SetPositionNames(names);
    QCOMPARE(record.GetPositionEnable().GetCount(), static_cast<unsigned short>(3));
    QVERIFY(record.GetPositionEnable().GetItem(2));
    OcaList<bool> one;
    one.Add(false);
    record.SetPositionEnable(one);
    QCOMPARE(record.GetPositionNames().GetCount(), static_cast<unsigned short>(1));
    QCOMPARE(QByteArray(record.GetPositionNames().GetItem(0).GetValue()), QByteArray("A"));
    record.SetPositionNames(names);
    record.SetMaxPosition(1);
    QCOMPARE(record.GetPositionNames().GetCount(), static_cast<unsigned short>(1));
    QCOMPARE(record.GetPositionEnable().GetCount(), static_cast<unsigned short>(1));
    record.SetMinPosition(4);
    QCOMPARE(record.GetPositionNames().GetCount(), static_cast<unsigned short>(4));
    QVERIFY(!record.GetPositionEnable().GetItem(0));
    // A failed read: positions 1 and 2 again, two empty names, both enabled.
    QVERIFY(!Read(record, Ocp1Hex("01 00 00 00 07")));
    QCOMPARE(int(record.GetMinPosition()), 1);
    QCOMPARE(int(record.GetMaxPosition()), 2);
    QCOMPARE(record.GetPositionNames().GetCount(), static_cast<unsigned short>(2));
    QVERIFY(record.GetPositionEnable().GetItem(0) && record.GetPositionEnable().GetItem(1));
}

QTEST_GUILESS_MAIN(TestOcaRecords)
#include "tst_ocarecords.moc"
