#pragma once

#include "OcaCompound.h"
#include "OcaOPath.h"

// A citizen of a grouper.
class OcaGrouperCitizen : public OcaCompound<OcaGrouperCitizen>
{
public:
    OcaGrouperCitizen() = default;
    OcaGrouperCitizen(unsigned short index, OcaOPath const &objectPath, bool online)
        : m_index(index)
        , m_objectPath(objectPath)
        , m_online(online)
    { }

    unsigned short GetIndex() const { return m_index; }
    void SetIndex(unsigned short value) { m_index = value; }
    OcaOPath const &GetObjectPath() const { return m_objectPath; }
    void SetObjectPath(OcaOPath const &value) { m_objectPath = value; }
    bool GetOnline() const { return m_online; }
    void SetOnline(bool value) { m_online = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaGrouperCitizen::m_index, "index"),
                               OcaField(&OcaGrouperCitizen::m_objectPath, "objectPath"),
                               OcaField(&OcaGrouperCitizen::m_online, "online"));
    }

private:
    unsigned short m_index = GetDefaultValue<unsigned short>();
    OcaOPath m_objectPath;
    bool m_online = GetDefaultValue<bool>();
};
