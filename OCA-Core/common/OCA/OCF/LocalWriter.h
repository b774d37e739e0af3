#pragma once

#include "IOcaWriter.h"
#include "astrel_global.h"

// The writer of the local command path: the sizes of the OCP.1 writer, host byte order.
class ASTREL_EXPORT LocalWriter : public IOcaWriter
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
