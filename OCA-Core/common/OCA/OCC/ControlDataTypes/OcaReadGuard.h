#pragma once

// Puts a reader's cursor and byte count back unless the read was committed, so that a failed
// read leaves the input where it was.
class OcaReadGuard
{
public:
    OcaReadGuard(unsigned int &bytesLeft, unsigned char const **cursor)
        : m_bytesLeft(bytesLeft)
        , m_cursor(cursor)
        , m_savedBytesLeft(bytesLeft)
        , m_savedCursor(*cursor)
    { }
    ~OcaReadGuard()
    {
        if (!m_committed) {
            m_bytesLeft = m_savedBytesLeft;
            *m_cursor = m_savedCursor;
        }
    }
    OcaReadGuard(OcaReadGuard const &) = delete;
    OcaReadGuard &operator=(OcaReadGuard const &) = delete;

    // Keeps what was read; returns true for use in return statements.
    bool Commit()
    {
        m_committed = true;
        return true;
    }

private:
    unsigned int &m_bytesLeft;
    unsigned char const **m_cursor;
    unsigned int m_savedBytesLeft;
    unsigned char const *m_savedCursor;
    bool m_committed = false;
};
