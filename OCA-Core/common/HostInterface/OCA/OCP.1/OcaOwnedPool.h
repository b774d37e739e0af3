#pragma once

#include <memory>
#include <utility>

// A pool owned by an object: terminated (its pooled objects and its mutex go) and deleted
// when it is reset or its owner is destroyed.
struct OcaPoolDeleter
{
    template<typename Pool> void operator()(Pool *pool) const
    {
        pool->Terminate();
        delete pool;
    }
};

template<typename Pool> using OcaOwnedPool = std::unique_ptr<Pool, OcaPoolDeleter>;

// Makes a pool and fills it.
template<typename Pool, typename... Args> OcaOwnedPool<Pool> MakeOwnedPool(Args &&...args)
{
    OcaOwnedPool<Pool> pool(new Pool(std::forward<Args>(args)...));
    pool->Initialize();
    return pool;
}
