#pragma once

#include "OcaCompound.h"
#include "OcaList.h"
#include "astrel_global.h"

// A Dante flow and the media ports it carries.
class ASTREL_EXPORT OcaNetworkDanteFlow : public OcaCompound<OcaNetworkDanteFlow>
{
public:
    OcaNetworkDanteFlow() = default;
    OcaNetworkDanteFlow(unsigned short flowID, OcaList<unsigned int> const &mediaPorts)
        : m_flowID(flowID)
        , m_mediaPorts(mediaPorts)
    { }

    unsigned short GetFlowID() const { return m_flowID; }
    void SetFlowID(unsigned short value) { m_flowID = value; }
    OcaList<unsigned int> const &GetMediaPorts() const { return m_mediaPorts; }
    void SetMediaPorts(OcaList<unsigned int> const &value) { m_mediaPorts = value; }

    virtual bool operator==(OcaNetworkDanteFlow const &other) const
    {
        return OcaCompound<OcaNetworkDanteFlow>::operator==(other);
    }
    // "flowID: n,mediaPorts: count" and ",ONo: n" for every port.
    OcaString ToString() const override;

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaNetworkDanteFlow::m_flowID, "flowID"),
                               OcaField(&OcaNetworkDanteFlow::m_mediaPorts, "mediaPorts"));
    }

private:
    unsigned short m_flowID = GetDefaultValue<unsigned short>();
    OcaList<unsigned int> m_mediaPorts;
};
