#pragma once

#include "OcaCompound.h"
#include "OcaString.h"

// A group of a grouper.
class OcaGrouperGroup : public OcaCompound<OcaGrouperGroup>
{
public:
    OcaGrouperGroup() = default;
    OcaGrouperGroup(unsigned short index, OcaString const &name, unsigned int proxyONo)
        : m_index(index)
        , m_name(name)
        , m_proxyONo(proxyONo)
    { }

    unsigned short GetIndex() const { return m_index; }
    void SetIndex(unsigned short value) { m_index = value; }
    OcaString const &GetName() const { return m_name; }
    void SetName(OcaString const &value) { m_name = value; }
    unsigned int GetProxyONo() const { return m_proxyONo; }
    void SetProxyONo(unsigned int value) { m_proxyONo = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaGrouperGroup::m_index, "index"),
                               OcaField(&OcaGrouperGroup::m_name, "name"),
                               OcaField(&OcaGrouperGroup::m_proxyONo, "proxyONo"));
    }

private:
    unsigned short m_index = GetDefaultValue<unsigned short>();
    OcaString m_name;
    unsigned int m_proxyONo = GetDefaultValue<unsigned int>();
};
