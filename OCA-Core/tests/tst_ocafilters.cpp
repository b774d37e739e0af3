// Filters, the maker's EQ band with its record, and the signal generator.
#include "DispatchContract.h"
#include "OcaCommandRunner.h"
#include "OcaDeviceFixture.h"
#include "Ocp1TestBytes.h"
#include "RangedContract.h"
#include "ScriptedFilters.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {
OcaList<float> Floats(std::initializer_list<float> values)
{
    OcaList<float> list;
    for (float value : values) {
        list.Add(value);
    }
    return list;
}

using Shape = OcaParametricEQShape;
using uchar = unsigned char;

// Frequency 20..20000, shape 2..9, Q 0.5..16, gain -15..15, order 1..4, second frequency
// 30..3000, second Q 1..8, second gain -10..10, second order 2..6.
std::unique_ptr<ScriptedFilterLx> NewBand()
{
    return NewScripted<ScriptedFilterLx>(20.0f, 20000.0f, OCAPARAMETRICEQSHAPE_LOW_SHELV,
                                         OCAPARAMETRICEQSHAPE_TONE_CONTROL_LOW_FIXED, 0.5f, 16.0f,
                                         -15.0f, 15.0f, uchar(1), uchar(4), 30.0f, 3000.0f, 1.0f,
                                         8.0f, -10.0f, 10.0f, uchar(2), uchar(6));
}

// The band of NewBand with distinct values, and its record.
char const goldenBand[] = "00000001"
                          "447A0000 41A00000 469C4000"
                          "42C80000 41F00000 453B8000"
                          "40000000 3F000000 41800000"
                          "40800000 3F800000 41000000"
                          "C0C00000 C1700000 41700000"
                          "40400000 C1200000 41200000"
                          "00000003 00000002 00000009"
                          "00000001"
                          "02 01 04"
                          "05 02 06";

void SetGolden(CqvOcaFilterLx &band)
{
    QCOMPARE(int(band.SetFrequency(1000.0f)), 0);
    QCOMPARE(int(band.SetSecondFrequency(100.0f)), 0);
    QCOMPARE(int(band.SetQ(2.0f)), 0);
    QCOMPARE(int(band.SetSecondQ(4.0f)), 0);
    QCOMPARE(int(band.SetPassbandGain(-6.0f)), 0);
    QCOMPARE(int(band.SetSecondPassbandGain(3.0f)), 0);
    QCOMPARE(int(band.SetShape(OCAPARAMETRICEQSHAPE_HIGH_SHELV)), 0);
    QCOMPARE(int(band.SetFilterEnabled(true)), 0);
    QCOMPARE(int(band.SetOrder(2)), 0);
    QCOMPARE(int(band.SetSecondOrder(5)), 0);
}

QByteArray Record(CqvOcaFilterLx const &band, OcaStatus expected = OCASTATUS_OK)
{
    OcaBlob blob;
    if (band.GetBand(blob) != expected) {
        return QByteArray("status");
    }
    return QByteArray(reinterpret_cast<char const *>(blob.GetData()), blob.GetDataSize());
}

OcaBlob Blob(QByteArray const &bytes)
{
    return OcaBlob(static_cast<unsigned short>(bytes.size()),
                   reinterpret_cast<unsigned char const *>(bytes.constData()));
}
} // namespace

class TestOcaFilters : public QObject
{
    Q_OBJECT

private slots:
    void rangedContract();
    void dispatch_data();
    void dispatch();
    void freshFilters();
    void unrangedSetters();
    void firCoefficients();
    void arbitraryCurve();
    void polynomialCoefficients();
    void bandShapeAndQ();
    void bandRecord();
    void setBand();
    void bandTruncated();
    void signalGenerator();
};

void TestOcaFilters::rangedContract()
{
    OcaDeviceFixture fixture;
    using C = ScriptedFilterClassical;
    CheckRangedContract(Ranged<C>(
        "classical frequency", OcaPropertyID(4, 1),
        [](float lo, float hi) {
            return NewScripted<C>(lo, hi, static_cast<unsigned short>(1),
                                  static_cast<unsigned short>(8), 0.0f, 1.0f);
        },
        &OcaFilterClassical::GetFrequency, &OcaFilterClassical::SetFrequency));
    CheckRangedContract(Ranged<C>(
        "classical order", OcaPropertyID(4, 4),
        [](unsigned short lo, unsigned short hi) {
            return NewScripted<C>(1.0f, 2.0f, lo, hi, 0.0f, 1.0f);
        },
        &OcaFilterClassical::GetOrder, &OcaFilterClassical::SetOrder));
    CheckRangedContract(Ranged<C>(
        "classical parameter", OcaPropertyID(4, 5),
        [](float lo, float hi) {
            return NewScripted<C>(1.0f, 2.0f, static_cast<unsigned short>(1),
                                  static_cast<unsigned short>(8), lo, hi);
        },
        &OcaFilterClassical::GetParameter, &OcaFilterClassical::SetParameter));
    using P = ScriptedFilterParametric;
    CheckRangedContract(Ranged<P>(
        "parametric frequency", OcaPropertyID(4, 1),
        [](float lo, float hi) { return NewScripted<P>(lo, hi, -1.0f, 1.0f); },
        &OcaFilterParametric::GetFrequency, &OcaFilterParametric::SetFrequency));
    CheckRangedContract(Ranged<P>(
        "parametric passband gain", OcaPropertyID(4, 4),
        [](float lo, float hi) { return NewScripted<P>(1.0f, 2.0f, lo, hi); },
        &OcaFilterParametric::GetPassbandGain, &OcaFilterParametric::SetPassbandGain));
    CheckRangedContract(Ranged<ScriptedFilterPolynomial>(
        "polynomial sample rate", OcaPropertyID(4, 3),
        [](float lo, float hi) { return NewScripted<ScriptedFilterPolynomial>(uchar(4), lo, hi); },
        &OcaFilterPolynomial::GetSampleRate, &OcaFilterPolynomial::SetSampleRate));
    CheckRangedContract(Ranged<ScriptedFilterFIR>(
        "FIR sample rate", OcaPropertyID(4, 3),
        [](float lo, float hi) { return NewScripted<ScriptedFilterFIR>(1u, 8u, lo, hi); },
        &OcaFilterFIR::GetSampleRate, &OcaFilterFIR::SetSampleRate));
    CheckRangedContract(Ranged<ScriptedFilterArbitraryCurve>(
        "curve sample rate", OcaPropertyID(4, 2),
        [](float lo, float hi) {
            return NewScripted<ScriptedFilterArbitraryCurve>(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, lo,
                                                             hi);
        },
        &OcaFilterArbitraryCurve::GetSampleRate, &OcaFilterArbitraryCurve::SetSampleRate));

    using L = ScriptedFilterLx;
    auto band = [](float f1, float f2, float q2, float g2, uchar o1, uchar o2, uchar o3, uchar o4) {
        return NewScripted<L>(20.0f, 20000.0f, OCAPARAMETRICEQSHAPE_PEQ, OCAPARAMETRICEQSHAPE_NOTCH,
                              0.0f, 1.0f, -1.0f, 1.0f, o1, o2, f1, f2, q2, 8.0f, g2, 10.0f, o3, o4);
    };
    CheckRangedContract(Ranged<L>(
        "band order", OcaPropertyID(4, 5),
        [band](uchar lo, uchar hi) { return band(1, 2, 1, 1, lo, hi, 1, 2); },
        &CqvOcaFilterLx::GetOrder, &CqvOcaFilterLx::SetOrder));
    CheckRangedContract(Ranged<L>(
        "band second order", OcaPropertyID(4, 9),
        [band](uchar lo, uchar hi) { return band(1, 2, 1, 1, 1, 2, lo, hi); },
        &CqvOcaFilterLx::GetSecondOrder, &CqvOcaFilterLx::SetSecondOrder));
    CheckRangedContract(Ranged<L>(
        "band second frequency", OcaPropertyID(4, 6),
        [](float lo, float hi) {
            return NewScripted<L>(20.0f, 20000.0f, OCAPARAMETRICEQSHAPE_PEQ,
                                  OCAPARAMETRICEQSHAPE_NOTCH, 0.0f, 1.0f, -1.0f, 1.0f, uchar(1),
                                  uchar(2), lo, hi, 1.0f, 8.0f, 1.0f, 10.0f, uchar(1), uchar(2));
        },
        &CqvOcaFilterLx::GetSecondFrequency, &CqvOcaFilterLx::SetSecondFrequency));
    CheckRangedContract(Ranged<L>(
        "band second Q", OcaPropertyID(4, 7),
        [](float lo, float hi) {
            return NewScripted<L>(20.0f, 20000.0f, OCAPARAMETRICEQSHAPE_PEQ,
                                  OCAPARAMETRICEQSHAPE_NOTCH, 0.0f, 1.0f, -1.0f, 1.0f, uchar(1),
                                  uchar(2), 1.0f, 2.0f, lo, hi, 1.0f, 10.0f, uchar(1), uchar(2));
        },
        &CqvOcaFilterLx::GetSecondQ, &CqvOcaFilterLx::SetSecondQ));
    CheckRangedContract(Ranged<L>(
        "band second gain", OcaPropertyID(4, 8),
        [](float lo, float hi) {
            return NewScripted<L>(20.0f, 20000.0f, OCAPARAMETRICEQSHAPE_PEQ,
                                  OCAPARAMETRICEQSHAPE_NOTCH, 0.0f, 1.0f, -1.0f, 1.0f, uchar(1),
                                  uchar(2), 1.0f, 2.0f, 1.0f, 8.0f, lo, hi, uchar(1), uchar(2));
        },
        &CqvOcaFilterLx::GetSecondPassbandGain, &CqvOcaFilterLx::SetSecondPassbandGain));

    using G = ScriptedSignalGenerator;
    CheckRangedContract(Ranged<G>(
        "frequency 1", OcaPropertyID(4, 1),
        [](float lo, float hi) {
            return NewScripted<G>(lo, hi, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        },
        &OcaSignalGenerator::GetFrequency1, &OcaSignalGenerator::SetFrequency1));
    CheckRangedContract(Ranged<G>(
        "frequency 2", OcaPropertyID(4, 2),
        [](float lo, float hi) {
            return NewScripted<G>(0.0f, 1.0f, lo, hi, 0.0f, 1.0f, 0.0f, 1.0f);
        },
        &OcaSignalGenerator::GetFrequency2, &OcaSignalGenerator::SetFrequency2));
    CheckRangedContract(Ranged<G>(
        "level", OcaPropertyID(4, 3),
        [](float lo, float hi) {
            return NewScripted<G>(0.0f, 1.0f, 0.0f, 1.0f, lo, hi, 0.0f, 1.0f);
        },
        &OcaSignalGenerator::GetLevel, &OcaSignalGenerator::SetLevel));
    CheckRangedContract(Ranged<G>(
        "sweep time", OcaPropertyID(4, 6),
        [](float lo, float hi) {
            return NewScripted<G>(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, lo, hi);
        },
        &OcaSignalGenerator::GetSweepTime, &OcaSignalGenerator::SetSweepTime));
}

void TestOcaFilters::dispatch_data()
{
    AddDispatchColumns();
    enum { Classical, Parametric, Polynomial, Fir, Curve, Band, Generator };
    AddDispatchRow("classical 4.11", Classical, 4, 11, 0, "", 11);
    AddDispatchRow("classical level 3", Classical, 3, 1, 0, "", 11);
    AddDispatchRow("classical passband 0", Classical, 4, 4, 1, "00", 6);
    AddDispatchRow("classical passband 6", Classical, 4, 4, 1, "06", 6);
    AddDispatchRow("classical passband 5", Classical, 4, 4, 1, "05", 0);
    AddDispatchRow("classical shape 5", Classical, 4, 6, 1, "05", 6);
    AddDispatchRow("classical set without parameter", Classical, 4, 2, 0, "", 6,
                   "Requested to read 1 parameters, but class holds 0 parameters");
    AddDispatchRow("classical set with two", Classical, 4, 8, 2, "00 02 00 03", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("classical get with parameter", Classical, 4, 7, 1, "00 02", 6);
    AddDispatchRow("parametric shape 13", Parametric, 4, 4, 1, "0D", 6);
    AddDispatchRow("parametric shape 0", Parametric, 4, 4, 1, "00", 6);
    AddDispatchRow("parametric shape 12", Parametric, 4, 4, 1, "0C", 0);
    AddDispatchRow("parametric 4.9", Parametric, 4, 9, 0, "", 11);
    AddDispatchRow("parametric Q left-over byte", Parametric, 4, 6, 1, "3F 80 00 00 00", 6);
    AddDispatchRow("polynomial set with one", Polynomial, 4, 2, 1, "00 00", 6,
                   "Requested to read 2 parameters, but class holds 1 parameters");
    AddDispatchRow("polynomial set", Polynomial, 4, 2, 2, "00 01 3F 80 00 00 00 00", 0);
    AddDispatchRow("polynomial max order", Polynomial, 4, 5, 0, "", 0);
    AddDispatchRow("polynomial 4.6", Polynomial, 4, 6, 0, "", 11);
    AddDispatchRow("FIR length", Fir, 4, 1, 0, "", 0);
    AddDispatchRow("FIR 4.6", Fir, 4, 6, 0, "", 11);
    AddDispatchRow("FIR empty list", Fir, 4, 3, 1, "00 00", 7);
    AddDispatchRow("curve unequal lists", Curve, 4, 2, 1, "00 01 3F 00 00 00 00 00 00 00", 6);
    AddDispatchRow("curve 4.5", Curve, 4, 5, 0, "", 11);
    AddDispatchRow("band 4.0", Band, 4, 0, 0, "", 11);
    AddDispatchRow("band 4.23", Band, 4, 23, 0, "", 11);
    AddDispatchRow("band 4.1 from the base", Band, 4, 1, 0, "", 0);
    AddDispatchRow("band 4.8 from the base", Band, 4, 8, 1, "00 00 00 00", 0);
    AddDispatchRow("band shape 13", Band, 4, 4, 1, "0D", 6);
    AddDispatchRow("band shape outside its bounds", Band, 4, 4, 1, "0C", 7);
    AddDispatchRow("band order byte", Band, 4, 10, 1, "03", 0);
    AddDispatchRow("band set band with two", Band, 4, 22, 2, "00 00 00 00", 6,
                   "Requested to read 1 parameters, but class holds 2 parameters");
    AddDispatchRow("band short record", Band, 4, 22, 1, "00 02 00 00", 6);
    AddDispatchRow("band level 3", Band, 3, 1, 0, "", 11);
    AddDispatchRow("generator waveform 7", Generator, 4, 8, 1, "07", 6);
    AddDispatchRow("generator waveform 0", Generator, 4, 8, 1, "00", 0);
    AddDispatchRow("generator sweep type 3", Generator, 4, 10, 1, "03", 6);
    AddDispatchRow("generator sweep type 0", Generator, 4, 10, 1, "00", 0);
    AddDispatchRow("generator 18", Generator, 4, 18, 0, "", 11);
    AddDispatchRow("generator 0", Generator, 4, 0, 0, "", 11);
    AddDispatchRow("generator start", Generator, 4, 16, 0, "", 0);
    AddDispatchRow("generator start with parameter", Generator, 4, 16, 1, "01", 6);
    AddDispatchRow("generator stop", Generator, 4, 17, 0, "", 0);
    AddDispatchRow("generator generating", Generator, 4, 15, 0, "", 0);
}

void TestOcaFilters::dispatch()
{
    QFETCH(int, kind);
    OcaDeviceFixture fixture;
    std::unique_ptr<OcaRoot> object;
    switch (kind) {
    case 0:
        object = NewScripted<ScriptedFilterClassical>(10.0f, 100.0f, static_cast<unsigned short>(1),
                                                      static_cast<unsigned short>(8), 0.0f, 1.0f);
        break;
    case 1:
        object = NewScripted<ScriptedFilterParametric>(10.0f, 100.0f, -1.0f, 1.0f);
        break;
    case 2:
        object = NewScripted<ScriptedFilterPolynomial>(uchar(3), 1000.0f, 2000.0f);
        break;
    case 3:
        object = NewScripted<ScriptedFilterFIR>(0u, 8u, 1000.0f, 2000.0f);
        break;
    case 4:
        object = NewScripted<ScriptedFilterArbitraryCurve>(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f,
                                                           1.0f);
        break;
    case 5:
        object = NewBand();
        break;
    default:
        object =
            NewScripted<ScriptedSignalGenerator>(0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f);
        break;
    }
    CheckDispatch(fixture, *object);
}

void TestOcaFilters::freshFilters()
{
    OcaDeviceFixture fixture;
    auto classical = NewScripted<ScriptedFilterClassical>(
        10.0f, 100.0f, static_cast<unsigned short>(2), static_cast<unsigned short>(8), 0.5f, 1.0f);
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*classical, 1, OcaMethodID(4, 3))), 0);
    OcaFilterPassband passband = OCAFILTERPASSBAND_ALL_PASS;
    QVERIFY(runner.outputs(passband));
    QCOMPARE(passband, OCAFILTERPASSBAND_HI_PASS);
    OcaClassicalFilterShape classicalShape = OCACLASSICALFILTERSHAPE_BESSEL;
    QCOMPARE(int(classical->GetShape(classicalShape)), 0);
    QCOMPARE(classicalShape, OCACLASSICALFILTERSHAPE_BUTTERWORTH);
    unsigned short order = 0, orderMin = 0, orderMax = 0;
    QCOMPARE(int(runner.run(*classical, 1, OcaMethodID(4, 7))), 0);
    QVERIFY(runner.outputs(order, orderMin, orderMax));
    QCOMPARE(int(order), 2);
    QCOMPARE(int(orderMax), 8);

    auto parametric = NewScripted<ScriptedFilterParametric>(10.0f, 100.0f, -1.0f, 1.0f);
    OcaParametricEQShape shape = OCAPARAMETRICEQSHAPE_NOTCH;
    QCOMPARE(int(runner.run(*parametric, 1, OcaMethodID(4, 3))), 0);
    QVERIFY(runner.outputs(shape));
    QCOMPARE(shape, OCAPARAMETRICEQSHAPE_PEQ);
    float q = 1;
    QCOMPARE(int(parametric->GetQ(q)), 0);
    QCOMPARE(q, 0.0f);

    auto fir = NewScripted<ScriptedFilterFIR>(3u, 8u, 1000.0f, 2000.0f);
    OcaList<float> coefficients;
    QCOMPARE(int(fir->GetCoefficients(coefficients)), 0);
    QVERIFY(coefficients == Floats({ 0, 0, 0, 0 }));
    QCOMPARE(int(runner.run(*fir, 1, OcaMethodID(4, 1))), 0);
    QCOMPARE(runner.response().GetLength(), 12u);
    unsigned int length = 0, lengthMin = 0, lengthMax = 0;
    QVERIFY(runner.outputs(length, lengthMin, lengthMax));
    QCOMPARE(length, 3u);
    QCOMPARE(lengthMax, 8u);

    auto polynomial = NewScripted<ScriptedFilterPolynomial>(uchar(3), 1000.0f, 2000.0f);
    OcaList<float> a = Floats({ 1 }), b = Floats({ 1 });
    QCOMPARE(int(polynomial->GetCoefficients(a, b)), 0);
    QCOMPARE(int(a.GetCount() + b.GetCount()), 0);
    QCOMPARE(int(runner.run(*polynomial, 1, OcaMethodID(4, 5))), 0);
    QCOMPARE(runner.response().GetLength(), 1u);
    // Neither GetMaxOrder nor GetLength goes through a getter: they never fail.
    polynomial->script.readsOk = 0;
    fir->script.readsOk = 0;
    uchar maxOrder = 0;
    QCOMPARE(int(polynomial->GetMaxOrder(maxOrder)), 0);
    QCOMPARE(int(maxOrder), 3);
    QCOMPARE(int(fir->GetLength(length, lengthMin, lengthMax)), 0);
}

void TestOcaFilters::unrangedSetters()
{
    OcaDeviceFixture fixture;
    auto parametric = NewScripted<ScriptedFilterParametric>(10.0f, 100.0f, -1.0f, 1.0f);
    RecordingEventDelegate events;
    parametric->AddEventSubscription(OcaEventID(1, 1), events);
    // Q has no bounds; within 1e-16 of the current value nothing changes.
    QCOMPARE(int(parametric->SetQ(-1000.0f)), 0);
    QCOMPARE(int(parametric->SetQ(-1000.0f)), 0);
    QCOMPARE(int(parametric->SetQ(0.0f)), 0);
    QCOMPARE(int(parametric->SetQ(1e-17f)), 0);
    QCOMPARE(events.count(), 2);
    QCOMPARE(events.at<float>(0)->GetPropertyID(), OcaPropertyID(4, 3));
    // The public SetShape applies a value that the message reader refuses.
    QCOMPARE(int(parametric->SetShape(static_cast<Shape>(13))), 0);
    QCOMPARE(events.at<Shape>(2)->GetValue(), static_cast<Shape>(13));
    QCOMPARE(events.at<Shape>(2)->GetPropertyID(), OcaPropertyID(4, 2));

    auto classical = NewScripted<ScriptedFilterClassical>(
        10.0f, 100.0f, static_cast<unsigned short>(1), static_cast<unsigned short>(8), 0.0f, 1.0f);
    RecordingEventDelegate classicalEvents;
    classical->AddEventSubscription(OcaEventID(1, 1), classicalEvents);
    QCOMPARE(int(classical->SetPassband(OCAFILTERPASSBAND_HI_PASS)), 0);
    QCOMPARE(int(classical->SetPassband(OCAFILTERPASSBAND_BAND_REJECT)), 0);
    QCOMPARE(int(classical->SetShape(OCACLASSICALFILTERSHAPE_CHEBYSHEV)), 0);
    QCOMPARE(classicalEvents.propertyIndexes(), (std::vector<int> { 2, 3 }));
    QCOMPARE(classical->script.applied, (std::vector<std::string> { "Passband", "Shape" }));
}

void TestOcaFilters::firCoefficients()
{
    OcaDeviceFixture fixture;
    auto fir = NewScripted<ScriptedFilterFIR>(0u, 3u, 1000.0f, 2000.0f);
    RecordingEventDelegate events;
    fir->AddEventSubscription(OcaEventID(1, 1), events);
    unsigned int length = 9, minimum = 0, maximum = 0;
    QCOMPARE(int(fir->GetLength(length, minimum, maximum)), 0);
    QCOMPARE(length, 0u);
    QCOMPARE(int(fir->SetCoefficients(OcaList<float>())), 7);
    QCOMPARE(int(fir->SetCoefficients(Floats({ 1, 2, 3, 4, 5 }))), 7);
    // The current list again: 0 before any check, nothing applied.
    QCOMPARE(int(fir->SetCoefficients(Floats({ 0 }))), 0);
    QVERIFY(fir->script.applied.empty());
    QCOMPARE(events.count(), 0);
    // Same count: one event; new count: 4.2 then 4.1 with count - 1 as uint32.
    QCOMPARE(int(fir->SetCoefficients(Floats({ 0.5f }))), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 2 }));
    QCOMPARE(int(fir->SetCoefficients(Floats({ 0.5f, 0.25f, 0.125f }))), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 2, 2, 1 }));
    QVERIFY(events.at<OcaList<float>>(1)->GetValue() == Floats({ 0.5f, 0.25f, 0.125f }));
    QCOMPARE(events.at<unsigned int>(2)->GetValue(), 2u);
    // A list with a NaN never equals the current one, so it is applied again.
    QCOMPARE(int(fir->SetCoefficients(Floats({ std::nanf("") }))), 0);
    QCOMPARE(int(fir->SetCoefficients(Floats({ std::nanf("") }))), 0);
    QCOMPARE(fir->script.applied.size(), std::size_t(4));
    // The new length bounds: a whole list of the maximum length (3) is accepted.
    QCOMPARE(int(fir->SetCoefficients(Floats({ 1, 2, 3, 4 }))), 0);
    QCOMPARE(int(fir->GetLength(length, minimum, maximum)), 0);
    QCOMPARE(length, 3u);
    // A minimum length beyond what a list holds: the list stops at 65535 zeros, no wrap.
    auto huge = NewScripted<ScriptedFilterFIR>(0xFFFFFFFFu, 0xFFFFFFFFu, 1000.0f, 2000.0f);
    QCOMPARE(int(huge->GetLength(length, minimum, maximum)), 0);
    QCOMPARE(length, 65534u);
    QCOMPARE(minimum, 0xFFFFFFFFu);
}

void TestOcaFilters::arbitraryCurve()
{
    OcaDeviceFixture fixture;
    // Frequency 10..100, amplitude 0..1, phase -3..3.
    auto curve = NewScripted<ScriptedFilterArbitraryCurve>(10.0f, 100.0f, 0.0f, 1.0f, -3.0f, 3.0f,
                                                           0.0f, 1.0f);
    RecordingEventDelegate events;
    curve->AddEventSubscription(OcaEventID(1, 1), events);
    float const nan = std::numeric_limits<float>::quiet_NaN();
    OcaTransferFunction const withNaN(Floats({ 10, nan, 100 }), Floats({ 0, 1 }), Floats({}));
    QCOMPARE(int(curve->SetTransferFunction(withNaN)), 0);
    QCOMPARE(events.count(), 1);
    QCOMPARE(events.at<OcaTransferFunction>(0)->GetPropertyID(), OcaPropertyID(4, 1));
    for (OcaTransferFunction const &beyond :
         { OcaTransferFunction(Floats({ std::nextafter(100.0f, 200.0f) }), Floats({}), Floats({})),
           OcaTransferFunction(Floats({}), Floats({ 0.5f, -0.001f }), Floats({})),
           OcaTransferFunction(Floats({ 20 }), Floats({ 0.5f }), Floats({ 3.001f })) }) {
        QCOMPARE(int(curve->SetTransferFunction(beyond)), 7);
    }
    QCOMPARE(curve->script.applied.size(), std::size_t(1));
    OcaTransferFunction const plain(Floats({ 20 }), Floats({ 0.5f }), Floats({ 1 }));
    QCOMPARE(int(curve->SetTransferFunction(plain)), 0);
    QCOMPARE(int(curve->SetTransferFunction(plain)), 0);
    QCOMPARE(events.count(), 2);
    OcaTransferFunction read;
    QCOMPARE(int(curve->GetTransferFunction(read)), 0);
    QVERIFY(read == plain);
}

void TestOcaFilters::polynomialCoefficients()
{
    OcaDeviceFixture fixture;
    auto polynomial = NewScripted<ScriptedFilterPolynomial>(uchar(2), 1000.0f, 2000.0f);
    RecordingEventDelegate events;
    polynomial->AddEventSubscription(OcaEventID(1, 1), events);
    QCOMPARE(int(polynomial->SetCoefficients(Floats({ 1, 2, 3 }), Floats({}))), 7);
    QCOMPARE(int(polynomial->SetCoefficients(Floats({}), Floats({ 1, 2, 3 }))), 7);
    QCOMPARE(int(polynomial->SetCoefficients(Floats({ 1, 2 }), Floats({ 3 }))), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 1, 2 }));
    QCOMPARE(int(polynomial->SetCoefficients(Floats({ 1, 2 }), Floats({ 4 }))), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 1, 2, 2 }));
    QVERIFY(events.at<OcaList<float>>(2)->GetValue() == Floats({ 4 }));
    QCOMPARE(int(polynomial->SetCoefficients(Floats({ 1, 2 }), Floats({ 4 }))), 0);
    QCOMPARE(polynomial->script.applied.size(), std::size_t(2));
    // A failing read-back: its status, both lists stored, no event.
    polynomial->script.readsOk = 1;
    QCOMPARE(int(polynomial->SetCoefficients(Floats({ 5 }), Floats({ 6 }))), 2);
    polynomial->script.readsOk = -1;
    QCOMPARE(events.count(), 3);
    // Both lists in one response, read back as two parameters.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*polynomial, 1, OcaMethodID(4, 1))), 0);
    OcaList<float> a, b;
    QVERIFY(runner.outputs(a, b));
    QVERIFY(a == Floats({ 5 }));
    QVERIFY(b == Floats({ 6 }));
}

void TestOcaFilters::bandShapeAndQ()
{
    OcaDeviceFixture fixture;
    auto band = NewBand();
    RecordingEventDelegate events;
    band->AddEventSubscription(OcaEventID(1, 1), events);
    OcaCommandRunner runner;
    // 4.3 gives three values on the band, one on a plain parametric filter (freshFilters).
    QCOMPARE(int(runner.run(*band, 1, OcaMethodID(4, 3))), 0);
    Shape shape {}, minimum {}, maximum {};
    QVERIFY(runner.outputs(shape, minimum, maximum));
    QCOMPARE(shape, OCAPARAMETRICEQSHAPE_PEQ);
    QCOMPARE(minimum, OCAPARAMETRICEQSHAPE_LOW_SHELV);
    QCOMPARE(maximum, OCAPARAMETRICEQSHAPE_TONE_CONTROL_LOW_FIXED);
    QCOMPARE(int(runner.run(*band, 1, OcaMethodID(4, 5))), 0);
    float q = 1, qMin = 0, qMax = 0;
    QVERIFY(runner.outputs(q, qMin, qMax));
    QCOMPARE(q, 0.0f);
    QCOMPARE(qMax, 16.0f);
    QCOMPARE(int(band->SetShape(OCAPARAMETRICEQSHAPE_PEQ)), 7);
    QCOMPARE(int(band->SetShape(OCAPARAMETRICEQSHAPE_NOTCH)), 0);
    QCOMPARE(int(band->SetQ(std::nanf(""))), 7);
    QCOMPARE(int(band->SetQ(0.25f)), 7);
    QCOMPARE(int(runner.run(*band, 1, OcaMethodID(4, 6), 16.0f)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 2, 3 }));
    bool enabled = true;
    QCOMPARE(int(band->GetFilterEnabled(enabled)), 0);
    QVERIFY(!enabled);
    QCOMPARE(CqvOcaFilterLx::GetFilterEnabledPropertyDescriptor().GetGetterMethodID(),
             OcaMethodID(4, 19));
}

void TestOcaFilters::bandRecord()
{
    OcaDeviceFixture fixture;
    auto band = NewBand();
    QByteArray const fresh = Record(*band);
    QCOMPARE(fresh.size(), 98);
    QCOMPARE(fresh.left(4), Ocp1Hex("00 00 00 01"));
    QCOMPARE(fresh.mid(88, 4), Ocp1Hex("00 00 00 00"));
    SetGolden(*band);
    QCOMPARE(Record(*band).toHex(' '), Ocp1Hex(goldenBand).toHex(' '));
    // Through method 4.21: one blob of 98 bytes.
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*band, 1, OcaMethodID(4, 21))), 0);
    OcaBlob blob;
    QVERIFY(runner.outputs(blob));
    QCOMPARE(blob.GetDataSize(), static_cast<unsigned short>(98));
    // A failing read: its status, zeros in its slot, the bounds still written.
    band->script.readsOk = 0;
    QByteArray const failed = Record(*band, OCASTATUS_DEVICE_ERROR);
    QCOMPARE(failed.mid(4, 4), Ocp1Hex("00 00 00 00"));
    QCOMPARE(failed.mid(8, 4), Ocp1Hex("41 A0 00 00"));
    QCOMPARE(failed.mid(76, 4), Ocp1Hex("00 00 00 00"));
    QCOMPARE(int(runner.run(*band, 1, OcaMethodID(4, 21))), 2);
    QCOMPARE(int(runner.response().GetParameterCount()), 0);
    band->script.readsOk = -1;
    // The record does not fit a response of 99 bytes: 14.
    OcaCommandRunner small(99);
    QCOMPARE(int(small.run(*band, 1, OcaMethodID(4, 21))), 14);
}

void TestOcaFilters::setBand()
{
    OcaDeviceFixture fixture;
    auto band = NewBand();
    RecordingEventDelegate events;
    band->AddEventSubscription(OcaEventID(1, 1), events);
    // A new band still holds shape 1 and Q 0, outside its own bounds: its record answers 7.
    QCOMPARE(int(band->SetBand(Blob(Record(*band)))), 7);
    QCOMPARE(events.count(), 0);
    QVERIFY(band->script.applied.empty());

    SetGolden(*band);
    events.clear();
    band->script.applied.clear();
    QByteArray record = Record(*band);
    QCOMPARE(int(band->SetBand(Blob(record))), 0);
    // Format word and bounds are not read.
    record.replace(0, 4, Ocp1Hex("DE AD BE EF"));
    record.replace(8, 8, Ocp1Hex("FF FF FF FF 00 00 00 00"));
    record.replace(80, 8, Ocp1Hex("00 00 00 63 00 00 00 00"));
    record[93] = char(0xEE);
    record[97] = char(0x00);
    QCOMPARE(int(band->SetBand(Blob(record))), 0);
    QCOMPARE(events.count(), 0);
    QVERIFY(band->script.applied.empty());

    // A bad frequency with a valid gain: the gain applied with its event, the answer 7.
    QByteArray mixed = Ocp1Hex(goldenBand);
    mixed.replace(4, 4, Ocp1Hex("3F 80 00 00"));
    mixed.replace(52, 4, Ocp1Hex("40 A0 00 00"));
    QCOMPARE(int(band->SetBand(Blob(mixed))), 7);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 4 }));
    QCOMPARE(events.at<float>(0)->GetValue(), 5.0f);

    // Enabled as a signed value: FF FF FF FF is off, any positive value on.
    QByteArray off = Ocp1Hex(goldenBand);
    off.replace(52, 4, Ocp1Hex("40 A0 00 00"));
    off.replace(88, 4, Ocp1Hex("FF FF FF FF"));
    QCOMPARE(int(band->SetBand(Blob(off))), 0);
    bool enabled = true;
    QCOMPARE(int(band->GetFilterEnabled(enabled)), 0);
    QVERIFY(!enabled);
    off.replace(88, 4, Ocp1Hex("00 01 00 00"));
    QCOMPARE(int(band->SetBand(Blob(off))), 0);
    QCOMPARE(int(band->GetFilterEnabled(enabled)), 0);
    QVERIFY(enabled);

    // A shape inside 1..12 but outside the band's bounds, and a refused second order.
    QByteArray shaped = off;
    shaped.replace(76, 4, Ocp1Hex("00 00 00 0C"));
    band->script.applyStatus = OCASTATUS_INVALID_REQUEST;
    shaped[95] = char(6);
    QCOMPARE(int(band->SetBand(Blob(shaped))), 9);
    band->script.applyStatus = OCASTATUS_OK;
    QCOMPARE(int(band->SetBand(Blob(shaped))), 7);
    // A record longer than 98 bytes is read as usual.
    QCOMPARE(int(band->SetBand(Blob(off + QByteArray(10, 'x')))), 0);
}

// Every record shorter than 98 bytes, in a buffer of exactly its size: 6, nothing applied.
void TestOcaFilters::bandTruncated()
{
    OcaDeviceFixture fixture;
    auto band = NewBand();
    RecordingEventDelegate events;
    band->AddEventSubscription(OcaEventID(1, 1), events);
    QByteArray const golden = Ocp1Hex(goldenBand);
    for (int size = 0; size < 98; ++size) {
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size > 0 ? size : 1]);
        memcpy(bytes.get(), golden.constData(), static_cast<std::size_t>(size));
        QCOMPARE(int(band->SetBand(OcaBlob(static_cast<unsigned short>(size), bytes.get()))), 6);
    }
    QVERIFY(band->script.applied.empty());
    QCOMPARE(events.count(), 0);
}

void TestOcaFilters::signalGenerator()
{
    OcaDeviceFixture fixture;
    auto generator = NewScripted<ScriptedSignalGenerator>(10.0f, 100.0f, 20.0f, 200.0f, -10.0f,
                                                          0.0f, 1.0f, 60.0f);
    RecordingEventDelegate events;
    generator->AddEventSubscription(OcaEventID(1, 1), events);
    float value = 0, minimum = 0, maximum = 0;
    QCOMPARE(int(generator->GetFrequency2(value, minimum, maximum)), 0);
    QCOMPARE(value, 20.0f);
    QCOMPARE(int(generator->GetSweepTime(value, minimum, maximum)), 0);
    QCOMPARE(value, 1.0f);
    OcaWaveformType waveform = OCAWAVEFORMTYPE_SINE;
    OcaSweepType sweepType = OCASWEEPTYPE_LINEAR;
    bool repeat = true, generating = true;
    QCOMPARE(int(generator->GetWaveform(waveform)), 0);
    QCOMPARE(int(generator->GetSweepType(sweepType)), 0);
    QCOMPARE(int(generator->GetSweepRepeat(repeat)), 0);
    QCOMPARE(int(generator->GetGenerating(generating)), 0);
    QCOMPARE(waveform, OCAWAVEFORMTYPE_NONE);
    QCOMPARE(sweepType, OCASWEEPTYPE_NONE);
    QVERIFY(!repeat && !generating);

    QCOMPARE(int(generator->SetSweepRepeat(false)), 0);
    QCOMPARE(int(generator->SetSweepRepeat(true)), 0);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 7 }));

    // Start answers StartValue's status and changes nothing by itself.
    generator->script.applyStatus = OCASTATUS_DEVICE_ERROR;
    QCOMPARE(int(generator->Start()), 2);
    generator->script.applyStatus = OCASTATUS_OK;
    OcaCommandRunner runner;
    QCOMPARE(int(runner.run(*generator, 1, OcaMethodID(4, 16))), 0);
    QCOMPARE(int(runner.run(*generator, 1, OcaMethodID(4, 17))), 0);
    QCOMPARE(events.count(), 1);
    generator->GeneratingChanged(true);
    generator->GeneratingChanged(true);
    QCOMPARE(events.propertyIndexes(), (std::vector<int> { 7, 8 }));
    QVERIFY(events.at<bool>(1)->GetValue());
    QCOMPARE(int(runner.run(*generator, 1, OcaMethodID(4, 15))), 0);
    QVERIFY(runner.outputs(generating));
    QVERIFY(generating);
    QCOMPARE(generator->script.applied,
             (std::vector<std::string> { "SweepRepeat", "Start", "Start", "Stop" }));

    OcaPropertyDescriptor const &generatingDescriptor =
        OcaSignalGenerator::GetGeneratingPropertyDescriptor();
    QCOMPARE(generatingDescriptor.GetGetterMethodID(), OcaMethodID(4, 15));
    QCOMPARE(generatingDescriptor.GetSetterMethodID(), OcaMethodID(0, 0));
    QCOMPARE(OcaSignalGenerator::GetFrequency1PropertyDescriptor().GetSetterMethodID(),
             OcaMethodID(4, 2));
}

QTEST_GUILESS_MAIN(TestOcaFilters)
#include "tst_ocafilters.moc"
