#pragma once

#include "strund_global.h"

#include <array>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

class CEqFilter;

// Access to a filter's values by name, so that copying, comparing and streaming
// work from one table for every filter class.
class STRUND_EXPORT CEqFilterValues
{
public:
    // In the order in which the stream blocks carry them.
    enum Value : quint32 {
        Frequency = 0x01,
        Gain = 0x02,
        Quality = 0x04,
        Order = 0x08,
        SecondFrequency = 0x10,
        SecondGain = 0x20,
        SecondQuality = 0x40,
        SecondOrder = 0x80
    };
    // A set of values, ORed from Value.
    using Set = quint32;
    static const Set m_all = 0xFF;

    static double value(const CEqFilter &filter, Value value);
    // Orders are truncated toward zero and taken as 8 bits.
    static void setValue(CEqFilter &filter, Value value, double number, bool markChanged);
    static quint8 toOrder(double number);

    static bool equal(const CEqFilter &left, const CEqFilter &right, Set values);
    // Sets the values of the target from the source, marking each.
    static void copy(CEqFilter &target, const CEqFilter &source, Set values);
    // Numbers of a set of values, in the order of Value.
    using Numbers = std::array<double, 8>;

    // Orders as i8, all else as f64, in the order of Value.
    static void write(QDataStream &stream, const CEqFilter &filter, Set values);
    // False when the stream ran short.
    static bool read(QDataStream &stream, Set values, Numbers &numbers);
    // Applies numbers read by read(), marking each value.
    static void apply(CEqFilter &filter, Set values, const Numbers &numbers);
};

} // namespace quorvel::CoreLib::DataTypes
