#pragma once

// Decodes primitive values at a moving cursor. A read succeeds only when bytesLeft holds the
// whole value; a failed read changes nothing.
class IOcaReader
{
public:
    virtual ~IOcaReader() = default;

    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor, bool &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      signed char &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      short &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor, int &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      long long &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned char &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned short &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned int &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      unsigned long long &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      float &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor,
                      double &value) const = 0;
    virtual bool Read(unsigned int &bytesLeft, unsigned char const **cursor, unsigned int length,
                      unsigned char *destination) const = 0;
};
