#pragma once

#include "OcaHostMutexPool.h"
#include "OcaMessageParameters.h"

// A pool of OCP.1 messages; each made message takes its parameters from the given pool.
template<typename Message> class Ocp1ParameterMessagePool : public OcaHostMutexPool<Message>
{
public:
    Ocp1ParameterMessagePool(unsigned short count, OcaMessageParameters::Pool &parameterPool)
        : OcaHostMutexPool<Message>(count)
        , m_parameterPool(parameterPool)
    { }

protected:
    Message *CreateObject() const override { return new Message(m_parameterPool); }

private:
    OcaMessageParameters::Pool &m_parameterPool;
};

// A pool of OCP.1 messages without parameters.
template<typename Message> class Ocp1PlainMessagePool : public OcaHostMutexPool<Message>
{
public:
    explicit Ocp1PlainMessagePool(unsigned short count)
        : OcaHostMutexPool<Message>(count)
    { }

protected:
    Message *CreateObject() const override { return new Message(); }
};
