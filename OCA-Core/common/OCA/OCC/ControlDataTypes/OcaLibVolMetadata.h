#pragma once

#include "OcaCompound.h"
#include "OcaLibAccess.h"
#include "OcaLibVolType.h"
#include "OcaString.h"

// Name, type, access, version and creator of a library volume.
class OcaLibVolMetadata : public OcaCompound<OcaLibVolMetadata>
{
public:
    OcaLibVolMetadata() = default;
    OcaLibVolMetadata(OcaString const &name, OcaLibVolType type, OcaLibAccess access,
                      unsigned int version, OcaString const &creator)
        : m_name(name)
        , m_type(type)
        , m_access(access)
        , m_version(version)
        , m_creator(creator)
    { }

    OcaString const &GetName() const { return m_name; }
    void SetName(OcaString const &value) { m_name = value; }
    OcaLibVolType GetType() const { return m_type; }
    void SetType(OcaLibVolType value) { m_type = value; }
    OcaLibAccess GetAccess() const { return m_access; }
    void SetAccess(OcaLibAccess value) { m_access = value; }
    unsigned int GetVersion() const { return m_version; }
    void SetVersion(unsigned int value) { m_version = value; }
    OcaString const &GetCreator() const { return m_creator; }
    void SetCreator(OcaString const &value) { m_creator = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaLibVolMetadata::m_name, "name"),
                               OcaField(&OcaLibVolMetadata::m_type, "type"),
                               OcaField(&OcaLibVolMetadata::m_access, "access"),
                               OcaField(&OcaLibVolMetadata::m_version, "version"),
                               OcaField(&OcaLibVolMetadata::m_creator, "creator"));
    }

private:
    OcaString m_name;
    OcaLibVolType m_type = OCALIBVOLTYPE_PARAM_SET;
    OcaLibAccess m_access = OCALIBACCESS_READ_ONLY;
    unsigned int m_version = GetDefaultValue<unsigned int>();
    OcaString m_creator;
};
