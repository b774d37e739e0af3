#include "CSpeakerSetupInfo.h"

namespace quorvel::RemLib::RemoteDriver {

using CoreLib::DataTypes::CSpeakerClass;

CSpeakerSetupInfo::CSpeakerSetupInfo(QObject *parent)
    : QObject(parent)
{ }

CSpeakerSetupInfo::CSpeakerSetupInfo(quint16 speakerId, const QString &setupName,
                                     QString displayNameShort, const CSpeakerClass &speakerClass,
                                     QObject *parent)
    : QObject(parent)
    , m_displayNameShort(std::move(displayNameShort))
    , m_setupNames { setupName }
    , m_speakerClasses { speakerClass }
    , m_speakerId(speakerId)
{ }

CSpeakerSetupInfo::CSpeakerSetupInfo(const CSpeakerSetupInfo &other)
    : QObject(nullptr)
{
    *this = other;
}

CSpeakerSetupInfo &CSpeakerSetupInfo::operator=(const CSpeakerSetupInfo &other)
{
    if (this == &other)
        return *this;
    m_access = other.m_access;
    m_displayNameShort = other.m_displayNameShort;
    m_flags = other.m_flags;
    m_stavikMaxCount = other.m_stavikMaxCount;
    m_wayCount = other.m_wayCount;
    m_setupNames = other.m_setupNames;
    m_sortOrder = other.m_sortOrder;
    m_speakerClasses = other.m_speakerClasses;
    m_speakerId = other.m_speakerId;
    return *this;
}

bool CSpeakerSetupInfo::operator==(const CSpeakerSetupInfo &other) const
{
    if (m_speakerClasses.size() != other.m_speakerClasses.size() ||
        m_setupNames.size() != other.m_setupNames.size() || m_wayCount != other.m_wayCount)
        return false;
    for (int way = 0; way < m_wayCount; ++way) {
        if (way < m_speakerClasses.size() &&
            m_speakerClasses.at(way) != other.m_speakerClasses.at(way))
            return false;
        if (way < m_setupNames.size() && m_setupNames.at(way) != other.m_setupNames.at(way))
            return false;
    }
    return m_speakerId == other.m_speakerId && m_displayNameShort == other.m_displayNameShort &&
        m_sortOrder == other.m_sortOrder && m_stavikMaxCount == other.m_stavikMaxCount &&
        m_access == other.m_access && m_flags == other.m_flags;
}

void CSpeakerSetupInfo::clear()
{
    m_access = 0;
    m_displayNameShort.clear();
    m_flags = 0;
    m_stavikMaxCount = 0;
    m_wayCount = 1;
    m_setupNames.clear();
    m_sortOrder = 0;
    m_speakerClasses.clear();
    m_speakerId = 0;
}

QString CSpeakerSetupInfo::setupName(int way) const
{
    return isWay(way, m_setupNames.size()) ? m_setupNames.at(way) : QString();
}

template<typename T> void CSpeakerSetupInfo::setWayValue(QVector<T> &list, const T &value, int way)
{
    if (way < 0 || way >= m_wayCount)
        return;
    if (way < list.size())
        list[way] = value;
    else
        list.append(value);
}

void CSpeakerSetupInfo::setSetupName(const QString &name, int way)
{
    setWayValue(m_setupNames, name, way);
}

bool CSpeakerSetupInfo::speakerClass(CSpeakerClass &speakerClass, int way) const
{
    if (!isWay(way, m_speakerClasses.size()))
        return false;
    speakerClass = m_speakerClasses.at(way);
    return true;
}

void CSpeakerSetupInfo::setSpeakerClass(CSpeakerClass speakerClass, int way)
{
    setWayValue(m_speakerClasses, speakerClass, way);
}

QString CSpeakerSetupInfo::wayNameShort(int way) const
{
    return isWay(way, m_speakerClasses.size()) ? m_speakerClasses.at(way).m_wayNames : QString();
}

} // namespace quorvel::RemLib::RemoteDriver
