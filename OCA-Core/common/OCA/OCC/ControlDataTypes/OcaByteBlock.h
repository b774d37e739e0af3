#pragma once

#include "IOcaReader.h"
#include "IOcaWriter.h"
#include "OcaReadGuard.h"

#include <vector>

// Wire form shared by blobs and bit strings: a uint16 count, then the bytes it implies.
namespace OcaByteBlock {
inline void Marshal(unsigned short count, std::vector<unsigned char> const &bytes,
                    unsigned char **cursor, IOcaWriter const &writer)
{
    writer.Write(count, cursor);
    writer.Write(bytes.data(), static_cast<unsigned int>(bytes.size()), cursor);
}

inline unsigned int GetSize(unsigned short count, std::vector<unsigned char> const &bytes,
                            IOcaWriter const &writer)
{
    return writer.GetSize(count) +
        writer.GetSize(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

// Reads the count and the bytes; byteCount maps the count to the number of bytes. Nothing is
// allocated unless the bytes are present. On failure count is 0 and bytes empty.
template<typename ByteCount>
bool Unmarshal(unsigned short &count, std::vector<unsigned char> &bytes, ByteCount byteCount,
               unsigned int &bytesLeft, unsigned char const **cursor, IOcaReader const &reader)
{
    OcaReadGuard guard(bytesLeft, cursor);
    bytes.clear();
    count = 0;
    unsigned short readCount = 0;
    if (!reader.Read(bytesLeft, cursor, readCount)) {
        return false;
    }
    unsigned int const length = byteCount(readCount);
    if (length > bytesLeft) {
        return false;
    }
    std::vector<unsigned char> read(length);
    if (length > 0 && !reader.Read(bytesLeft, cursor, length, read.data())) {
        return false;
    }
    bytes.swap(read);
    count = readCount;
    return guard.Commit();
}
} // namespace OcaByteBlock
