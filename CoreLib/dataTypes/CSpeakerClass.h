#pragma once

#include "strund_global.h"

#include <QString>

namespace quorvel::CoreLib::DataTypes {

// Speaker class of an amplifier way as the driver database describes it.
class STRUND_EXPORT CSpeakerClass
{
public:
    CSpeakerClass();
    CSpeakerClass(const CSpeakerClass &other);
    CSpeakerClass &operator=(const CSpeakerClass &other);
    ~CSpeakerClass();

    bool operator==(const CSpeakerClass &other) const;
    bool operator!=(const CSpeakerClass &other) const { return !(*this == other); }

    quint8 m_classNumber = 255; // 255: no class
    quint8 m_ways = 0; // ways of the class (bit 0: first way, bit 1: second way)
    QString m_wayNames; // way names separated by ","
};

} // namespace quorvel::CoreLib::DataTypes
