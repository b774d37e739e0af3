#pragma once

// MarshalValue, UnmarshalValue, GetSizeValue, ValueToString, GetDefaultValue and CompareValue:
// one interface over primitives, enumerations and IOcaMarshal classes.

#include "IOcaMarshal.h"
#include "IOcaReader.h"
#include "IOcaWriter.h"
#include "OcaEnumTraits.h"
#include "OcaString.h"
#include "OcfUtilities.h"
#include "astrel_global.h"

#include <cstdio>
#include <type_traits>

namespace OcaValueDetail {
template<std::size_t Size> struct SizedInt;
template<> struct SizedInt<1>
{
    using Signed = signed char;
    using Unsigned = unsigned char;
};
template<> struct SizedInt<2>
{
    using Signed = short;
    using Unsigned = unsigned short;
};
template<> struct SizedInt<4>
{
    using Signed = int;
    using Unsigned = unsigned int;
};
template<> struct SizedInt<8>
{
    using Signed = long long;
    using Unsigned = unsigned long long;
};

// The writer and reader kind of a primitive (long and long long share one kind, and so on).
template<typename T, bool Integral = std::is_integral<T>::value && !std::is_same<T, bool>::value>
struct Primitive
{
    using Type = T;
};
template<typename T> struct Primitive<T, true>
{
    using Type = std::conditional_t<std::is_signed<T>::value, typename SizedInt<sizeof(T)>::Signed,
                                    typename SizedInt<sizeof(T)>::Unsigned>;
};

template<typename T> constexpr bool IsClass = std::is_base_of<IOcaMarshal, T>::value;

ASTREL_EXPORT OcaString FormatNumber(char const *format, ...) __attribute__((format(printf, 1, 2)));
} // namespace OcaValueDetail

template<typename T> using OcaPrimitive = typename OcaValueDetail::Primitive<T>::Type;

template<typename T>
void MarshalValue(T const &value, unsigned char **cursor, IOcaWriter const &writer)
{
    if constexpr (OcaValueDetail::IsClass<T>) {
        value.Marshal(cursor, writer);
    } else if constexpr (std::is_enum<T>::value) {
        writer.Write(static_cast<typename OcaEnumTraits<T>::Wire>(value), cursor);
    } else {
        writer.Write(static_cast<OcaPrimitive<T>>(value), cursor);
    }
}

template<typename T> unsigned int GetSizeValue(T const &value, IOcaWriter const &writer)
{
    if constexpr (OcaValueDetail::IsClass<T>) {
        return value.GetSize(writer);
    } else if constexpr (std::is_enum<T>::value) {
        return writer.GetSize(static_cast<typename OcaEnumTraits<T>::Wire>(value));
    } else {
        return writer.GetSize(static_cast<OcaPrimitive<T>>(value));
    }
}

// A failed read leaves the value, the cursor and bytesLeft unchanged (classes: see
// IOcaMarshal::Unmarshal).
template<typename T>
bool UnmarshalValue(T &value, unsigned int &bytesLeft, unsigned char const **cursor,
                    IOcaReader const &reader)
{
    if constexpr (OcaValueDetail::IsClass<T>) {
        return value.Unmarshal(bytesLeft, cursor, reader);
    } else if constexpr (std::is_enum<T>::value) {
        using Traits = OcaEnumTraits<T>;
        unsigned int const savedLeft = bytesLeft;
        unsigned char const *const savedCursor = *cursor;
        typename Traits::Wire wire = 0;
        if (!reader.Read(bytesLeft, cursor, wire)) {
            return false;
        }
        unsigned int const offset = static_cast<unsigned int>(wire) - Traits::minValue;
        if (offset > Traits::maxValue - Traits::minValue) {
            bytesLeft = savedLeft;
            *cursor = savedCursor;
            return false;
        }
        value = static_cast<T>(wire);
        return true;
    } else {
        OcaPrimitive<T> read {};
        if (!reader.Read(bytesLeft, cursor, read)) {
            return false;
        }
        value = static_cast<T>(read);
        return true;
    }
}

template<typename T> T GetDefaultValue()
{
    if constexpr (std::is_enum<T>::value) {
        return OcaEnumTraits<T>::defaultValue;
    } else {
        return T();
    }
}

template<typename T> OcaString ValueToString(T const &value)
{
    using OcaValueDetail::FormatNumber;
    if constexpr (std::is_same<T, OcaString>::value) {
        return value;
    } else if constexpr (OcaValueDetail::IsClass<T>) {
        return value.ToString();
    } else if constexpr (std::is_enum<T>::value) {
        using Wire = typename OcaEnumTraits<T>::Wire;
        Wire const wire = static_cast<Wire>(value);
        char const *name = OcaEnumTraits<T>::Name(wire);
        return name ? OcaString(name) : FormatNumber("%u", static_cast<unsigned int>(wire));
    } else if constexpr (std::is_same<T, bool>::value) {
        return OcaString(value ? "true" : "false");
    } else if constexpr (std::is_floating_point<T>::value) {
        return FormatNumber("%f", static_cast<double>(value));
    } else if constexpr (sizeof(T) == 8) {
        return std::is_signed<T>::value
            ? FormatNumber("%lld", static_cast<long long>(value))
            : FormatNumber("%llu", static_cast<unsigned long long>(value));
    } else {
        return std::is_signed<T>::value ? FormatNumber("%d", static_cast<int>(value))
                                        : FormatNumber("%u", static_cast<unsigned int>(value));
    }
}

// Floats compare within 1e-16, doubles within 1e-32 (never equal when NaN); the rest exactly.
template<typename T> bool CompareValue(T const &a, T const &b)
{
    if constexpr (std::is_same<T, float>::value) {
        return CompareFloats(a, b, 1e-16f) != 0;
    } else if constexpr (std::is_same<T, double>::value) {
        return CompareDoubles(a, b, 1e-32) != 0;
    } else {
        return a == b;
    }
}

// Fewest bytes one value of T takes on the wire: bounds the item counts a reader accepts.
template<typename T> constexpr unsigned int OcaMinWireSize()
{
    if constexpr (OcaValueDetail::IsClass<T>) {
        return 1;
    } else if constexpr (std::is_enum<T>::value) {
        return sizeof(typename OcaEnumTraits<T>::Wire);
    } else {
        return sizeof(T);
    }
}

// True when count items of T could fit in bytesLeft.
template<typename T> bool OcaCountFits(unsigned long long count, unsigned int bytesLeft)
{
    return count <= bytesLeft / OcaMinWireSize<T>();
}

// Appends "label: value" to a text form; nested classes other than strings go in braces.
template<typename T> void OcaAppendField(OcaString &text, char const *label, T const &value)
{
    text += OcaString(label);
    if constexpr (OcaValueDetail::IsClass<T> && !std::is_same<T, OcaString>::value) {
        text += OcaString(": {");
        text += ValueToString(value);
        text += OcaString("}");
    } else {
        text += OcaString(": ");
        text += ValueToString(value);
    }
}

// Wire form of a run of items, each by MarshalValue.
template<typename Items>
void OcaMarshalItems(Items const &items, unsigned char **cursor, IOcaWriter const &writer)
{
    for (auto const &item : items) {
        MarshalValue(item, cursor, writer);
    }
}

template<typename Items> unsigned int OcaItemsSize(Items const &items, IOcaWriter const &writer)
{
    unsigned int size = 0;
    for (auto const &item : items) {
        size += GetSizeValue(item, writer);
    }
    return size;
}

// Text form of a container: "count: n".
inline OcaString OcaCountText(unsigned short count)
{
    OcaString text("count: ");
    text += ValueToString(count);
    return text;
}
