#pragma once

class IOcaWriter;
class IOcaReader;

// Base of every OCA value class: turns the value into bytes and back.
class IOcaMarshal
{
public:
    virtual ~IOcaMarshal() = default;

    // Writes the wire form at the cursor; the caller sized the buffer with GetSize first.
    virtual void Marshal(unsigned char **cursor, IOcaWriter const &writer) const = 0;

    // Reads the wire form. On failure the value holds its default, the cursor and bytesLeft
    // are where they were, and the result is false.
    virtual bool Unmarshal(unsigned int &bytesLeft, unsigned char const **cursor,
                           IOcaReader const &reader) = 0;

    // Exact number of bytes Marshal writes with this writer.
    virtual unsigned int GetSize(IOcaWriter const &writer) const = 0;

protected:
    IOcaMarshal() = default;
    IOcaMarshal(IOcaMarshal const &) = default;
    IOcaMarshal &operator=(IOcaMarshal const &) = default;
};
