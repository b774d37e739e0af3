#pragma once

// Encodes primitive values at a moving cursor. Stateless; never checks the room left.
class IOcaWriter
{
public:
    virtual ~IOcaWriter() = default;

    virtual void Write(bool value, unsigned char **cursor) const = 0;
    virtual void Write(signed char value, unsigned char **cursor) const = 0;
    virtual void Write(short value, unsigned char **cursor) const = 0;
    virtual void Write(int value, unsigned char **cursor) const = 0;
    virtual void Write(long long value, unsigned char **cursor) const = 0;
    virtual void Write(unsigned char value, unsigned char **cursor) const = 0;
    virtual void Write(unsigned short value, unsigned char **cursor) const = 0;
    virtual void Write(unsigned int value, unsigned char **cursor) const = 0;
    virtual void Write(unsigned long long value, unsigned char **cursor) const = 0;
    virtual void Write(float value, unsigned char **cursor) const = 0;
    virtual void Write(double value, unsigned char **cursor) const = 0;
    virtual void Write(unsigned char const *data, unsigned int length,
                       unsigned char **cursor) const = 0;

    virtual unsigned int GetSize(bool value) const = 0;
    virtual unsigned int GetSize(signed char value) const = 0;
    virtual unsigned int GetSize(short value) const = 0;
    virtual unsigned int GetSize(int value) const = 0;
    virtual unsigned int GetSize(long long value) const = 0;
    virtual unsigned int GetSize(unsigned char value) const = 0;
    virtual unsigned int GetSize(unsigned short value) const = 0;
    virtual unsigned int GetSize(unsigned int value) const = 0;
    virtual unsigned int GetSize(unsigned long long value) const = 0;
    virtual unsigned int GetSize(float value) const = 0;
    virtual unsigned int GetSize(double value) const = 0;
    virtual unsigned int GetSize(unsigned char const *data, unsigned int length) const = 0;
};
