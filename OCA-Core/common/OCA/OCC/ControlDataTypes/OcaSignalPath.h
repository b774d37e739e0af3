#pragma once

#include "OcaCompound.h"
#include "OcaPort.h"

// A connection from a source port to a sink port.
class OcaSignalPath : public OcaCompound<OcaSignalPath>
{
public:
    OcaSignalPath() = default;
    OcaSignalPath(OcaPort const &sourcePort, OcaPort const &sinkPort)
        : m_sourcePort(sourcePort)
        , m_sinkPort(sinkPort)
    { }

    OcaPort const &GetSourcePort() const { return m_sourcePort; }
    void SetSourcePort(OcaPort const &value) { m_sourcePort = value; }
    OcaPort const &GetSinkPort() const { return m_sinkPort; }
    void SetSinkPort(OcaPort const &value) { m_sinkPort = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaSignalPath::m_sourcePort, "sourcePort"),
                               OcaField(&OcaSignalPath::m_sinkPort, "sinkPort"));
    }

private:
    OcaPort m_sourcePort;
    OcaPort m_sinkPort;
};
