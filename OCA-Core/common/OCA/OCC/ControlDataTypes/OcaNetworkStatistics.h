#pragma once

#include "OcaCompound.h"

// Error counters of a network.
class OcaNetworkStatistics : public OcaCompound<OcaNetworkStatistics>
{
public:
    OcaNetworkStatistics() = default;
    OcaNetworkStatistics(unsigned int txErrors, unsigned int rxErrors)
        : m_txErrors(txErrors)
        , m_rxErrors(rxErrors)
    { }

    unsigned int GetTxErrors() const { return m_txErrors; }
    void SetTxErrors(unsigned int value) { m_txErrors = value; }
    unsigned int GetRxErrors() const { return m_rxErrors; }
    void SetRxErrors(unsigned int value) { m_rxErrors = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaNetworkStatistics::m_txErrors, "txErrors"),
                               OcaField(&OcaNetworkStatistics::m_rxErrors, "rxErrors"));
    }

private:
    unsigned int m_txErrors = GetDefaultValue<unsigned int>();
    unsigned int m_rxErrors = GetDefaultValue<unsigned int>();
};
