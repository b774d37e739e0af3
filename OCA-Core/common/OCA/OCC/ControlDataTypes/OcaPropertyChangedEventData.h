#pragma once

#include "OcaEventData.h"
#include "OcaPropertyChangeType.h"
#include "OcaPropertyID.h"

// The property-changed event (1.1) of an object: which property, its new value, what changed.
template<typename T>
class OcaPropertyChangedEventData : public OcaEventDataWith<OcaPropertyChangedEventData<T>>
{
public:
    OcaPropertyChangedEventData() = default;
    OcaPropertyChangedEventData(unsigned int emitterONo, OcaPropertyID const &propertyID,
                                T const &value, OcaPropertyChangeType changeType)
        : OcaEventDataWith<OcaPropertyChangedEventData<T>>(OcaEvent(emitterONo, OcaEventID(1, 1)))
        , m_propertyID(propertyID)
        , m_value(value)
        , m_changeType(changeType)
    { }

    OcaPropertyID const &GetPropertyID() const { return m_propertyID; }
    T const &GetValue() const { return m_value; }
    OcaPropertyChangeType GetChangeType() const { return m_changeType; }

    // The value is always printed in braces.
    OcaString ToString() const override
    {
        OcaString text = OcaEventData::ToString();
        text += OcaString(",");
        OcaAppendField(text, "propertyID", m_propertyID);
        text += OcaString(",value: {");
        text += ValueToString(m_value);
        text += OcaString("},");
        OcaAppendField(text, "change", m_changeType);
        return text;
    }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaPropertyChangedEventData::m_propertyID, "propertyID"),
                               OcaField(&OcaPropertyChangedEventData::m_value, "value"),
                               OcaField(&OcaPropertyChangedEventData::m_changeType, "change"));
    }

private:
    OcaPropertyID m_propertyID;
    T m_value = GetDefaultValue<T>();
    OcaPropertyChangeType m_changeType = GetDefaultValue<OcaPropertyChangeType>();
};
