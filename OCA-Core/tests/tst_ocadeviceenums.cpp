// Enumerations of the actuators, filters, signal generator and sensors, and their
// property-changed event data.
#include "OcaClassicalFilterShape.h"
#include "OcaFilterPassband.h"
#include "OcaLevelMeterLaw.h"
#include "OcaMuteState.h"
#include "OcaParametricEQShape.h"
#include "OcaPolarityState.h"
#include "OcaPropertyChangedEventData.h"
#include "OcaSensorReadingState.h"
#include "OcaSweepType.h"
#include "OcaTransferFunction.h"
#include "OcaWaveformType.h"
#include "Ocp1TestBytes.h"

#include <QtTest>

namespace {
struct EnumCheck
{
    unsigned int minValue;
    unsigned int maxValue;
    unsigned int defaultValue;
    QStringList texts; // of 0 .. maxValue + 1
};

// Every byte: accepted exactly within the range, text per value, default, event data
// round trip and reset on a failed read.
template<typename E> void CheckEnum(EnumCheck const &expected)
{
    for (unsigned int byte = 0; byte < 256; ++byte) {
        E value = static_cast<E>(77);
        unsigned int consumed = 0;
        bool const ok = Ocp1Unmarshal(QByteArray(1, char(byte)), value, &consumed);
        bool const inRange = byte >= expected.minValue && byte <= expected.maxValue;
        QCOMPARE(ok, inRange);
        QCOMPARE(consumed, inRange ? 1u : 0u);
        QCOMPARE(int(value), inRange ? int(byte) : 77);
        if (byte < unsigned(expected.texts.size())) {
            QCOMPARE(QString::fromUtf8(ValueToString(static_cast<E>(byte)).GetValue()),
                     expected.texts.at(int(byte)));
        }
    }
    QCOMPARE(int(GetDefaultValue<E>()), int(expected.defaultValue));
    QCOMPARE(Ocp1Marshal(static_cast<E>(expected.maxValue)),
             QByteArray(1, char(expected.maxValue)));

    OcaPropertyChangedEventData<E> const sent(4096, OcaPropertyID(4, 1),
                                              static_cast<E>(expected.maxValue),
                                              OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    QByteArray bytes = Ocp1Marshal(sent);
    OcaPropertyChangedEventData<E> read;
    QCOMPARE(int(read.GetValue()), int(expected.defaultValue));
    QVERIFY(Ocp1Unmarshal(bytes, read));
    QVERIFY(read == sent);
    // The value byte sits before the change type: one past the range fails the whole read.
    bytes[bytes.size() - 2] = char(expected.maxValue + 1);
    QVERIFY(!Ocp1Unmarshal(bytes, read));
    QCOMPARE(int(read.GetValue()), int(expected.defaultValue));
    QCOMPARE(read.GetPropertyID(), OcaPropertyID());
}
} // namespace

class TestOcaDeviceEnums : public QObject
{
    Q_OBJECT

private slots:
    void enumerations()
    {
        CheckEnum<OcaMuteState>({ 1, 2, 0, { "0", "Muted", "Unmuted", "3" } });
        CheckEnum<OcaPolarityState>({ 1, 2, 0, { "0", "NonInverted", "Inverted", "3" } });
        CheckEnum<OcaClassicalFilterShape>(
            { 1, 4, 1, { "0", "Butterworth", "Bessel", "Chebyshev", "LinkwitzRiley", "5" } });
        CheckEnum<OcaFilterPassband>(
            { 1, 5, 1, { "0", "HiPass", "LowPass", "BandPass", "BandReject", "AllPass", "6" } });
        CheckEnum<OcaParametricEQShape>(
            { 1, 12, 1,
              { "0", "PEQ", "LowShelv", "HighShelv", "LowPass", "HighPass", "BandPass", "AllPass",
                "Notch", "ToneControlLowFixed", "ToneControlLowSliding", "ToneControlHighFixed",
                "ToneControlHighSliding", "13" } });
        CheckEnum<OcaWaveformType>({ 0, 6, 0,
                                     { "None", "DC", "Sine", "Square", "Impulse", "Pink noise",
                                       "White noise", "7" } });
        CheckEnum<OcaSweepType>({ 0, 2, 0, { "None", "Linear", "Logarithmic", "3" } });
        CheckEnum<OcaSensorReadingState>(
            { 0, 4, 0, { "Unknown", "Valid", "Underrange", "Overrange", "Error", "5" } });
        CheckEnum<OcaLevelMeterLaw>({ 0, 8, 1,
                                      { "0", "VU", "ClassicVU", "BBCPeak1", "BBCPeak2",
                                        "LoudnessEuro", "LoudnessUS", "RMS", "Peak", "9" } });
    }

    // The transfer function's event carries its three lists in order; the pair of
    // polynomial lists reads back as two parameters.
    void listEventData()
    {
        OcaList<float> frequency;
        frequency.Add(100.0f);
        OcaList<float> amplitude;
        amplitude.Add(0.5f);
        OcaList<float> phase;
        phase.Add(-1.0f);
        OcaPropertyChangedEventData<OcaTransferFunction> const sent(
            4096, OcaPropertyID(4, 1), OcaTransferFunction(frequency, amplitude, phase),
            OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
        QByteArray const bytes = Ocp1Marshal(sent);
        QVERIFY(bytes.endsWith(Ocp1Hex("00 01 42 C8 00 00 00 01 3F 00 00 00 00 01 BF 80 00 00 01")));
        OcaPropertyChangedEventData<OcaTransferFunction> read;
        QVERIFY(Ocp1Unmarshal(bytes, read));
        QVERIFY(read == sent);
        QVERIFY(!Ocp1Unmarshal(bytes.left(bytes.size() - 1), read));
        QCOMPARE(read.GetValue().GetFrequency().GetCount(), static_cast<unsigned short>(0));
    }
};

QTEST_GUILESS_MAIN(TestOcaDeviceEnums)
#include "tst_ocadeviceenums.moc"
