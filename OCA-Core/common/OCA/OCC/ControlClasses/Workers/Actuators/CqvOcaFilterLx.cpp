#include "CqvOcaFilterLx.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
// Indexes 1, 2, 7 and 8 are the base's.
OcaMethodHandler<CqvOcaFilterLx> const bandMethods[] = {
    nullptr,
    nullptr,
    &OcaMethodEntry<&CqvOcaFilterLx::GetShape>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetShape>,
    &OcaMethodEntry<&CqvOcaFilterLx::GetQ>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetQ>,
    nullptr,
    nullptr,
    &OcaMethodEntry<&CqvOcaFilterLx::GetOrder>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetOrder>,
    &OcaMethodEntry<&CqvOcaFilterLx::GetSecondFrequency>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetSecondFrequency>,
    &OcaMethodEntry<&CqvOcaFilterLx::GetSecondQ>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetSecondQ>,
    &OcaMethodEntry<&CqvOcaFilterLx::GetSecondPassbandGain>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetSecondPassbandGain>,
    &OcaMethodEntry<&CqvOcaFilterLx::GetSecondOrder>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetSecondOrder>,
    &OcaMethodEntry<&CqvOcaFilterLx::GetFilterEnabled>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetFilterEnabled>,
    &OcaMethodEntry<&CqvOcaFilterLx::GetBand>,
    &OcaMethodEntry<&CqvOcaFilterLx::SetBand>,
};
constexpr OcaMethodTable<CqvOcaFilterLx> bandTable = OcaMakeMethodTable(bandMethods);
} // namespace

CqvOcaFilterLx::CqvOcaFilterLx(unsigned int objectNumber, bool lockable, OcaString const &role,
                               OcaList<OcaPort> const &ports, float minimumFrequency,
                               float maximumFrequency, OcaParametricEQShape minimumShape,
                               OcaParametricEQShape maximumShape, float minimumQ, float maximumQ,
                               float minimumPassbandGain, float maximumPassbandGain,
                               unsigned char minimumOrder, unsigned char maximumOrder,
                               float minimumSecondFrequency, float maximumSecondFrequency,
                               float minimumSecondQ, float maximumSecondQ,
                               float minimumSecondPassbandGain, float maximumSecondPassbandGain,
                               unsigned char minimumSecondOrder, unsigned char maximumSecondOrder)
    : OcaFilterParametric(objectNumber, lockable, role, ports, minimumFrequency, maximumFrequency,
                          minimumPassbandGain, maximumPassbandGain)
    , m_minimumShape(minimumShape)
    , m_maximumShape(maximumShape)
    , m_minimumQ(minimumQ)
    , m_maximumQ(maximumQ)
    , m_order(minimumOrder)
    , m_minimumOrder(minimumOrder)
    , m_maximumOrder(maximumOrder)
    , m_secondFrequency(minimumSecondFrequency)
    , m_minimumSecondFrequency(minimumSecondFrequency)
    , m_maximumSecondFrequency(maximumSecondFrequency)
    , m_secondQ(minimumSecondQ)
    , m_minimumSecondQ(minimumSecondQ)
    , m_maximumSecondQ(maximumSecondQ)
    , m_secondPassbandGain(minimumSecondPassbandGain)
    , m_minimumSecondPassbandGain(minimumSecondPassbandGain)
    , m_maximumSecondPassbandGain(maximumSecondPassbandGain)
    , m_secondOrder(minimumSecondOrder)
    , m_minimumSecondOrder(minimumSecondOrder)
    , m_maximumSecondOrder(maximumSecondOrder)
{ }

// Level 4 is shared: the methods this class does not serve go to the parametric filter,
// every other level to the actuator.
OcaStatus CqvOcaFilterLx::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                  unsigned short sessionID, OcaMethodID const &methodID,
                                  OcaMessageParameters const &parameters,
                                  OcaMessageResponse *response)
{
    std::size_t const index = methodID.GetIndex();
    bool const served = index >= 1 && index <= bandTable.count && bandTable.methods[index - 1];
    if (methodID.GetDefLevel() == CLASS_ID.GetLevel() && !served) {
        return OcaFilterParametric::Execute(reader, writer, sessionID, methodID, parameters,
                                            response);
    }
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<CqvOcaFilterLx, OcaActuator>(*this, call, bandTable);
}

OcaClassID const &CqvOcaFilterLx::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

OcaStatus CqvOcaFilterLx::GetOrderValue(unsigned char &order) const
{
    order = m_order;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaFilterLx::GetSecondFrequencyValue(float &frequency) const
{
    frequency = m_secondFrequency;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaFilterLx::GetSecondQValue(float &q) const
{
    q = m_secondQ;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaFilterLx::GetSecondPassbandGainValue(float &gain) const
{
    gain = m_secondPassbandGain;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaFilterLx::GetSecondOrderValue(unsigned char &order) const
{
    order = m_secondOrder;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaFilterLx::GetFilterEnabledValue(bool &enabled) const
{
    enabled = m_filterEnabled;
    return OCASTATUS_OK;
}

OcaStatus CqvOcaFilterLx::GetShape(OcaParametricEQShape &shape, OcaParametricEQShape &minimum,
                                   OcaParametricEQShape &maximum) const
{
    return GetRanged(&OcaFilterParametric::GetShapeValue, shape, m_minimumShape, m_maximumShape,
                     minimum, maximum);
}

OcaStatus CqvOcaFilterLx::SetShape(OcaParametricEQShape shape)
{
    // Compared as signed values: a record may carry any 32-bit shape.
    if (!InRange(static_cast<int>(shape), static_cast<int>(m_minimumShape),
                 static_cast<int>(m_maximumShape))) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return OcaFilterParametric::SetShape(shape);
}

OcaStatus CqvOcaFilterLx::GetQ(float &q, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterParametric::GetQValue, q, m_minimumQ, m_maximumQ, minimum, maximum);
}

OcaStatus CqvOcaFilterLx::SetQ(float q)
{
    if (!InRange(q, m_minimumQ, m_maximumQ)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return OcaFilterParametric::SetQ(q);
}

OcaStatus CqvOcaFilterLx::GetOrder(unsigned char &order, unsigned char &minimum,
                                   unsigned char &maximum) const
{
    return GetRanged(&CqvOcaFilterLx::GetOrderValue, order, m_minimumOrder, m_maximumOrder, minimum,
                     maximum);
}

OcaStatus CqvOcaFilterLx::SetOrder(unsigned char order)
{
    return SetRanged(m_order, order, m_minimumOrder, m_maximumOrder, OcaPropertyID(4, 5),
                     &CqvOcaFilterLx::GetOrderValue, &CqvOcaFilterLx::SetOrderValue);
}

OcaStatus CqvOcaFilterLx::GetSecondFrequency(float &frequency, float &minimum, float &maximum) const
{
    return GetRanged(&CqvOcaFilterLx::GetSecondFrequencyValue, frequency, m_minimumSecondFrequency,
                     m_maximumSecondFrequency, minimum, maximum);
}

OcaStatus CqvOcaFilterLx::SetSecondFrequency(float frequency)
{
    return SetRanged(m_secondFrequency, frequency, m_minimumSecondFrequency,
                     m_maximumSecondFrequency, OcaPropertyID(4, 6),
                     &CqvOcaFilterLx::GetSecondFrequencyValue,
                     &CqvOcaFilterLx::SetSecondFrequencyValue);
}

OcaStatus CqvOcaFilterLx::GetSecondQ(float &q, float &minimum, float &maximum) const
{
    return GetRanged(&CqvOcaFilterLx::GetSecondQValue, q, m_minimumSecondQ, m_maximumSecondQ,
                     minimum, maximum);
}

OcaStatus CqvOcaFilterLx::SetSecondQ(float q)
{
    return SetRanged(m_secondQ, q, m_minimumSecondQ, m_maximumSecondQ, OcaPropertyID(4, 7),
                     &CqvOcaFilterLx::GetSecondQValue, &CqvOcaFilterLx::SetSecondQValue);
}

OcaStatus CqvOcaFilterLx::GetSecondPassbandGain(float &gain, float &minimum, float &maximum) const
{
    return GetRanged(&CqvOcaFilterLx::GetSecondPassbandGainValue, gain, m_minimumSecondPassbandGain,
                     m_maximumSecondPassbandGain, minimum, maximum);
}

OcaStatus CqvOcaFilterLx::SetSecondPassbandGain(float gain)
{
    return SetRanged(m_secondPassbandGain, gain, m_minimumSecondPassbandGain,
                     m_maximumSecondPassbandGain, OcaPropertyID(4, 8),
                     &CqvOcaFilterLx::GetSecondPassbandGainValue,
                     &CqvOcaFilterLx::SetSecondPassbandGainValue);
}

OcaStatus CqvOcaFilterLx::GetSecondOrder(unsigned char &order, unsigned char &minimum,
                                         unsigned char &maximum) const
{
    return GetRanged(&CqvOcaFilterLx::GetSecondOrderValue, order, m_minimumSecondOrder,
                     m_maximumSecondOrder, minimum, maximum);
}

OcaStatus CqvOcaFilterLx::SetSecondOrder(unsigned char order)
{
    return SetRanged(m_secondOrder, order, m_minimumSecondOrder, m_maximumSecondOrder,
                     OcaPropertyID(4, 9), &CqvOcaFilterLx::GetSecondOrderValue,
                     &CqvOcaFilterLx::SetSecondOrderValue);
}

OcaStatus CqvOcaFilterLx::GetFilterEnabled(bool &enabled) const
{
    return GetHooked(&CqvOcaFilterLx::GetFilterEnabledValue, enabled);
}

OcaStatus CqvOcaFilterLx::SetFilterEnabled(bool enabled)
{
    return SetValue(m_filterEnabled, enabled, OcaPropertyID(4, 10),
                    &CqvOcaFilterLx::GetFilterEnabledValue, &CqvOcaFilterLx::SetFilterEnabledValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaFilterLx, Order, 4, 5, OCABASEDATATYPE_UINT8, 4, 9, 4, 10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaFilterLx, SecondFrequency, 4, 6, OCABASEDATATYPE_FLOAT32, 4,
                               11, 4, 12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaFilterLx, SecondQ, 4, 7, OCABASEDATATYPE_FLOAT32, 4, 13, 4, 14)
OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaFilterLx, SecondPassbandGain, 4, 8, OCABASEDATATYPE_FLOAT32, 4,
                               15, 4, 16)
OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaFilterLx, SecondOrder, 4, 9, OCABASEDATATYPE_UINT8, 4, 17, 4,
                               18)
OCA_DEFINE_PROPERTY_DESCRIPTOR(CqvOcaFilterLx, FilterEnabled, 4, 10, OCABASEDATATYPE_BOOLEAN, 4, 19,
                               4, 20)
