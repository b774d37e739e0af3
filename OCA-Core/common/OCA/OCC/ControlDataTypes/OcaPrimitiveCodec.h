#pragma once

#include "IOcaReader.h"
#include "IOcaWriter.h"
#include "astrel_global.h"

// Byte-order policies of the primitive codecs: how a value's unsigned bits are stored.
struct OcaNetworkByteOrder; // big-endian, the OCP.1 wire form
struct OcaHostByteOrder; // as the host holds them, for the local command path

// The one reader of primitives: a value is its unsigned form of the same width in the
// policy's byte order, floats as their IEEE 754 bit patterns, any non-zero bool byte true.
template<typename ByteOrder> class OcaPrimitiveReader : public IOcaReader
{
public:
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor, bool &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
              signed char &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor, short &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor, int &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
              long long &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
              unsigned char &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
              unsigned short &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
              unsigned int &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
              unsigned long long &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor, float &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor, double &value) const override;
    bool Read(unsigned int &bytesLeft, unsigned char const **cursor, unsigned int length,
              unsigned char *destination) const override;
};

// The one writer of primitives, the mirror of OcaPrimitiveReader; bool as 0 or 1. Never
// checks the room left.
template<typename ByteOrder> class OcaPrimitiveWriter : public IOcaWriter
{
public:
    void Write(bool value, unsigned char **cursor) const override;
    void Write(signed char value, unsigned char **cursor) const override;
    void Write(short value, unsigned char **cursor) const override;
    void Write(int value, unsigned char **cursor) const override;
    void Write(long long value, unsigned char **cursor) const override;
    void Write(unsigned char value, unsigned char **cursor) const override;
    void Write(unsigned short value, unsigned char **cursor) const override;
    void Write(unsigned int value, unsigned char **cursor) const override;
    void Write(unsigned long long value, unsigned char **cursor) const override;
    void Write(float value, unsigned char **cursor) const override;
    void Write(double value, unsigned char **cursor) const override;
    void Write(unsigned char const *data, unsigned int length,
               unsigned char **cursor) const override;

    unsigned int GetSize(bool) const override { return 1; }
    unsigned int GetSize(signed char) const override { return 1; }
    unsigned int GetSize(short) const override { return 2; }
    unsigned int GetSize(int) const override { return 4; }
    unsigned int GetSize(long long) const override { return 8; }
    unsigned int GetSize(unsigned char) const override { return 1; }
    unsigned int GetSize(unsigned short) const override { return 2; }
    unsigned int GetSize(unsigned int) const override { return 4; }
    unsigned int GetSize(unsigned long long) const override { return 8; }
    unsigned int GetSize(float) const override { return 4; }
    unsigned int GetSize(double) const override { return 8; }
    unsigned int GetSize(unsigned char const *, unsigned int length) const override
    {
        return length;
    }
};

// Built once in the library, for both byte orders.
extern template class ASTREL_EXPORT OcaPrimitiveReader<OcaNetworkByteOrder>;
extern template class ASTREL_EXPORT OcaPrimitiveReader<OcaHostByteOrder>;
extern template class ASTREL_EXPORT OcaPrimitiveWriter<OcaNetworkByteOrder>;
extern template class ASTREL_EXPORT OcaPrimitiveWriter<OcaHostByteOrder>;
