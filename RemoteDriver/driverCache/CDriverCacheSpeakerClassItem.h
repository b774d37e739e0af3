#pragma once

#include "drovna_global.h"

#include "dataTypes/CSpeakerClass.h"

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// One SpeakerClasses row.
class DROVNA_EXPORT CDriverCacheSpeakerClassItem
{
public:
    CDriverCacheSpeakerClassItem() = default;
    CDriverCacheSpeakerClassItem(quint8 classNumber, const QString &name, const QString &type,
                                 quint8 ways, const QString &wayNames)
        : m_classNumber(classNumber)
        , m_name(name)
        , m_type(type)
        , m_ways(ways)
        , m_wayNames(wayNames)
    { }

    // Class number, way count and way names; name and type stay behind.
    void toSpeakerClass(CoreLib::DataTypes::CSpeakerClass &speakerClass) const
    {
        speakerClass.m_classNumber = m_classNumber;
        speakerClass.m_ways = m_ways;
        speakerClass.m_wayNames = m_wayNames;
    }

    quint8 m_classNumber = 255;
    QString m_name;
    QString m_type;
    quint8 m_ways = 0;
    QString m_wayNames;
};

} // namespace quorvel::RemLib::RemoteDriver
