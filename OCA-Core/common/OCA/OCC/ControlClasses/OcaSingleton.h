#pragma once

// The one instance of a manager: made on first use and freed on request, without a lock (the
// framework makes and frees them on its start-up thread). T befriends OcaSingleton<T>.
template<typename T> class OcaSingleton
{
public:
    static T *Get()
    {
        if (s_instance == nullptr) {
            s_instance = new T();
        }
        return s_instance;
    }
    static void Free()
    {
        delete s_instance;
        s_instance = nullptr;
    }

private:
    static inline T *s_instance = nullptr;
};
