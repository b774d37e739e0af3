#include "CMonitorPropertyData.h"

namespace quorvel::RemLib::OcaLib {

CMonitorPropertyData::CMonitorPropertyData()
{
    registerMetaType();
}

bool CMonitorPropertyData::operator==(const CMonitorPropertyData &other) const
{
    return m_channelNumber == other.m_channelNumber && m_monitoring == other.m_monitoring &&
        m_flags == other.m_flags && m_propertyName == other.m_propertyName &&
        m_recordNumber == other.m_recordNumber;
}

void CMonitorPropertyData::registerMetaType()
{
    static const int id = qRegisterMetaType<CMonitorPropertyData>("CMonitorPropertyData");
    Q_UNUSED(id)
}

} // namespace quorvel::RemLib::OcaLib
