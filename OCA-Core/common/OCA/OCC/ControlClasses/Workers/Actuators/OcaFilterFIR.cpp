#include "OcaFilterFIR.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

#include <algorithm>
#include <vector>

namespace {
OcaMethodHandler<OcaFilterFIR> const firMethods[] = {
    &OcaMethodEntry<&OcaFilterFIR::GetLength>,       &OcaMethodEntry<&OcaFilterFIR::GetCoefficients>,
    &OcaMethodEntry<&OcaFilterFIR::SetCoefficients>, &OcaMethodEntry<&OcaFilterFIR::GetSampleRate>,
    &OcaMethodEntry<&OcaFilterFIR::SetSampleRate>,
};

OcaList<float> ZeroCoefficients(unsigned int minimumLength)
{
    unsigned int const count = std::min<unsigned long long>(minimumLength + 1ull, 0xFFFFu);
    std::vector<float> const zeros(count, 0.0f);
    return OcaList<float>(static_cast<unsigned short>(count), zeros.data());
}

// The Length of a coefficient list.
unsigned int LengthOf(OcaList<float> const &coefficients)
{
    return coefficients.GetCount() == 0 ? 0u : coefficients.GetCount() - 1u;
}
} // namespace

OcaFilterFIR::OcaFilterFIR(unsigned int objectNumber, bool lockable, OcaString const &role,
                           OcaList<OcaPort> const &ports, unsigned int minimumLength,
                           unsigned int maximumLength, float minimumSampleRate,
                           float maximumSampleRate)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_minimumLength(minimumLength)
    , m_maximumLength(maximumLength)
    , m_coefficients(ZeroCoefficients(minimumLength))
    , m_sampleRate(minimumSampleRate)
    , m_minimumSampleRate(minimumSampleRate)
    , m_maximumSampleRate(maximumSampleRate)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaFilterFIR, OcaActuator, OcaMakeMethodTable(firMethods))

OcaStatus OcaFilterFIR::GetCoefficientsValue(OcaList<float> &coefficients) const
{
    coefficients = m_coefficients;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterFIR::GetSampleRateValue(float &rate) const
{
    rate = m_sampleRate;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterFIR::GetLength(unsigned int &length, unsigned int &minimum,
                                  unsigned int &maximum) const
{
    MutexGuard guard(*this);
    length = LengthOf(m_coefficients);
    minimum = m_minimumLength;
    maximum = m_maximumLength;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterFIR::GetCoefficients(OcaList<float> &coefficients) const
{
    return GetHooked(&OcaFilterFIR::GetCoefficientsValue, coefficients);
}

OcaStatus OcaFilterFIR::SetCoefficients(OcaList<float> const &coefficients)
{
    MutexGuard guard(*this);
    OcaList<float> current;
    OcaStatus status = GetCoefficientsValue(current);
    if (status != OCASTATUS_OK) {
        return status;
    }
    // Exact element comparison: a NaN never equals.
    if (coefficients == current) {
        return OCASTATUS_OK;
    }
    unsigned short const count = coefficients.GetCount();
    if (count == 0 || !InRange(count - 1u, m_minimumLength, m_maximumLength)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    status = SetCoefficientsValue(coefficients);
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_coefficients = coefficients;
    OcaList<float> readBack;
    status = GetCoefficientsValue(readBack);
    if (status != OCASTATUS_OK) {
        return status;
    }
    Announce(guard, OcaPropertyID(4, 2), readBack);
    if (count != current.GetCount()) {
        Announce(guard, OcaPropertyID(4, 1), LengthOf(readBack));
    }
    return OCASTATUS_OK;
}

OcaStatus OcaFilterFIR::GetSampleRate(float &rate, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterFIR::GetSampleRateValue, rate, m_minimumSampleRate,
                     m_maximumSampleRate, minimum, maximum);
}

OcaStatus OcaFilterFIR::SetSampleRate(float rate)
{
    return SetRanged(m_sampleRate, rate, m_minimumSampleRate, m_maximumSampleRate,
                     OcaPropertyID(4, 3), &OcaFilterFIR::GetSampleRateValue,
                     &OcaFilterFIR::SetSampleRateValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterFIR, Length, 4, 1, OCABASEDATATYPE_UINT32, 4, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterFIR, Coefficients, 4, 2, OCABASEDATATYPE_NONE, 4, 2, 4, 3)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterFIR, SampleRate, 4, 3, OCABASEDATATYPE_FLOAT32, 4, 4, 4, 5)
