#pragma once

// Helpers of the value and message tests: hex fixtures and OCP.1 marshalling into byte arrays.

#include "OcaValueTemplates.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <QByteArray>

// Bytes from hex text; spaces are ignored ("00 04 0a").
inline QByteArray Ocp1Hex(char const *hex)
{
    return QByteArray::fromHex(QByteArray(hex));
}

// The OCP.1 bytes of a value, sized with GetSizeValue.
template<typename T> QByteArray Ocp1Marshal(T const &value)
{
    Ocp1Writer writer;
    QByteArray bytes(static_cast<int>(GetSizeValue(value, writer)), '\0');
    unsigned char *cursor = reinterpret_cast<unsigned char *>(bytes.data());
    MarshalValue(value, &cursor, writer);
    // A size that differs from what was written shows as a length mismatch.
    bytes.truncate(static_cast<int>(cursor - reinterpret_cast<unsigned char *>(bytes.data())));
    return bytes;
}

// Reads a value from the bytes; consumed receives the bytes the read took.
template<typename T>
bool Ocp1Unmarshal(QByteArray const &bytes, T &value, unsigned int *consumed = nullptr)
{
    Ocp1Reader reader;
    unsigned int left = static_cast<unsigned int>(bytes.size());
    unsigned char const *cursor = reinterpret_cast<unsigned char const *>(bytes.constData());
    bool const ok = UnmarshalValue(value, left, &cursor, reader);
    if (consumed) {
        *consumed = static_cast<unsigned int>(bytes.size()) - left;
    }
    return ok;
}
