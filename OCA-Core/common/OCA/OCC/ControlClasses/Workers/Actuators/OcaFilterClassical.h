#pragma once

#include "OcaActuator.h"
#include "OcaClassicalFilterShape.h"
#include "OcaFilterPassband.h"
#include "OcaSettingPatterns.h"

// A classical filter: frequency, passband, shape, order and shape parameter.
class ASTREL_EXPORT OcaFilterClassical : public OcaSettingPatterns<OcaActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 4, { 1, 1, 1, 9 } };

    OcaFilterClassical(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaList<OcaPort> const &ports, float minimumFrequency,
                       float maximumFrequency, unsigned short minimumOrder,
                       unsigned short maximumOrder, float minimumParameter, float maximumParameter);

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetFrequencyValue(float &frequency) const;
    virtual OcaStatus SetFrequencyValue(float frequency) = 0;
    virtual OcaStatus GetPassbandValue(OcaFilterPassband &passband) const;
    virtual OcaStatus SetPassbandValue(OcaFilterPassband passband) = 0;
    virtual OcaStatus GetShapeValue(OcaClassicalFilterShape &shape) const;
    virtual OcaStatus SetShapeValue(OcaClassicalFilterShape shape) = 0;
    virtual OcaStatus GetOrderValue(unsigned short &order) const;
    virtual OcaStatus SetOrderValue(unsigned short order) = 0;
    virtual OcaStatus GetParameterValue(float &parameter) const;
    virtual OcaStatus SetParameterValue(float parameter) = 0;

    OcaStatus GetFrequency(float &frequency, float &minimum, float &maximum) const;
    OcaStatus SetFrequency(float frequency);
    OcaStatus GetPassband(OcaFilterPassband &passband) const;
    OcaStatus SetPassband(OcaFilterPassband passband);
    OcaStatus GetShape(OcaClassicalFilterShape &shape) const;
    OcaStatus SetShape(OcaClassicalFilterShape shape);
    OcaStatus GetOrder(unsigned short &order, unsigned short &minimum,
                       unsigned short &maximum) const;
    OcaStatus SetOrder(unsigned short order);
    OcaStatus GetParameter(float &parameter, float &minimum, float &maximum) const;
    OcaStatus SetParameter(float parameter);

    static OcaPropertyDescriptor const &GetFrequencyPropertyDescriptor();
    static OcaPropertyDescriptor const &GetPassbandPropertyDescriptor();
    static OcaPropertyDescriptor const &GetShapePropertyDescriptor();
    static OcaPropertyDescriptor const &GetOrderPropertyDescriptor();
    static OcaPropertyDescriptor const &GetParameterPropertyDescriptor();

private:
    float m_frequency;
    float const m_minimumFrequency;
    float const m_maximumFrequency;
    OcaFilterPassband m_passband = OCAFILTERPASSBAND_HI_PASS;
    OcaClassicalFilterShape m_shape = OCACLASSICALFILTERSHAPE_BUTTERWORTH;
    unsigned short m_order;
    unsigned short const m_minimumOrder;
    unsigned short const m_maximumOrder;
    float m_parameter;
    float const m_minimumParameter;
    float const m_maximumParameter;
};
