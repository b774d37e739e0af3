#pragma once

#include "OcaMessageParameters.h"
#include "OcaNetwork.h"

// One parameter buffer borrowed from a network's pool for the life of the guard. On the way
// back the pool is asked of the network again; with wipe the bytes are zeroed first.
class OcaProxyBuffer
{
public:
    OcaProxyBuffer(OcaNetwork &network, bool wipe)
        : m_network(network)
        , m_wipe(wipe)
    {
        OcaMessageParameters::Pool *pool = network.GetMessageParameterPool();
        m_buffer = pool != nullptr ? pool->RetrieveObject() : nullptr;
    }
    ~OcaProxyBuffer()
    {
        if (m_buffer == nullptr) {
            return;
        }
        if (m_wipe) {
            m_buffer->Wipe();
        }
        OcaMessageParameters::Pool *pool = m_network.GetMessageParameterPool();
        if (pool != nullptr) {
            pool->ReturnObject(m_buffer);
        } else {
            delete m_buffer;
        }
    }
    OcaProxyBuffer(OcaProxyBuffer const &) = delete;
    OcaProxyBuffer &operator=(OcaProxyBuffer const &) = delete;

    explicit operator bool() const { return m_buffer != nullptr; }
    OcaMessageParameters &operator*() const { return *m_buffer; }

private:
    OcaNetwork &m_network;
    OcaMessageParameters *m_buffer = nullptr;
    bool m_wipe;
};
