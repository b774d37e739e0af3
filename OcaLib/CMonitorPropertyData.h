#pragma once

#include "COcaPropertyFlags.h"

#include <QString>

namespace quorvel::RemLib::OcaLib {

// A request to monitor (or stop monitoring) one property, named as the driver database names it.
class TOLVAR_EXPORT CMonitorPropertyData
{
public:
    CMonitorPropertyData();

    int channelNumber() const { return m_channelNumber; }
    void setChannelNumber(int channel) { m_channelNumber = channel; }
    bool isMonitoring() const { return m_monitoring; }
    void setMonitoring(bool monitoring) { m_monitoring = monitoring; }
    QString propertyName() const { return m_propertyName; }
    void setPropertyName(const QString &name) { m_propertyName = name; }
    int recordNumber() const { return m_recordNumber; }
    void setRecordNumber(int record) { m_recordNumber = record; }
    OcaPropertyFlags propertyFlags() const { return m_flags; }
    void setPropertyFlags(OcaPropertyFlags flags) { m_flags = flags; }
    // True when every bit of the flag is set (so an empty flag is always set).
    bool propertyFlag(OcaPropertyFlags flag) const { return (m_flags & flag) == flag; }
    void setPropertyFlag(OcaPropertyFlags flag) { m_flags |= flag; }
    void removePropertyFlag(OcaPropertyFlags flag) { m_flags &= ~flag; }

    bool operator==(const CMonitorPropertyData &other) const;
    bool operator!=(const CMonitorPropertyData &other) const { return !(*this == other); }

    static void registerMetaType();

private:
    int m_channelNumber = 0;
    bool m_monitoring = true;
    OcaPropertyFlags m_flags;
    QString m_propertyName;
    int m_recordNumber = 0;
};

} // namespace quorvel::RemLib::OcaLib

Q_DECLARE_METATYPE(quorvel::RemLib::OcaLib::CMonitorPropertyData)
