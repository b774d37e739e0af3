#pragma once

#include <atomic>
#include <utility>

// State shared by a platform object and its OS thread; the last of the two to let go
// deletes it. Derive the state from LinuxSharedState and hold it through LinuxSharedState::Ref.
class LinuxSharedState
{
public:
    // A counted reference; copies count too.
    template<typename T> class Ref
    {
    public:
        Ref() = default;
        explicit Ref(T *state)
            : m_state(state)
        { }
        Ref(const Ref &other)
            : m_state(other.m_state)
        {
            if (m_state != nullptr) {
                m_state->m_references.fetch_add(1, std::memory_order_relaxed);
            }
        }
        Ref &operator=(const Ref &other)
        {
            Ref copy(other);
            std::swap(m_state, copy.m_state);
            return *this;
        }
        ~Ref() { reset(); }

        void reset()
        {
            if (m_state != nullptr &&
                m_state->m_references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                delete m_state;
            }
            m_state = nullptr;
        }
        // Gives the reference up without counting down (it was handed over).
        void release() { m_state = nullptr; }
        T *operator->() const { return m_state; }
        T *get() const { return m_state; }

    private:
        T *m_state = nullptr;
    };

    LinuxSharedState() = default;
    LinuxSharedState(const LinuxSharedState &) = delete;
    LinuxSharedState &operator=(const LinuxSharedState &) = delete;

protected:
    virtual ~LinuxSharedState() = default;

private:
    std::atomic<int> m_references { 1 };
};
