#pragma once

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <memory>

namespace quorvel::CoreLib {

// A growing array buffer with its own lock: never overwrites, never refuses an element.
// When the write end reaches the capacity it grows by the step if nothing was read yet,
// else it moves the unread elements to the front.
template<typename T>
class CRingBuffer
{
public:
    CRingBuffer(int capacity, int growBy)
        : m_capacity(qMax(capacity, 0))
        , m_growBy(qMax(growBy, 1))
    {
        if (capacity > 0)
            m_items.reset(new T[size_t(capacity)]);
    }
    ~CRingBuffer()
    {
        QMutexLocker locker(&m_lock);
        m_items.reset();
    }
    CRingBuffer(const CRingBuffer &) = delete;
    CRingBuffer &operator=(const CRingBuffer &) = delete;

    // Number of unread elements after the push.
    int push(const T &value)
    {
        QMutexLocker locker(&m_lock);
        if (!m_items) {
            m_capacity = qMax(m_capacity, m_growBy);
            m_items.reset(new T[size_t(m_capacity)]);
            m_writeIndex = m_readIndex = 0;
        }
        if (m_writeIndex == m_capacity) {
            if (m_readIndex <= 0) {
                std::unique_ptr<T[]> grown(new T[size_t(m_capacity + m_growBy)]);
                std::copy(m_items.get(), m_items.get() + m_capacity, grown.get());
                m_items = std::move(grown);
                m_capacity += m_growBy;
                ++m_growCount;
            } else {
                std::move(m_items.get() + m_readIndex, m_items.get() + m_writeIndex,
                          m_items.get());
                m_writeIndex -= m_readIndex;
                m_readIndex = 0;
            }
        }
        m_items[size_t(m_writeIndex++)] = value;
        return m_writeIndex - m_readIndex;
    }
    // Copy of the oldest element; false when empty.
    bool front(T &out) const
    {
        QMutexLocker locker(&m_lock);
        if (m_readIndex >= m_writeIndex)
            return false;
        out = m_items[size_t(m_readIndex)];
        return true;
    }
    void pop()
    {
        QMutexLocker locker(&m_lock);
        if (m_readIndex < m_writeIndex)
            ++m_readIndex;
    }
    bool isEmpty() const
    {
        QMutexLocker locker(&m_lock);
        return m_readIndex >= m_writeIndex;
    }
    int count() const
    {
        QMutexLocker locker(&m_lock);
        return m_writeIndex - m_readIndex;
    }
    int capacity() const
    {
        QMutexLocker locker(&m_lock);
        return m_capacity;
    }
    int growCount() const
    {
        QMutexLocker locker(&m_lock);
        return m_growCount;
    }

private:
    std::unique_ptr<T[]> m_items;
    int m_writeIndex = 0;
    int m_readIndex = 0;
    int m_capacity = 0;
    int m_growBy = 100;
    int m_growCount = 0;
    mutable QRecursiveMutex m_lock;
};

} // namespace quorvel::CoreLib
