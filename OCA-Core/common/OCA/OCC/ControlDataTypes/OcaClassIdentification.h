#pragma once

#include "OcaClassID.h"
#include "OcaCompound.h"

// A class ID with its class version.
class OcaClassIdentification : public OcaCompound<OcaClassIdentification>
{
public:
    OcaClassIdentification() = default;
    OcaClassIdentification(OcaClassID const &classID, unsigned short classVersion)
        : m_classID(classID)
        , m_classVersion(classVersion)
    { }

    OcaClassID const &GetClassID() const { return m_classID; }
    void SetClassID(OcaClassID const &value) { m_classID = value; }
    unsigned short GetClassVersion() const { return m_classVersion; }
    void SetClassVersion(unsigned short value) { m_classVersion = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaClassIdentification::m_classID, "classID"),
                               OcaField(&OcaClassIdentification::m_classVersion, "version"));
    }

private:
    OcaClassID m_classID;
    unsigned short m_classVersion = GetDefaultValue<unsigned short>();
};
