#pragma once

#include "OcaBlob.h"
#include "OcaValueTemplates.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <vector>

// The values in order, in the OCP.1 encoding, as a blob.
template<typename... T> OcaBlob Ocp1ToBlob(T const &...values)
{
    Ocp1Writer writer;
    unsigned int const size = (0u + ... + GetSizeValue(values, writer));
    std::vector<unsigned char> bytes(size > 0 ? size : 1);
    unsigned char *cursor = bytes.data();
    (MarshalValue(values, &cursor, writer), ...);
    return OcaBlob(static_cast<unsigned short>(size), bytes.data());
}

// Reads the values in order from an OCP.1 blob; with exact, no byte may remain.
template<typename... T> bool Ocp1FromBlob(OcaBlob const &blob, bool exact, T &...values)
{
    static unsigned char const empty = 0;
    Ocp1Reader reader;
    unsigned int left = blob.GetDataSize();
    unsigned char const *cursor = blob.GetData() != nullptr ? blob.GetData() : &empty;
    bool const ok = (true && ... && UnmarshalValue(values, left, &cursor, reader));
    return ok && (!exact || left == 0);
}
