#pragma once

// Life of a pool held by pointer: made and filled, or emptied, destroyed and forgotten.

template<typename Pool> void CreateOwnedPool(Pool *&pool, Pool *made)
{
    pool = made;
    pool->Initialize();
}

template<typename Pool> void DestroyOwnedPool(Pool *&pool)
{
    if (pool != nullptr) {
        pool->Terminate();
        delete pool;
        pool = nullptr;
    }
}
