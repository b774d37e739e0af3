#pragma once

#include "strund_global.h"

#include "dataTypes/CEqFilterValues.h"

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

class CEqFilter;

// The stream blocks of the filter classes: a version, the base block of band
// number, enabled state and change flags, then the values of the class.
class STRUND_EXPORT CEqFilterStream
{
public:
    // Values carried by the blocks of the single-band, shelf and asymmetric forms.
    static const CEqFilterValues::Set m_singleBandValues =
        CEqFilterValues::Frequency | CEqFilterValues::Gain | CEqFilterValues::Quality;
    static const CEqFilterValues::Set m_shelfValues =
        CEqFilterValues::Frequency | CEqFilterValues::Gain | CEqFilterValues::Order;
    static const CEqFilterValues::Set m_asymmetricValues = m_shelfValues |
        CEqFilterValues::SecondFrequency | CEqFilterValues::SecondGain |
        CEqFilterValues::SecondOrder;

    static void writeBase(QDataStream &stream, const CEqFilter &filter);
    // False when the block is too new; nothing more of it is then read.
    static bool readBase(QDataStream &stream, CEqFilter &filter);

    static void writeBlock(QDataStream &stream, qint16 version, const CEqFilter &filter,
                           CEqFilterValues::Set values);
    // Restored change flags end up ORed with the marks of the values read.
    static bool readBlock(QDataStream &stream, CEqFilter &filter, CEqFilterValues::Set values);

    // The block of the filter's type (parametric and notch with their class
    // version ahead); false, doing nothing, for a type without a stream form.
    static bool writeForm(QDataStream &stream, const CEqFilter &filter);
    static bool readForm(QDataStream &stream, CEqFilter &filter);

    // writeForm and readForm for the stream operators of the filter classes.
    static QDataStream &put(QDataStream &stream, const CEqFilter &filter);
    static QDataStream &get(QDataStream &stream, CEqFilter &filter);

    // A curve's filter entry: the i32 type code, then the block of the type.
    // False, writing nothing, for a filter without a stream form.
    static bool writeTyped(QDataStream &stream, const CEqFilter &filter);
    static bool canWrite(const CEqFilter &filter);
    // A new filter of the type read from its block; null for an unknown type.
    static CEqFilter *readTyped(QDataStream &stream, int type);
};

} // namespace quorvel::CoreLib::DataTypes
