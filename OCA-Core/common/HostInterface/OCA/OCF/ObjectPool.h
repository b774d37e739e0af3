#pragma once

#include "IOcfMutex.h"
#include "OcfScopedLock.h"

#include <cstdint>
#include <cstdio>

// Pool of platform or framework objects. A bounded pool (capacity > 0) creates all its
// objects in Initialize and hands them out last in, first out; an unbounded pool
// (capacity 0) creates an object per retrieve and destroys it when it is returned, except
// that it keeps up to `spares` returned objects to hand out again, last in, first out.
template<typename T> class ObjectPool
{
public:
    explicit ObjectPool(std::uint16_t maxCount, std::uint16_t spares = 0)
        : m_maxCount(maxCount)
        , m_spareCount(maxCount > 0 ? 0 : spares)
        , m_objects(new T *[maxCount > 0 ? maxCount : (spares > 0 ? spares : 1)]())
    { }

    // Frees only the slot array: Terminate must have released objects and mutex.
    virtual ~ObjectPool() { delete[] m_objects; }

    ObjectPool(const ObjectPool &) = delete;
    ObjectPool &operator=(const ObjectPool &) = delete;

    // Takes the mutex and, for a bounded pool, creates its objects. A factory that
    // fails lowers the capacity to what it created.
    void Initialize()
    {
        m_pMutex = CreateMutex();
        Lock lock(m_pMutex);
        while (m_objectCount < m_maxCount) {
            T *object = CreateObject();
            if (object == nullptr) {
                m_maxCount = m_objectCount;
                break;
            }
            m_objects[m_objectCount++] = object;
        }
    }

    // Destroys the pooled objects and spares (last first) and the mutex; handed-out objects
    // stay.
    void Terminate()
    {
        {
            Lock lock(m_pMutex);
            while (m_objectCount > 0) {
                --m_objectCount;
                DestroyObject(m_objects[m_objectCount]);
                m_objects[m_objectCount] = nullptr;
            }
        }
        if (m_pMutex != nullptr) {
            DestroyMutex(m_pMutex);
            m_pMutex = nullptr;
        }
    }

    // Null when a bounded pool is exhausted or an unbounded pool cannot create one.
    T *RetrieveObject()
    {
        Lock lock(m_pMutex);
        if (m_maxCount > 0) {
            if (m_objectCount > 0) {
                --m_objectCount;
                T *object = m_objects[m_objectCount];
                m_objects[m_objectCount] = nullptr;
                return object;
            }
            std::printf("OCA: RetrieveObject(): no more objects in the pool (m_objectCount %d, "
                        "m_maxCount %d)!\n",
                        0, static_cast<int>(m_maxCount));
            std::fflush(stdout);
            return nullptr;
        }
        T *object = nullptr;
        if (m_objectCount > 0) {
            --m_objectCount;
            object = m_objects[m_objectCount];
            m_objects[m_objectCount] = nullptr;
        } else {
            object = CreateObject();
        }
        if (object != nullptr) {
            ++m_createdCount;
            if (m_createdCount > m_peakCreatedCount) {
                m_peakCreatedCount = m_createdCount;
            }
        }
        return object;
    }

    void ReturnObject(T *object)
    {
        if (object == nullptr) {
            return;
        }
        {
            Lock lock(m_pMutex);
            if (m_maxCount > 0 && m_objectCount < m_maxCount) {
                m_objects[m_objectCount++] = object;
                return;
            }
            if (m_maxCount == 0 && m_createdCount > 0) {
                --m_createdCount;
            }
            if (m_maxCount == 0 && m_objectCount < m_spareCount) {
                m_objects[m_objectCount++] = object;
                return;
            }
        }
        // Unbounded pool, or a bounded pool that is full already (the object cannot
        // have come from it): the object is destroyed, outside the pool's lock.
        DestroyObject(object);
    }

    std::uint16_t GetMaxCount() const
    {
        Lock lock(m_pMutex);
        return m_maxCount;
    }
    // Free objects: a bounded pool's left to hand out, an unbounded pool's spares.
    std::uint16_t GetObjectCount() const
    {
        Lock lock(m_pMutex);
        return m_objectCount;
    }
    std::uint32_t GetCreatedCount() const
    {
        Lock lock(m_pMutex);
        return m_createdCount;
    }
    std::uint32_t GetPeakCreatedCount() const
    {
        Lock lock(m_pMutex);
        return m_peakCreatedCount;
    }

protected:
    virtual T *CreateObject() const = 0;
    virtual void DestroyObject(T *object) const = 0;
    virtual IOcfMutex *CreateMutex() const = 0;
    virtual void DestroyMutex(IOcfMutex *mutex) const = 0;

private:
    // Holds the pool mutex for a scope; a pool without a mutex is not locked.
    using Lock = OcfScopedLock<IOcfMutex>;

    IOcfMutex *m_pMutex = nullptr;
    std::uint16_t m_maxCount;
    std::uint16_t m_spareCount;
    std::uint16_t m_objectCount = 0;
    T **m_objects;
    std::uint32_t m_createdCount = 0;
    std::uint32_t m_peakCreatedCount = 0;
};
