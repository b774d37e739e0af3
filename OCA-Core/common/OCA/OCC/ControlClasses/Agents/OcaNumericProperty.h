#pragma once

// The numeric properties an observer or a ramper reaches through local commands: the wire
// type chosen by the base data type, saturating conversions from double, and the getter and
// setter calls through the command handler.

#include "OcaBaseDataType.h"
#include "OcaCommandHandler.h"
#include "OcaProperty.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>

// Calls visit with a default value of the wire type of the base data type (bool, the eight
// integers, float or double); false, without a call, for any other type.
template<typename Visit> bool OcaVisitNumericType(OcaBaseDataType type, Visit &&visit)
{
    switch (type) {
    case OCABASEDATATYPE_BOOLEAN:
        visit(false);
        return true;
    case OCABASEDATATYPE_INT8:
        visit(std::int8_t());
        return true;
    case OCABASEDATATYPE_INT16:
        visit(std::int16_t());
        return true;
    case OCABASEDATATYPE_INT32:
        visit(std::int32_t());
        return true;
    case OCABASEDATATYPE_INT64:
        visit(std::int64_t());
        return true;
    case OCABASEDATATYPE_UINT8:
        visit(std::uint8_t());
        return true;
    case OCABASEDATATYPE_UINT16:
        visit(std::uint16_t());
        return true;
    case OCABASEDATATYPE_UINT32:
        visit(std::uint32_t());
        return true;
    case OCABASEDATATYPE_UINT64:
        visit(std::uint64_t());
        return true;
    case OCABASEDATATYPE_FLOAT32:
        visit(0.0f);
        return true;
    case OCABASEDATATYPE_FLOAT64:
        visit(0.0);
        return true;
    default:
        return false;
    }
}

inline bool OcaIsNumericType(OcaBaseDataType type)
{
    return type >= OCABASEDATATYPE_BOOLEAN && type <= OCABASEDATATYPE_FLOAT64;
}

// v in the range of the integer type T, truncated toward zero; the nearest limit outside it,
// 0 for NaN. Never a conversion the language leaves undefined.
template<typename T> T OcaSaturate(double v)
{
    static_assert(std::is_integral<T>::value, "integer types only");
    if (std::isnan(v)) {
        return 0;
    }
    // Both limits as doubles: the minimum is exact, the maximum rounds up to a power of two
    // for the wide types, so a value at or above it is out of range.
    constexpr double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    constexpr double highest = static_cast<double>(std::numeric_limits<T>::max());
    if (v <= lowest) {
        return std::numeric_limits<T>::lowest();
    }
    if (v >= highest) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(v);
}

// a + b and a - b held in the range of T.
template<typename T> T OcaSaturatedAdd(T a, T b)
{
    T result;
    if (!__builtin_add_overflow(a, b, &result)) {
        return result;
    }
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
}
template<typename T> T OcaSaturatedSubtract(T a, T b)
{
    T result;
    if (!__builtin_sub_overflow(a, b, &result)) {
        return result;
    }
    return b > 0 ? std::numeric_limits<T>::lowest() : std::numeric_limits<T>::max();
}

// Reads the property through its getter as a local command of session 1, leniently (further
// outputs such as limits are ignored). The caller may hold its own object mutex: the command
// handler's and the target's come after it.
template<typename T> OcaStatus OcaReadLocalProperty(OcaProperty const &property, T &value)
{
    std::tuple<T &> outputs(value);
    return OcaCommandHandler::GetInstance()->ExecuteLocalCommandWithResponse(
        property.GetONo(), property.GetDescriptor().GetGetterMethodID(), std::tuple<>(), outputs,
        true);
}

// Writes the property through its setter as a local command of session 1.
template<typename T> OcaStatus OcaWriteLocalProperty(OcaProperty const &property, T value)
{
    std::tuple<> outputs;
    return OcaCommandHandler::GetInstance()->ExecuteLocalCommandWithResponse(
        property.GetONo(), property.GetDescriptor().GetSetterMethodID(), std::tuple<T>(value),
        outputs, true);
}
