#pragma once

#include "OcaCompound.h"
#include "OcaProtoPort.h"

// A connection between two prototype ports.
class OcaProtoSignalPath : public OcaCompound<OcaProtoSignalPath>
{
public:
    OcaProtoSignalPath() = default;
    OcaProtoSignalPath(OcaProtoPort const &sourceProtoPort, OcaProtoPort const &sinkProtoPort)
        : m_sourceProtoPort(sourceProtoPort)
        , m_sinkProtoPort(sinkProtoPort)
    { }

    OcaProtoPort const &GetSourceProtoPort() const { return m_sourceProtoPort; }
    void SetSourceProtoPort(OcaProtoPort const &value) { m_sourceProtoPort = value; }
    OcaProtoPort const &GetSinkProtoPort() const { return m_sinkProtoPort; }
    void SetSinkProtoPort(OcaProtoPort const &value) { m_sinkProtoPort = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaProtoSignalPath::m_sourceProtoPort, "sourceProtoPort"),
                               OcaField(&OcaProtoSignalPath::m_sinkProtoPort, "sinkProtoPort"));
    }

private:
    OcaProtoPort m_sourceProtoPort;
    OcaProtoPort m_sinkProtoPort;
};
