#include "OcaFilterArbitraryCurve.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaFilterArbitraryCurve> const arbitraryCurveMethods[] = {
    &OcaMethodEntry<&OcaFilterArbitraryCurve::GetTransferFunction>,
    &OcaMethodEntry<&OcaFilterArbitraryCurve::SetTransferFunction>,
    &OcaMethodEntry<&OcaFilterArbitraryCurve::GetSampleRate>,
    &OcaMethodEntry<&OcaFilterArbitraryCurve::SetSampleRate>,
};

// No element below the minimum or above the maximum; a NaN is neither.
bool NoneBeyond(OcaList<float> const &values, float minimum, float maximum)
{
    for (float value : values.GetItems()) {
        if (value < minimum || value > maximum) {
            return false;
        }
    }
    return true;
}
} // namespace

OcaFilterArbitraryCurve::OcaFilterArbitraryCurve(
    unsigned int objectNumber, bool lockable, OcaString const &role, OcaList<OcaPort> const &ports,
    float minimumFrequency, float maximumFrequency, float minimumAmplitude, float maximumAmplitude,
    float minimumPhase, float maximumPhase, float minimumSampleRate, float maximumSampleRate)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_sampleRate(minimumSampleRate)
    , m_minimumFrequency(minimumFrequency)
    , m_maximumFrequency(maximumFrequency)
    , m_minimumAmplitude(minimumAmplitude)
    , m_maximumAmplitude(maximumAmplitude)
    , m_minimumPhase(minimumPhase)
    , m_maximumPhase(maximumPhase)
    , m_minimumSampleRate(minimumSampleRate)
    , m_maximumSampleRate(maximumSampleRate)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaFilterArbitraryCurve, OcaActuator, OcaMakeMethodTable(arbitraryCurveMethods))

OcaStatus
OcaFilterArbitraryCurve::GetTransferFunctionValue(OcaTransferFunction &transferFunction) const
{
    transferFunction = m_transferFunction;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterArbitraryCurve::GetSampleRateValue(float &rate) const
{
    rate = m_sampleRate;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterArbitraryCurve::GetTransferFunction(OcaTransferFunction &transferFunction) const
{
    return GetHooked(&OcaFilterArbitraryCurve::GetTransferFunctionValue, transferFunction);
}

OcaStatus OcaFilterArbitraryCurve::SetTransferFunction(OcaTransferFunction const &transferFunction)
{
    if (!NoneBeyond(transferFunction.GetAmplitude(), m_minimumAmplitude, m_maximumAmplitude) ||
        !NoneBeyond(transferFunction.GetFrequency(), m_minimumFrequency, m_maximumFrequency) ||
        !NoneBeyond(transferFunction.GetPhase(), m_minimumPhase, m_maximumPhase)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    return SetValue(m_transferFunction, transferFunction, OcaPropertyID(4, 1),
                    &OcaFilterArbitraryCurve::GetTransferFunctionValue,
                    &OcaFilterArbitraryCurve::SetTransferFunctionValue);
}

OcaStatus OcaFilterArbitraryCurve::GetSampleRate(float &rate, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterArbitraryCurve::GetSampleRateValue, rate, m_minimumSampleRate,
                     m_maximumSampleRate, minimum, maximum);
}

OcaStatus OcaFilterArbitraryCurve::SetSampleRate(float rate)
{
    return SetRanged(m_sampleRate, rate, m_minimumSampleRate, m_maximumSampleRate,
                     OcaPropertyID(4, 2), &OcaFilterArbitraryCurve::GetSampleRateValue,
                     &OcaFilterArbitraryCurve::SetSampleRateValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterArbitraryCurve, TransferFunction, 4, 1,
                               OCABASEDATATYPE_NONE, 4, 1, 4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterArbitraryCurve, SampleRate, 4, 2, OCABASEDATATYPE_FLOAT32,
                               4, 3, 4, 4)
