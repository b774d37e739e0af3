#include "OcaGain.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaGain> const gainMethods[] = {
    &OcaMethod<&OcaGain::GetGain>,
    &OcaMethod<&OcaGain::SetGain>,
};
} // namespace

OcaGain::OcaGain(unsigned int objectNumber, bool lockable, OcaString const &role,
                 OcaList<OcaPort> const &ports, float minimumGain, float maximumGain)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_gain(minimumGain)
    , m_minimumGain(minimumGain)
    , m_maximumGain(maximumGain)
{ }

OcaStatus OcaGain::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                           unsigned short sessionID, OcaMethodID const &methodID,
                           OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaGain, OcaActuator>(*this, call, OcaMakeMethodTable(gainMethods));
}

OcaClassID const &OcaGain::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaGain::GetClassVersion() const
{
    return OcaActuator::GetClassVersion();
}

OcaStatus OcaGain::GetGainValue(float &gain) const
{
    gain = m_gain;
    return OCASTATUS_OK;
}

OcaStatus OcaGain::GetGain(float &gain, float &minimumGain, float &maximumGain) const
{
    return GetRanged(&OcaGain::GetGainValue, gain, m_minimumGain, m_maximumGain, minimumGain,
                     maximumGain);
}

OcaStatus OcaGain::SetGain(float gain)
{
    return SetRanged(m_gain, gain, m_minimumGain, m_maximumGain, OcaPropertyID(4, 1),
                     &OcaGain::GetGainValue, &OcaGain::SetGainValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaGain, Gain, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1, 4, 2)
