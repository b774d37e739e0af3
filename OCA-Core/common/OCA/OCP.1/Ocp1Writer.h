#pragma once

#include "IOcaWriter.h"
#include "astrel_global.h"

// OCP.1 encoding of primitives: big-endian, floats as their IEEE 754 bit patterns, bool as 0/1.
class ASTREL_EXPORT Ocp1Writer : public IOcaWriter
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

    unsigned int GetSize(bool value) const override;
    unsigned int GetSize(signed char value) const override;
    unsigned int GetSize(short value) const override;
    unsigned int GetSize(int value) const override;
    unsigned int GetSize(long long value) const override;
    unsigned int GetSize(unsigned char value) const override;
    unsigned int GetSize(unsigned short value) const override;
    unsigned int GetSize(unsigned int value) const override;
    unsigned int GetSize(unsigned long long value) const override;
    unsigned int GetSize(float value) const override;
    unsigned int GetSize(double value) const override;
    unsigned int GetSize(unsigned char const *data, unsigned int length) const override;
};
