#include "LocalWriter.h"

#include <cstring>

namespace {
template<typename T> void Put(const T &value, unsigned char **cursor)
{
    std::memcpy(*cursor, &value, sizeof(value));
    *cursor += sizeof(value);
}
} // namespace

void LocalWriter::Write(bool value, unsigned char **cursor) const
{
    Put(static_cast<unsigned char>(value ? 1 : 0), cursor);
}
void LocalWriter::Write(signed char value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(short value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(int value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(long long value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(unsigned char value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(unsigned short value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(unsigned int value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(unsigned long long value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(float value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(double value, unsigned char **cursor) const
{
    Put(value, cursor);
}
void LocalWriter::Write(unsigned char const *data, unsigned int length,
                        unsigned char **cursor) const
{
    if (length > 0) {
        std::memcpy(*cursor, data, length);
        *cursor += length;
    }
}
