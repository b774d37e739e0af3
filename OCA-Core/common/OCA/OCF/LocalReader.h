#pragma once

#include "IOcaReader.h"
#include "astrel_global.h"

// The reader of the local command path: what LocalWriter wrote, in host byte order. A short
// buffer fails and changes nothing.
class ASTREL_EXPORT LocalReader : public IOcaReader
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
