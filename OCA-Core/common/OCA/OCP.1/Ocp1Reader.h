#pragma once

#include "IOcaReader.h"
#include "astrel_global.h"

// OCP.1 decoding of primitives (see Ocp1Writer); any non-zero bool byte reads as true.
class ASTREL_EXPORT Ocp1Reader : public IOcaReader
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
