#pragma once

#include "OcaMessageParameters.h"

// A parameter object taken from a pool for the life of its owner and given back at the end.
// Null when the pool was exhausted: the owning message is then unusable.
class OcaPooledParameters
{
public:
    explicit OcaPooledParameters(OcaMessageParameters::Pool &pool)
        : m_pool(pool)
        , m_parameters(pool.RetrieveObject())
    { }
    ~OcaPooledParameters() { m_pool.ReturnObject(m_parameters); }
    OcaPooledParameters(OcaPooledParameters const &) = delete;
    OcaPooledParameters &operator=(OcaPooledParameters const &) = delete;

    OcaMessageParameters *Get() const { return m_parameters; }
    OcaMessageParameters::Pool &GetPool() const { return m_pool; }

private:
    OcaMessageParameters::Pool &m_pool;
    OcaMessageParameters *m_parameters;
};
