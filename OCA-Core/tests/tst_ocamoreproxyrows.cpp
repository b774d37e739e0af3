// Every method of the security, power, media clock, network and library manager proxies, the
// observer, power supply and ramper proxies, and the filter, signal generator, dynamics,
// matrix, block and media port proxies: what the blocking form and Begin/End put on the wire,
// against a scripted device.

#include "OcaBlockFactoryProxy.h"
#include "OcaBlockProxy.h"
#include "OcaDynamicsCurveProxy.h"
#include "OcaDynamicsDetectorProxy.h"
#include "OcaDynamicsProxy.h"
#include "OcaFilterArbitraryCurveProxy.h"
#include "OcaFilterClassicalProxy.h"
#include "OcaFilterFIRProxy.h"
#include "OcaFilterPolynomialProxy.h"
#include "OcaLibraryManagerProxy.h"
#include "OcaMatrixProxy.h"
#include "OcaMediaClockManagerProxy.h"
#include "OcaNetworkManagerProxy.h"
#include "OcaNetworkMediaPortDanteProxy.h"
#include "OcaNumericObserverProxy.h"
#include "OcaPowerManagerProxy.h"
#include "OcaPowerSupplyProxy.h"
#include "OcaRamperProxy.h"
#include "OcaSecurityManagerProxy.h"
#include "OcaSignalGeneratorProxy.h"
#include "Ocp1Wait.h"
#include "ProxyCallTable.h"
#include "ProxyTestWire.h"

#include <QtTest>

namespace {
using Bytes = std::vector<unsigned char>;
using Call = ProxyCall;
constexpr std::uint32_t Obj = 4097;

template<typename Forms, typename... In> Call fixed(In... in)
{
    return ProxyBindForms<Forms, true>(0, in...);
}
template<typename Forms, typename... In> Call at(In... in)
{
    return ProxyBindForms<Forms, false>(Obj, in...);
}

Bytes hex(char const *text)
{
    const QByteArray bytes = QByteArray::fromHex(text);
    return Bytes(bytes.begin(), bytes.end());
}

OcaClassID gainClass()
{
    const unsigned short fields[] = { 1, 1, 1, 5 };
    return OcaClassID(4, fields);
}
OcaProperty observed()
{
    return OcaProperty(4242,
                       OcaPropertyDescriptor(OcaPropertyID(4, 1), static_cast<OcaBaseDataType>(10),
                                             OcaMethodID(4, 1), OcaMethodID(4, 2)));
}
} // namespace

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Call)

class TestOcaMoreProxyRows : public QObject
{
    Q_OBJECT

private slots:
    void methodTable_data();
    void methodTable();
};

void TestOcaMoreProxyRows::methodTable_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("ono");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("count");
    QTest::addColumn<Bytes>("bytes");

    auto row = [](char const *name, Call call, std::uint32_t ono, int level, int index, int count,
                  Bytes bytes) {
        QTest::newRow(name) << call << int(ono) << level << index << count << bytes;
    };
    // A getter: no parameter sent.
    auto get = [&](char const *name, Call call, std::uint32_t ono, int level, int index) {
        row(name, call, ono, level, index, 0, {});
    };
    const std::uint8_t u8_3 = 3;
    const std::uint16_t u16_1 = 1, u16_2 = 2;
    const std::uint32_t ono = 4098;
    const OcaString a("a"), b("b");

    using S = OcaSecurityManagerProxy;
    get("EnableControlSecurity", fixed<S::EnableControlSecurityForms>(), 2, 3, 1);
    get("DisableControlSecurity", fixed<S::DisableControlSecurityForms>(), 2, 3, 2);
    const unsigned char keyBytes[] = { 0xA0, 0xA1 };
    row("ChangePreSharedKey", fixed<S::ChangePreSharedKeyForms>(a, OcaBlob(2, keyBytes)), 2, 3, 3,
        2, hex("000161 0002A0A1"));
    row("AddPreSharedKey empty", fixed<S::AddPreSharedKeyForms>(OcaString(""), OcaBlob()), 2, 3, 4,
        2, hex("0000 0000"));
    row("DeletePreSharedKey", fixed<S::DeletePreSharedKeyForms>(a), 2, 3, 5, 1, hex("000161"));

    using P = OcaPowerManagerProxy;
    get("power GetState", fixed<P::GetStateForms>(), 5, 3, 1);
    row("power SetState", fixed<P::SetStateForms>(OCAPOWERSTATE_STANDBY), 5, 3, 2, 1, { 2 });
    get("GetPowerSupplies", fixed<P::GetPowerSuppliesForms>(), 5, 3, 3);
    get("GetActivePowerSupplies", fixed<P::GetActivePowerSuppliesForms>(), 5, 3, 4);
    row("ExchangePowerSupply", fixed<P::ExchangePowerSupplyForms>(4097u, 4098u, true), 5, 3, 5, 3,
        hex("00001001 00001002 01"));
    get("GetAutoState", fixed<P::GetAutoStateForms>(), 5, 3, 6);
    get("GetClocks", fixed<OcaMediaClockManagerProxy::GetClocksForms>(), 7, 3, 1);
    get("GetNetworks", fixed<OcaNetworkManagerProxy::GetNetworksForms>(), 6, 3, 1);

    using L = OcaLibraryManagerProxy;
    row("AddLibrary", fixed<L::AddLibraryForms>(OCALIBVOLTYPE_PATCH), 8, 3, 1, 1, { 2 });
    row("DeleteLibrary", fixed<L::DeleteLibraryForms>(ono), 8, 3, 2, 1, hex("00001002"));
    row("GetLibraryCount", fixed<L::GetLibraryCountForms>(OCALIBVOLTYPE_PARAM_SET), 8, 3, 3, 1,
        { 1 });
    row("GetLibraryList", fixed<L::GetLibraryListForms>(OCALIBVOLTYPE_PATCH), 8, 3, 4, 1, { 2 });
    get("GetCurrentPatch", fixed<L::GetCurrentPatchForms>(), 8, 3, 5);
    row("SetCurrentPatch", fixed<L::SetCurrentPatchForms>(OcaLibVolIdentifier(9, 3)), 8, 3, 6, 1,
        hex("00000009 00000003"));

    using O = OcaNumericObserverProxy;
    get("GetLastObservation", at<O::GetLastObservationForms>(), Obj, 3, 1);
    get("observer GetState", at<O::GetStateForms>(), Obj, 3, 2);
    get("GetObservedProperty", at<O::GetObservedPropertyForms>(), Obj, 3, 3);
    row("SetObservedProperty", at<O::SetObservedPropertyForms>(observed()), Obj, 3, 4, 1,
        ProxyWire(observed()));
    get("observer GetThreshold", at<O::GetThresholdForms>(), Obj, 3, 5);
    row("observer SetThreshold", at<O::SetThresholdForms>(1.5), Obj, 3, 6, 1,
        hex("3FF8000000000000"));
    get("GetOperator", at<O::GetOperatorForms>(), Obj, 3, 7);
    row("SetOperator", at<O::SetOperatorForms>(OCARELATIONALOPERATOR_GREATER_THAN), Obj, 3, 8, 1,
        { 4 });
    get("GetTwoWay", at<O::GetTwoWayForms>(), Obj, 3, 9);
    row("SetTwoWay", at<O::SetTwoWayForms>(true), Obj, 3, 10, 1, { 1 });
    get("GetHysteresis", at<O::GetHysteresisForms>(), Obj, 3, 11);
    row("SetHysteresis", at<O::SetHysteresisForms>(-2.0), Obj, 3, 12, 1, hex("C000000000000000"));
    get("GetPeriod", at<O::GetPeriodForms>(), Obj, 3, 13);
    row("SetPeriod", at<O::SetPeriodForms>(0.5f), Obj, 3, 14, 1, hex("3F000000"));

    using PS = OcaPowerSupplyProxy;
    get("supply GetType", at<PS::GetTypeForms>(), Obj, 3, 1);
    get("GetModelInfo", at<PS::GetModelInfoForms>(), Obj, 3, 2);
    get("supply GetState", at<PS::GetStateForms>(), Obj, 3, 3);
    row("supply SetState", at<PS::SetStateForms>(OCAPOWERSUPPLYSTATE_ACTIVE), Obj, 3, 4, 1, { 3 });
    get("GetCharging", at<PS::GetChargingForms>(), Obj, 3, 5);
    get("GetLoadFractionAvailable", at<PS::GetLoadFractionAvailableForms>(), Obj, 3, 6);
    get("GetStorageFractionAvailable", at<PS::GetStorageFractionAvailableForms>(), Obj, 3, 7);

    using R = OcaRamperProxy;
    row("Control", at<R::ControlForms>(OCARAMPERRUNCOMMAND_HALT), Obj, 3, 1, 1, { 3 });
    get("ramper GetState", at<R::GetStateForms>(), Obj, 3, 2);
    get("GetRampedProperty", at<R::GetRampedPropertyForms>(), Obj, 3, 3);
    row("SetRampedProperty", at<R::SetRampedPropertyForms>(observed()), Obj, 3, 4, 1,
        ProxyWire(observed()));
    get("GetTimeMode", at<R::GetTimeModeForms>(), Obj, 3, 5);
    row("SetTimeMode", at<R::SetTimeModeForms>(OCARAMPERTIMEMODE_RELATIVE), Obj, 3, 6, 1, { 2 });
    get("GetStartTime", at<R::GetStartTimeForms>(), Obj, 3, 7);
    row("SetStartTime", at<R::SetStartTimeForms>(std::uint64_t(0x0102030405060708)), Obj, 3, 8, 1,
        hex("0102030405060708"));
    get("GetDuration", at<R::GetDurationForms>(), Obj, 3, 9);
    row("SetDuration", at<R::SetDurationForms>(2.0f), Obj, 3, 10, 1, hex("40000000"));
    get("GetInterpolationLaw", at<R::GetInterpolationLawForms>(), Obj, 3, 11);
    row("SetInterpolationLaw", at<R::SetInterpolationLawForms>(OCARAMPERINTERPOLATIONLAW_LINEAR),
        Obj, 3, 12, 1, { 1 });
    get("GetGoal", at<R::GetGoalForms>(), Obj, 3, 13);
    row("SetGoal", at<R::SetGoalForms>(1.5), Obj, 3, 14, 1, hex("3FF8000000000000"));

    using C = OcaFilterClassicalProxy;
    get("GetFrequency", at<C::GetFrequencyForms>(), Obj, 4, 1);
    row("SetFrequency", at<C::SetFrequencyForms>(1.5f), Obj, 4, 2, 1, hex("3FC00000"));
    get("GetPassband", at<C::GetPassbandForms>(), Obj, 4, 3);
    row("SetPassband", at<C::SetPassbandForms>(OCAFILTERPASSBAND_BAND_PASS), Obj, 4, 4, 1, { 3 });
    get("GetShape", at<C::GetShapeForms>(), Obj, 4, 5);
    row("SetShape", at<C::SetShapeForms>(OCACLASSICALFILTERSHAPE_BESSEL), Obj, 4, 6, 1, { 2 });
    get("GetOrder", at<C::GetOrderForms>(), Obj, 4, 7);
    row("SetOrder", at<C::SetOrderForms>(u16_2), Obj, 4, 8, 1, hex("0002"));
    get("GetParameter", at<C::GetParameterForms>(), Obj, 4, 9);
    row("SetParameter", at<C::SetParameterForms>(0.5f), Obj, 4, 10, 1, hex("3F000000"));

    OcaList<float> floats;
    floats.Add(1.5f);
    using PF = OcaFilterPolynomialProxy;
    get("polynomial GetCoefficients", at<PF::GetCoefficientsForms>(), Obj, 4, 1);
    row("polynomial SetCoefficients", at<PF::SetCoefficientsForms>(floats, OcaList<float>()), Obj,
        4, 2, 2, hex("0001 3FC00000 0000"));
    get("polynomial GetSampleRate", at<PF::GetSampleRateForms>(), Obj, 4, 3);
    row("polynomial SetSampleRate", at<PF::SetSampleRateForms>(2.0f), Obj, 4, 4, 1,
        hex("40000000"));
    get("GetMaxOrder", at<PF::GetMaxOrderForms>(), Obj, 4, 5);
    using F = OcaFilterFIRProxy;
    get("GetLength", at<F::GetLengthForms>(), Obj, 4, 1);
    get("FIR GetCoefficients", at<F::GetCoefficientsForms>(), Obj, 4, 2);
    row("FIR SetCoefficients", at<F::SetCoefficientsForms>(floats), Obj, 4, 3, 1,
        hex("0001 3FC00000"));
    get("FIR GetSampleRate", at<F::GetSampleRateForms>(), Obj, 4, 4);
    row("FIR SetSampleRate", at<F::SetSampleRateForms>(2.0f), Obj, 4, 5, 1, hex("40000000"));
    using AC = OcaFilterArbitraryCurveProxy;
    get("GetTransferFunction", at<AC::GetTransferFunctionForms>(), Obj, 4, 1);
    row("SetTransferFunction",
        at<AC::SetTransferFunctionForms>(OcaTransferFunction(floats, floats, floats)), Obj, 4, 2, 1,
        hex("0001 3FC00000 0001 3FC00000 0001 3FC00000"));
    get("curve filter GetSampleRate", at<AC::GetSampleRateForms>(), Obj, 4, 3);
    row("curve filter SetSampleRate", at<AC::SetSampleRateForms>(2.0f), Obj, 4, 4, 1,
        hex("40000000"));

    using G = OcaSignalGeneratorProxy;
    get("GetFrequency1", at<G::GetFrequency1Forms>(), Obj, 4, 1);
    row("SetFrequency1", at<G::SetFrequency1Forms>(1.5f), Obj, 4, 2, 1, hex("3FC00000"));
    get("GetFrequency2", at<G::GetFrequency2Forms>(), Obj, 4, 3);
    row("SetFrequency2", at<G::SetFrequency2Forms>(1.5f), Obj, 4, 4, 1, hex("3FC00000"));
    get("GetLevel", at<G::GetLevelForms>(), Obj, 4, 5);
    row("SetLevel", at<G::SetLevelForms>(-3.0f), Obj, 4, 6, 1, hex("C0400000"));
    get("GetWaveform", at<G::GetWaveformForms>(), Obj, 4, 7);
    row("SetWaveform", at<G::SetWaveformForms>(OCAWAVEFORMTYPE_WHITE_NOISE), Obj, 4, 8, 1, { 6 });
    get("GetSweepType", at<G::GetSweepTypeForms>(), Obj, 4, 9);
    row("SetSweepType", at<G::SetSweepTypeForms>(OCASWEEPTYPE_LOGARITHMIC), Obj, 4, 10, 1, { 2 });
    get("GetSweepTime", at<G::GetSweepTimeForms>(), Obj, 4, 11);
    row("SetSweepTime", at<G::SetSweepTimeForms>(2.0f), Obj, 4, 12, 1, hex("40000000"));
    get("GetSweepRepeat", at<G::GetSweepRepeatForms>(), Obj, 4, 13);
    row("SetSweepRepeat", at<G::SetSweepRepeatForms>(true), Obj, 4, 14, 1, { 1 });
    get("GetGenerating", at<G::GetGeneratingForms>(), Obj, 4, 15);

    using D = OcaDynamicsProxy;
    get("GetTriggered", at<D::GetTriggeredForms>(), Obj, 4, 1);
    get("GetDynamicGain", at<D::GetDynamicGainForms>(), Obj, 4, 2);
    get("GetFunction", at<D::GetFunctionForms>(), Obj, 4, 3);
    row("SetFunction", at<D::SetFunctionForms>(static_cast<OcaDynamicsFunction>(5)), Obj, 4, 4, 1,
        { 5 });
    get("GetRatio", at<D::GetRatioForms>(), Obj, 4, 5);
    row("SetRatio", at<D::SetRatioForms>(2.0f), Obj, 4, 6, 1, hex("40000000"));
    get("dynamics GetThreshold", at<D::GetThresholdForms>(), Obj, 4, 7);
    row("dynamics SetThreshold", at<D::SetThresholdForms>(OcaDBr(-3.0f, 2.0f)), Obj, 4, 8, 1,
        hex("C0400000 40000000"));
    get("GetThresholdPresentationUnits", at<D::GetThresholdPresentationUnitsForms>(), Obj, 4, 9);
    row("SetThresholdPresentationUnits",
        at<D::SetThresholdPresentationUnitsForms>(OCAPRESENTATIONUNIT_V), Obj, 4, 10, 1, { 2 });
    get("GetDetectionLaw", at<D::GetDetectionLawForms>(), Obj, 4, 11);
    row("SetDetectionLaw", at<D::SetDetectionLawForms>(OCALEVELDETECTIONLAW_PEAK), Obj, 4, 12, 1,
        { 2 });
    get("dynamics GetAttackTime", at<D::GetAttackTimeForms>(), Obj, 4, 13);
    row("dynamics SetAttackTime", at<D::SetAttackTimeForms>(2.0f), Obj, 4, 14, 1, hex("40000000"));
    get("dynamics GetReleaseTime", at<D::GetReleaseTimeForms>(), Obj, 4, 15);
    row("dynamics SetReleaseTime", at<D::SetReleaseTimeForms>(2.0f), Obj, 4, 16, 1,
        hex("40000000"));
    get("dynamics GetHoldTime", at<D::GetHoldTimeForms>(), Obj, 4, 17);
    row("dynamics SetHoldTime", at<D::SetHoldTimeForms>(2.0f), Obj, 4, 18, 1, hex("40000000"));
    get("dynamics GetDynamicGainFloor", at<D::GetDynamicGainFloorForms>(), Obj, 4, 19);
    row("dynamics SetDynamicGainFloor", at<D::SetDynamicGainFloorForms>(2.0f), Obj, 4, 20, 1,
        hex("40000000"));
    get("dynamics GetDynamicGainCeiling", at<D::GetDynamicGainCeilingForms>(), Obj, 4, 21);
    row("dynamics SetDynamicGainCeiling", at<D::SetDynamicGainCeilingForms>(2.0f), Obj, 4, 22, 1,
        hex("40000000"));
    get("dynamics GetKneeParameter", at<D::GetKneeParameterForms>(), Obj, 4, 23);
    row("dynamics SetKneeParameter", at<D::SetKneeParameterForms>(2.0f), Obj, 4, 24, 1,
        hex("40000000"));

    using DD = OcaDynamicsDetectorProxy;
    get("GetLaw", at<DD::GetLawForms>(), Obj, 4, 1);
    row("SetLaw", at<DD::SetLawForms>(OCALEVELDETECTIONLAW_RMS), Obj, 4, 2, 1, { 1 });
    get("detector GetAttackTime", at<DD::GetAttackTimeForms>(), Obj, 4, 3);
    row("detector SetAttackTime", at<DD::SetAttackTimeForms>(2.0f), Obj, 4, 4, 1, hex("40000000"));
    get("detector GetReleaseTime", at<DD::GetReleaseTimeForms>(), Obj, 4, 5);
    row("detector SetReleaseTime", at<DD::SetReleaseTimeForms>(2.0f), Obj, 4, 6, 1,
        hex("40000000"));
    get("detector GetHoldTime", at<DD::GetHoldTimeForms>(), Obj, 4, 7);
    row("detector SetHoldTime", at<DD::SetHoldTimeForms>(2.0f), Obj, 4, 8, 1, hex("40000000"));

    using DC = OcaDynamicsCurveProxy;
    get("GetNSegments", at<DC::GetNSegmentsForms>(), Obj, 4, 1);
    row("SetNSegments", at<DC::SetNSegmentsForms>(u8_3), Obj, 4, 2, 1, { 3 });
    get("curve GetThreshold", at<DC::GetThresholdForms>(), Obj, 4, 3);
    row("curve SetThreshold empty", at<DC::SetThresholdForms>(OcaList<OcaDBr>()), Obj, 4, 4, 1,
        hex("0000"));
    get("GetSlope", at<DC::GetSlopeForms>(), Obj, 4, 5);
    row("SetSlope", at<DC::SetSlopeForms>(floats), Obj, 4, 6, 1, hex("0001 3FC00000"));
    get("curve GetKneeParameter", at<DC::GetKneeParameterForms>(), Obj, 4, 7);
    row("curve SetKneeParameter", at<DC::SetKneeParameterForms>(floats), Obj, 4, 8, 1,
        hex("0001 3FC00000"));
    get("curve GetDynamicGainCeiling", at<DC::GetDynamicGainCeilingForms>(), Obj, 4, 9);
    row("curve SetDynamicGainCeiling", at<DC::SetDynamicGainCeilingForms>(2.0f), Obj, 4, 10, 1,
        hex("40000000"));
    get("curve GetDynamicGainFloor", at<DC::GetDynamicGainFloorForms>(), Obj, 4, 11);
    row("curve SetDynamicGainFloor", at<DC::SetDynamicGainFloorForms>(2.0f), Obj, 4, 12, 1,
        hex("40000000"));

    using M = OcaMatrixProxy;
    const unsigned int cells[] = { 7, 8 };
    get("GetCurrentXY", at<M::GetCurrentXYForms>(), Obj, 3, 1);
    row("SetCurrentXY", at<M::SetCurrentXYForms>(u16_1, u16_2), Obj, 3, 2, 2, hex("0001 0002"));
    get("GetSize", at<M::GetSizeForms>(), Obj, 3, 3);
    row("SetSize", at<M::SetSizeForms>(u16_1, u16_2), Obj, 3, 4, 2, hex("0001 0002"));
    get("matrix GetMembers", at<M::GetMembersForms>(), Obj, 3, 5);
    row("SetMembers", at<M::SetMembersForms>(OcaList2D<unsigned int>(2, 1, cells)), Obj, 3, 6, 1,
        hex("0002 0001 00000007 00000008"));
    row("GetMember", at<M::GetMemberForms>(u16_1, u16_2), Obj, 3, 7, 2, hex("0001 0002"));
    row("SetMember", at<M::SetMemberForms>(u16_1, u16_2, Obj), Obj, 3, 8, 3,
        hex("0001 0002 00001001"));
    get("GetProxy", at<M::GetProxyForms>(), Obj, 3, 9);
    row("SetProxy", at<M::SetProxyForms>(ono), Obj, 3, 10, 1, hex("00001002"));
    get("GetPortsPerRow", at<M::GetPortsPerRowForms>(), Obj, 3, 11);
    row("SetPortsPerRow", at<M::SetPortsPerRowForms>(u8_3), Obj, 3, 12, 1, { 3 });
    get("GetPortsPerColumn", at<M::GetPortsPerColumnForms>(), Obj, 3, 13);
    row("SetPortsPerColumn", at<M::SetPortsPerColumnForms>(u8_3), Obj, 3, 14, 1, { 3 });

    using BF = OcaBlockFactoryProxy;
    OcaRootConstructionParameters construction;
    construction.lockable = true;
    construction.role = OcaString("g");
    const OcaProtoPort protoIn(Obj, OcaProtoPortID(OCAPORTMODE_INPUT, 1), a);
    const OcaProtoPort protoOut(Obj, OcaProtoPortID(OCAPORTMODE_OUTPUT, 2), b);
    row("DefineProtoPort", at<BF::DefineProtoPortForms>(a, OCAPORTMODE_OUTPUT), Obj, 3, 1, 2,
        hex("000161 02"));
    row("UndefineProtoPort", at<BF::UndefineProtoPortForms>(OcaProtoPortID(OCAPORTMODE_INPUT, 1)),
        Obj, 3, 2, 1, hex("01 0001"));
    get("GetProtoPorts", at<BF::GetProtoPortsForms>(), Obj, 3, 3);
    row("DefineProtoMember", at<BF::DefineProtoMemberForms>(gainClass(), construction), Obj, 3, 4,
        2, hex("0004 0001000100010005 01 000167"));
    row("DefineProtoMemberUsingFactory", at<BF::DefineProtoMemberUsingFactoryForms>(ono), Obj, 3, 5,
        1, hex("00001002"));
    row("UndefineProtoMember", at<BF::UndefineProtoMemberForms>(ono), Obj, 3, 6, 1,
        hex("00001002"));
    get("GetProtoMembers", at<BF::GetProtoMembersForms>(), Obj, 3, 7);
    row("DefineProtoSignalPath",
        at<BF::DefineProtoSignalPathForms>(OcaProtoSignalPath(protoIn, protoOut)), Obj, 3, 8, 1,
        ProxyWire(protoIn, protoOut));
    row("UndefineProtoSignalPath", at<BF::UndefineProtoSignalPathForms>(u16_2), Obj, 3, 9, 1,
        hex("0002"));
    get("GetProtoSignalPaths", at<BF::GetProtoSignalPathsForms>(), Obj, 3, 10);

    using B = OcaBlockProxy;
    const OcaPort portIn(Obj, OcaPortID(OCAPORTMODE_INPUT, 1), a);
    const OcaPort portOut(ono, OcaPortID(OCAPORTMODE_OUTPUT, 1), b);
    get("block GetType", at<B::GetTypeForms>(), Obj, 3, 1);
    row("ConstructMember", at<B::ConstructMemberForms>(gainClass(), construction), Obj, 3, 2, 2,
        hex("0004 0001000100010005 01 000167"));
    row("ConstructMemberUsingFactory", at<B::ConstructMemberUsingFactoryForms>(ono), Obj, 3, 3, 1,
        hex("00001002"));
    row("DeleteMember", at<B::DeleteMemberForms>(ono), Obj, 3, 4, 1, hex("00001002"));
    get("block GetMembers", at<B::GetMembersForms>(), Obj, 3, 5);
    get("GetMembersRecursive", at<B::GetMembersRecursiveForms>(), Obj, 3, 6);
    row("AddSignalPath", at<B::AddSignalPathForms>(OcaSignalPath(portIn, portOut)), Obj, 3, 7, 1,
        ProxyWire(portIn, portOut));
    row("DeleteSignalPath", at<B::DeleteSignalPathForms>(u16_2), Obj, 3, 8, 1, hex("0002"));
    get("GetSignalPaths", at<B::GetSignalPathsForms>(), Obj, 3, 9);
    get("GetSignalPathsRecursive", at<B::GetSignalPathsRecursiveForms>(), Obj, 3, 10);
    get("GetMostRecentParamSetIdentifier", at<B::GetMostRecentParamSetIdentifierForms>(), Obj, 3,
        11);
    row("ApplyParamSet", at<B::ApplyParamSetForms>(OcaLibVolIdentifier(9, 3)), Obj, 3, 12, 1,
        hex("00000009 00000003"));
    get("GetCurrentParamSetData", at<B::GetCurrentParamSetDataForms>(), Obj, 3, 13);
    row("StoreCurrentParamSetData",
        at<B::StoreCurrentParamSetDataForms>(OcaLibVolIdentifier(9, 3), a, 7u), Obj, 3, 14, 3,
        hex("00000009 00000003 000161 00000007"));

    using NP = OcaNetworkMediaPortProxy;
    OcaMap<unsigned short, OcaPortID> map;
    map.Add(OcaMapItem<unsigned short, OcaPortID>(2, OcaPortID(OCAPORTMODE_OUTPUT, 5)));
    const OcaNetworkMediaConnection connection;
    const unsigned char portBytes[] = { 0x70 };
    get("GetNetwork", at<NP::GetNetworkForms>(), Obj, 3, 1);
    row("SetNetwork", at<NP::SetNetworkForms>(ono), Obj, 3, 2, 1, hex("00001002"));
    get("GetIDAdvertised", at<NP::GetIDAdvertisedForms>(), Obj, 3, 3);
    row("SetIDAdvertised",
        at<NP::SetIDAdvertisedForms>(OcaNetworkMediaPortID(OcaBlob(1, portBytes))), Obj, 3, 4, 1,
        hex("0001 70"));
    get("GetSourceOrSink", at<NP::GetSourceOrSinkForms>(), Obj, 3, 5);
    row("SetSourceOrSink", at<NP::SetSourceOrSinkForms>(OCANETWORKMEDIASOURCEORSINK_SINK), Obj, 3,
        6, 1, { 2 });
    get("GetMap", at<NP::GetMapForms>(), Obj, 3, 7);
    row("SetMap", at<NP::SetMapForms>(map), Obj, 3, 8, 1, hex("0001 0002 02 0005"));
    get("GetConnections", at<NP::GetConnectionsForms>(), Obj, 3, 9);
    row("AddConnection", at<NP::AddConnectionForms>(connection), Obj, 3, 10, 1,
        ProxyWire(connection));
    row("DeleteConnection", at<NP::DeleteConnectionForms>(u16_2), Obj, 3, 11, 1, hex("0002"));
    get("port GetStatus", at<NP::GetStatusForms>(), Obj, 3, 12);

    using DP = OcaNetworkMediaPortDanteProxy;
    row("AddLabel", at<DP::AddLabelForms>(a), Obj, 4, 1, 1, hex("000161"));
    get("GetEncodings", at<DP::GetEncodingsForms>(), Obj, 4, 2);
    get("GetLabels", at<DP::GetLabelsForms>(), Obj, 4, 3);
    get("GetMuteState", at<DP::GetMuteStateForms>(), Obj, 4, 4);
    get("Dante GetSampleRate", at<DP::GetSampleRateForms>(), Obj, 4, 5);
    row("RemoveLabel", at<DP::RemoveLabelForms>(a), Obj, 4, 6, 1, hex("000161"));
    row("ReplaceLabel", at<DP::ReplaceLabelForms>(a, b), Obj, 4, 7, 2, hex("000161 000162"));
    row("SetMuteState", at<DP::SetMuteStateForms>(OCAMUTESTATE_MUTED), Obj, 4, 8, 1, { 1 });
}

// The blocking form, then Begin and End: the same command each time.
void TestOcaMoreProxyRows::methodTable()
{
    QFETCH(Call, call);
    QFETCH(int, ono);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(int, count);
    QFETCH(Bytes, bytes);
    ProxyCheckMethodRow(call, static_cast<std::uint32_t>(ono), level, index, count, bytes);
}

QTEST_GUILESS_MAIN(TestOcaMoreProxyRows)
#include "tst_ocamoreproxyrows.moc"
