#pragma once

// ASingleManager: the one-instance access of the managers that are reached without the
// controller (the source, Tarvex and snapshot managers): the constructor makes the new
// manager the instance, its destructor clears the instance when it still is.

namespace P7742::Controller {

template<typename Manager>
class ASingleManager
{
public:
    // The one instance; null before the controller made it or after it went.
    static Manager *getInstance() { return m_singleton; }

protected:
    explicit ASingleManager(Manager *self)
        : m_self(self)
    {
        m_singleton = self;
    }
    ~ASingleManager()
    {
        if (m_singleton == m_self)
            m_singleton = nullptr;
    }
    ASingleManager(const ASingleManager &) = delete;
    ASingleManager &operator=(const ASingleManager &) = delete;

private:
    Manager *const m_self;
    inline static Manager *m_singleton = nullptr;
};

} // namespace P7742::Controller
