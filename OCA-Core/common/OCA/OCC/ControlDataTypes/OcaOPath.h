#pragma once

#include "OcaCompound.h"
#include "OcaNetworkHostID.h"

// An object on a host.
class OcaOPath : public OcaCompound<OcaOPath>
{
public:
    OcaOPath() = default;
    OcaOPath(OcaNetworkHostID const &hostID, unsigned int oNo)
        : m_hostID(hostID)
        , m_oNo(oNo)
    { }

    OcaNetworkHostID const &GetHostID() const { return m_hostID; }
    void SetHostID(OcaNetworkHostID const &value) { m_hostID = value; }
    unsigned int GetONo() const { return m_oNo; }
    void SetONo(unsigned int value) { m_oNo = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaOPath::m_hostID, "hostID"),
                               OcaField(&OcaOPath::m_oNo, "oNo"));
    }

private:
    OcaNetworkHostID m_hostID;
    unsigned int m_oNo = GetDefaultValue<unsigned int>();
};
