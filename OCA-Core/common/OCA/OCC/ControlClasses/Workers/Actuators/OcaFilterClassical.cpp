#include "OcaFilterClassical.h"

#include "OcaClassLevel.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaFilterClassical> const classicalMethods[] = {
    &OcaMethodEntry<&OcaFilterClassical::GetFrequency>, &OcaMethodEntry<&OcaFilterClassical::SetFrequency>,
    &OcaMethodEntry<&OcaFilterClassical::GetPassband>,  &OcaMethodEntry<&OcaFilterClassical::SetPassband>,
    &OcaMethodEntry<&OcaFilterClassical::GetShape>,     &OcaMethodEntry<&OcaFilterClassical::SetShape>,
    &OcaMethodEntry<&OcaFilterClassical::GetOrder>,     &OcaMethodEntry<&OcaFilterClassical::SetOrder>,
    &OcaMethodEntry<&OcaFilterClassical::GetParameter>, &OcaMethodEntry<&OcaFilterClassical::SetParameter>,
};
} // namespace

OcaFilterClassical::OcaFilterClassical(unsigned int objectNumber, bool lockable,
                                       OcaString const &role, OcaList<OcaPort> const &ports,
                                       float minimumFrequency, float maximumFrequency,
                                       unsigned short minimumOrder, unsigned short maximumOrder,
                                       float minimumParameter, float maximumParameter)
    : OcaSettingPatterns<OcaActuator>(objectNumber, lockable, role, ports)
    , m_frequency(minimumFrequency)
    , m_minimumFrequency(minimumFrequency)
    , m_maximumFrequency(maximumFrequency)
    , m_order(minimumOrder)
    , m_minimumOrder(minimumOrder)
    , m_maximumOrder(maximumOrder)
    , m_parameter(minimumParameter)
    , m_minimumParameter(minimumParameter)
    , m_maximumParameter(maximumParameter)
{ }

OCA_DEFINE_CLASS_LEVEL(OcaFilterClassical, OcaActuator, OcaMakeMethodTable(classicalMethods))

OcaStatus OcaFilterClassical::GetFrequencyValue(float &frequency) const
{
    frequency = m_frequency;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterClassical::GetPassbandValue(OcaFilterPassband &passband) const
{
    passband = m_passband;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterClassical::GetShapeValue(OcaClassicalFilterShape &shape) const
{
    shape = m_shape;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterClassical::GetOrderValue(unsigned short &order) const
{
    order = m_order;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterClassical::GetParameterValue(float &parameter) const
{
    parameter = m_parameter;
    return OCASTATUS_OK;
}

OcaStatus OcaFilterClassical::GetFrequency(float &frequency, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterClassical::GetFrequencyValue, frequency, m_minimumFrequency,
                     m_maximumFrequency, minimum, maximum);
}

OcaStatus OcaFilterClassical::SetFrequency(float frequency)
{
    return SetRanged(m_frequency, frequency, m_minimumFrequency, m_maximumFrequency,
                     OcaPropertyID(4, 1), &OcaFilterClassical::GetFrequencyValue,
                     &OcaFilterClassical::SetFrequencyValue);
}

OcaStatus OcaFilterClassical::GetPassband(OcaFilterPassband &passband) const
{
    return GetHooked(&OcaFilterClassical::GetPassbandValue, passband);
}

OcaStatus OcaFilterClassical::SetPassband(OcaFilterPassband passband)
{
    return SetValue(m_passband, passband, OcaPropertyID(4, 2),
                    &OcaFilterClassical::GetPassbandValue, &OcaFilterClassical::SetPassbandValue);
}

OcaStatus OcaFilterClassical::GetShape(OcaClassicalFilterShape &shape) const
{
    return GetHooked(&OcaFilterClassical::GetShapeValue, shape);
}

OcaStatus OcaFilterClassical::SetShape(OcaClassicalFilterShape shape)
{
    return SetValue(m_shape, shape, OcaPropertyID(4, 3), &OcaFilterClassical::GetShapeValue,
                    &OcaFilterClassical::SetShapeValue);
}

OcaStatus OcaFilterClassical::GetOrder(unsigned short &order, unsigned short &minimum,
                                       unsigned short &maximum) const
{
    return GetRanged(&OcaFilterClassical::GetOrderValue, order, m_minimumOrder, m_maximumOrder,
                     minimum, maximum);
}

OcaStatus OcaFilterClassical::SetOrder(unsigned short order)
{
    return SetRanged(m_order, order, m_minimumOrder, m_maximumOrder, OcaPropertyID(4, 4),
                     &OcaFilterClassical::GetOrderValue, &OcaFilterClassical::SetOrderValue);
}

OcaStatus OcaFilterClassical::GetParameter(float &parameter, float &minimum, float &maximum) const
{
    return GetRanged(&OcaFilterClassical::GetParameterValue, parameter, m_minimumParameter,
                     m_maximumParameter, minimum, maximum);
}

OcaStatus OcaFilterClassical::SetParameter(float parameter)
{
    return SetRanged(m_parameter, parameter, m_minimumParameter, m_maximumParameter,
                     OcaPropertyID(4, 5), &OcaFilterClassical::GetParameterValue,
                     &OcaFilterClassical::SetParameterValue);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterClassical, Frequency, 4, 1, OCABASEDATATYPE_FLOAT32, 4, 1,
                               4, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterClassical, Passband, 4, 2, OCABASEDATATYPE_UINT8, 4, 3, 4,
                               4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterClassical, Shape, 4, 3, OCABASEDATATYPE_UINT8, 4, 5, 4, 6)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterClassical, Order, 4, 4, OCABASEDATATYPE_UINT16, 4, 7, 4, 8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaFilterClassical, Parameter, 4, 5, OCABASEDATATYPE_FLOAT32, 4, 9,
                               4, 10)
