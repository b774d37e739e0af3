#pragma once

#include "OcaBaseDataType.h"
#include "OcaCompound.h"
#include "OcaMethodID.h"
#include "OcaPropertyID.h"

// A property with its data type and its getter and setter.
class OcaPropertyDescriptor : public OcaCompound<OcaPropertyDescriptor>
{
public:
    OcaPropertyDescriptor() = default;
    OcaPropertyDescriptor(OcaPropertyID const &propertyID, OcaBaseDataType baseDataType,
                          OcaMethodID const &getterMethodID, OcaMethodID const &setterMethodID)
        : m_propertyID(propertyID)
        , m_baseDataType(baseDataType)
        , m_getterMethodID(getterMethodID)
        , m_setterMethodID(setterMethodID)
    { }

    OcaPropertyID const &GetPropertyID() const { return m_propertyID; }
    void SetPropertyID(OcaPropertyID const &value) { m_propertyID = value; }
    OcaBaseDataType GetBaseDataType() const { return m_baseDataType; }
    void SetBaseDataType(OcaBaseDataType value) { m_baseDataType = value; }
    OcaMethodID const &GetGetterMethodID() const { return m_getterMethodID; }
    void SetGetterMethodID(OcaMethodID const &value) { m_getterMethodID = value; }
    OcaMethodID const &GetSetterMethodID() const { return m_setterMethodID; }
    void SetSetterMethodID(OcaMethodID const &value) { m_setterMethodID = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(
            OcaField(&OcaPropertyDescriptor::m_propertyID, "propertyID"),
            OcaField(&OcaPropertyDescriptor::m_baseDataType, "baseDataType"),
            OcaField(&OcaPropertyDescriptor::m_getterMethodID, "getterMethodID"),
            OcaField(&OcaPropertyDescriptor::m_setterMethodID, "setterMethodID"));
    }

private:
    OcaPropertyID m_propertyID;
    OcaBaseDataType m_baseDataType = GetDefaultValue<OcaBaseDataType>();
    OcaMethodID m_getterMethodID;
    OcaMethodID m_setterMethodID;
};
