#include "OcaFilterPolynomial.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaFilterPolynomial> const polynomialMethods[] = {
    &OcaMethodEntry<&OcaFilterPolynomial::GetCoefficients>,
    &OcaMethodEntry<&OcaFilterPolynomial::SetCoefficients>,
    &OcaMethodEntry<&OcaFilterPolynomial::GetSampleRate>,
    &OcaMethodEntry<&OcaFilterPolynomial::SetSampleRate>,
    &OcaMethodEntry<&OcaFilterPolynomial::GetMaxOrder>,
};
} // namespace

OcaFilterPolynomial::OcaFilterPolynomial(unsigned int objectNumber, bool lockable,
                                         OcaString const &role, OcaList<OcaPort> const &ports,
                                         unsigned char maxOrder, float minimumSampleRate,
                                         float maximumSampleRate)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_maxOrder(maxOrder)
    , m_minimumSampleRate(minimumSampleRate)
    , m_maximumSampleRate(maximumSampleRate)
    , m_sampleRate(minimumSampleRate)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaFilterPolynomial, OcaActuator, OcaMakeMethodTable(polynomialMethods))

OcaStatus OcaFilterPolynomial::GetCoefficientsValue(OcaList<float> &a, OcaList<float> &b) const
{
    a = m_a;
    b = m_b;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterPolynomial::GetSampleRateValue(float &rate) const
{
    rate = m_sampleRate;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterPolynomial::GetCoefficients(OcaList<float> &a, OcaList<float> &b) const
{
    MutexGuard guard(*this);
    return GetCoefficientsValue(a, b);
}

OcaStatus OcaFilterPolynomial::SetCoefficients(OcaList<float> const &a, OcaList<float> const &b)
{
    MutexGuard guard(*this);
    if (a.GetCount() > m_maxOrder || b.GetCount() > m_maxOrder) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaList<float> currentA;
    OcaList<float> currentB;
    OcaStatus status = GetCoefficientsValue(currentA, currentB);
    if (status != OCASTATUS_OK) {
        return status;
    }
    // Exact element comparison: a NaN never equals.
    bool const aChanged = a != currentA;
    bool const bChanged = b != currentB;
    if (!aChanged && !bChanged) {
        return OCASTATUS_OK;
    }
    status = SetCoefficientsValue(a, b);
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_a = a;
    m_b = b;
    OcaList<float> readA;
    OcaList<float> readB;
    status = GetCoefficientsValue(readA, readB);
    if (status == OCASTATUS_OK) {
        if (aChanged) {
            Announce(guard, OcaPropertyID(4, 1), readA);
        }
        if (bChanged) {
            Announce(guard, OcaPropertyID(4, 2), readB);
        }
    }
    return status;
}

OcaStatus OcaFilterPolynomial::GetSampleRate(float &rate, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterPolynomial::GetSampleRateValue, rate, m_minimumSampleRate,
                     m_maximumSampleRate, minimum, maximum);
}

OcaStatus OcaFilterPolynomial::SetSampleRate(float rate)
{
    return SetRanged(m_sampleRate, rate, m_minimumSampleRate, m_maximumSampleRate,
                     OcaPropertyID(4, 3), &OcaFilterPolynomial::GetSampleRateValue,
                     &OcaFilterPolynomial::SetSampleRateValue);
}

OcaStatus OcaFilterPolynomial::GetMaxOrder(unsigned char &maxOrder) const
{
    return ReadMember(m_maxOrder, maxOrder);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterPolynomial, A, 4, 1, OCABASEDATATYPE_NONE, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterPolynomial, B, 4, 2, OCABASEDATATYPE_NONE, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterPolynomial, SampleRate, 4, 3, OCABASEDATATYPE_FLOAT32, 4, 3,
                               4, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterPolynomial, MaxOrder, 4, 4, OCABASEDATATYPE_UINT8, 4, 5, 0,
                               0)
