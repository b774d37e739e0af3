#pragma once

#include "IOcaReader.h"
#include "astrel_global.h"

// A reader that reads nothing: every read fails and consumes nothing.
class ASTREL_EXPORT OcaDummyReader : public IOcaReader
{
public:
    bool Read(unsigned int &, unsigned char const **, bool &) const override { return false; }
    bool Read(unsigned int &, unsigned char const **, signed char &) const override
    {
        return false;
    }
    bool Read(unsigned int &, unsigned char const **, short &) const override { return false; }
    bool Read(unsigned int &, unsigned char const **, int &) const override { return false; }
    bool Read(unsigned int &, unsigned char const **, long long &) const override { return false; }
    bool Read(unsigned int &, unsigned char const **, unsigned char &) const override
    {
        return false;
    }
    bool Read(unsigned int &, unsigned char const **, unsigned short &) const override
    {
        return false;
    }
    bool Read(unsigned int &, unsigned char const **, unsigned int &) const override
    {
        return false;
    }
    bool Read(unsigned int &, unsigned char const **, unsigned long long &) const override
    {
        return false;
    }
    bool Read(unsigned int &, unsigned char const **, float &) const override { return false; }
    bool Read(unsigned int &, unsigned char const **, double &) const override { return false; }
    bool Read(unsigned int &, unsigned char const **, unsigned int, unsigned char *) const override
    {
        return false;
    }
};
