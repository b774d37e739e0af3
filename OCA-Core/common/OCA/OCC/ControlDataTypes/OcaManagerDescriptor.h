#pragma once

#include "OcaClassID.h"
#include "OcaCompound.h"
#include "OcaString.h"

// Describes one manager of a device.
class OcaManagerDescriptor : public OcaCompound<OcaManagerDescriptor>
{
public:
    OcaManagerDescriptor() = default;
    OcaManagerDescriptor(unsigned int objectNumber, OcaString const &name,
                         OcaClassID const &classID, unsigned short classVersion)
        : m_objectNumber(objectNumber)
        , m_name(name)
        , m_classID(classID)
        , m_classVersion(classVersion)
    { }

    unsigned int GetObjectNumber() const { return m_objectNumber; }
    void SetObjectNumber(unsigned int value) { m_objectNumber = value; }
    OcaString const &GetName() const { return m_name; }
    void SetName(OcaString const &value) { m_name = value; }
    OcaClassID const &GetClassID() const { return m_classID; }
    void SetClassID(OcaClassID const &value) { m_classID = value; }
    unsigned short GetClassVersion() const { return m_classVersion; }
    void SetClassVersion(unsigned short value) { m_classVersion = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaManagerDescriptor::m_objectNumber, "objectNumber"),
                               OcaField(&OcaManagerDescriptor::m_name, "name"),
                               OcaField(&OcaManagerDescriptor::m_classID, "classID"),
                               OcaField(&OcaManagerDescriptor::m_classVersion, "classVersion"));
    }

private:
    unsigned int m_objectNumber = GetDefaultValue<unsigned int>();
    OcaString m_name;
    OcaClassID m_classID;
    unsigned short m_classVersion = GetDefaultValue<unsigned short>();
};
