#pragma once

// Describes an enumeration for the value templates: its wire kind, the values a reader
// accepts, its default and its names. Specialised with OCA_ENUM_TRAITS next to each enumeration.
template<typename E> struct OcaEnumTraits;

// Names are listed by value from 0; nullptr marks a value without a name.
#define OCA_ENUM_TRAITS(Enum, WireType, MinValue, MaxValue, DefaultValue, ...)                     \
    template<> struct OcaEnumTraits<Enum>                                                          \
    {                                                                                              \
        using Wire = WireType;                                                                     \
        static constexpr unsigned int minValue = MinValue;                                         \
        static constexpr unsigned int maxValue = MaxValue;                                         \
        static constexpr Enum defaultValue = static_cast<Enum>(DefaultValue);                      \
        static char const *Name(unsigned int value)                                                \
        {                                                                                          \
            static char const *const names[] = { __VA_ARGS__ };                                    \
            return value < sizeof(names) / sizeof(names[0]) ? names[value] : nullptr;              \
        }                                                                                          \
    }
