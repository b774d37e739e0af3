#pragma once

#include "ObjectPool.h"
#include "OcfHostInterface.h"

// A pool of framework objects whose mutex comes from the host interface's mutex pool.
template<typename T> class OcaHostMutexPool : public ObjectPool<T>
{
public:
    using ObjectPool<T>::ObjectPool;

protected:
    void DestroyObject(T *object) const override { delete object; }
    IOcfMutex *CreateMutex() const override
    {
        return OcfHostInterface::GetInstance()->RetrieveMutex();
    }
    void DestroyMutex(IOcfMutex *mutex) const override
    {
        OcfHostInterface::GetInstance()->ReleaseMutex(mutex);
    }
};
