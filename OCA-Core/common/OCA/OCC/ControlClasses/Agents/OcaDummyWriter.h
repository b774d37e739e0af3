#pragma once

#include "IOcaWriter.h"
#include "astrel_global.h"

// A writer that writes nothing: the cursor stays, every size is 0.
class ASTREL_EXPORT OcaDummyWriter : public IOcaWriter
{
public:
    void Write(bool, unsigned char **) const override { }
    void Write(signed char, unsigned char **) const override { }
    void Write(short, unsigned char **) const override { }
    void Write(int, unsigned char **) const override { }
    void Write(long long, unsigned char **) const override { }
    void Write(unsigned char, unsigned char **) const override { }
    void Write(unsigned short, unsigned char **) const override { }
    void Write(unsigned int, unsigned char **) const override { }
    void Write(unsigned long long, unsigned char **) const override { }
    void Write(float, unsigned char **) const override { }
    void Write(double, unsigned char **) const override { }
    void Write(unsigned char const *, unsigned int, unsigned char **) const override { }
    unsigned int GetSize(bool) const override { return 0; }
    unsigned int GetSize(signed char) const override { return 0; }
    unsigned int GetSize(short) const override { return 0; }
    unsigned int GetSize(int) const override { return 0; }
    unsigned int GetSize(long long) const override { return 0; }
    unsigned int GetSize(unsigned char) const override { return 0; }
    unsigned int GetSize(unsigned short) const override { return 0; }
    unsigned int GetSize(unsigned int) const override { return 0; }
    unsigned int GetSize(unsigned long long) const override { return 0; }
    unsigned int GetSize(float) const override { return 0; }
    unsigned int GetSize(double) const override { return 0; }
    unsigned int GetSize(unsigned char const *, unsigned int) const override { return 0; }
};
