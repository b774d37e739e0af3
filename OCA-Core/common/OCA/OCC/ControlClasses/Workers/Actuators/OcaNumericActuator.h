#pragma once

#include "OcaBaseDataType.h"
#include "OcaBasicActuator.h"
#include "OcaMethodTable.h"
#include "OcaSettingPatterns.h"

// The ranged typed actuators: one setting of type T within fixed bounds, class ID
// 1.1.1.1.Index. The apply operation SetSettingValue is left to the device subclass.
template<typename T, unsigned short Index, OcaBaseDataType Type>
class OcaNumericActuator : public OcaSettingPatterns<OcaBasicActuator>
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 5, { 1, 1, 1, 1, Index } };

    OcaNumericActuator(unsigned int objectNumber, bool lockable, OcaString const &role,
                       OcaList<OcaPort> const &ports, T minimum, T maximum)
        : OcaSettingPatterns<OcaBasicActuator>(objectNumber, lockable, role, ports)
        , m_setting(minimum)
        , m_minimum(minimum)
        , m_maximum(maximum)
    { }

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override
    {
        static OcaMethodHandler<OcaNumericActuator> const methods[] = {
            &OcaMethodEntry<&OcaNumericActuator::GetSetting>,
            &OcaMethodEntry<&OcaNumericActuator::SetSetting>,
        };
        OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
        return OcaExecuteLevel<OcaNumericActuator, OcaBasicActuator>(*this, call,
                                                                     OcaMakeMethodTable(methods));
    }
    OcaClassID const &GetClassID() const override { return OcaClassIDOf<CLASS_ID>(); }
    unsigned short GetClassVersion() const override { return OcaBasicActuator::GetClassVersion(); }

    virtual OcaStatus GetSettingValue(T &setting) const
    {
        setting = m_setting;
        return OCASTATUS_OK;
    }
    virtual OcaStatus SetSettingValue(T setting) = 0;

    OcaStatus GetSetting(T &setting, T &minimum, T &maximum) const
    {
        return GetRanged(&OcaNumericActuator::GetSettingValue, setting, m_minimum, m_maximum,
                         minimum, maximum);
    }
    OcaStatus SetSetting(T setting)
    {
        return SetRanged(m_setting, setting, m_minimum, m_maximum, OcaPropertyID(5, 1),
                         &OcaNumericActuator::GetSettingValue,
                         &OcaNumericActuator::SetSettingValue);
    }

    static OcaPropertyDescriptor const &GetSettingPropertyDescriptor()
    {
        static OcaPropertyDescriptor const descriptor(OcaPropertyID(5, 1), Type, OcaMethodID(5, 1),
                                                      OcaMethodID(5, 2));
        return descriptor;
    }

private:
    T m_setting;
    T const m_minimum;
    T const m_maximum;
};
