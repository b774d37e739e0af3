#include "DetailsViews/CDeviceDetailsViewDefinition.h"

namespace P7742::GUI {

CDeviceDetailsViewDefinition::CDeviceDetailsViewDefinition()
{
    CDeviceDetailsViewDefinition::clear();
}

CDeviceDetailsViewDefinition::CDeviceDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CDeviceKey &key)
    : CDeviceDetailsViewDefinition()
{
    m_key = key;
}

CDeviceDetailsViewDefinition::CDeviceDetailsViewDefinition(const CDeviceDetailsViewDefinition &other)
    : ADetailsViewDefinition(other)
    , m_outputMode(other.m_outputMode)
    , m_channelCount(other.m_channelCount)
{
}

CDeviceDetailsViewDefinition &CDeviceDetailsViewDefinition::operator=(const CDeviceDetailsViewDefinition &other)
{
    ADetailsViewDefinition::operator=(other);
    assignOwnMembers(other);
    return *this;
}

void CDeviceDetailsViewDefinition::clear()
{
    ADetailsViewDefinition::clear();
    resetKey(quorvel::CoreLib::DataTypes::CDeviceKey());
    m_outputMode = quorvel::RemLib::RemoteDriver::OutputModeNone;
    m_channelCount = 0;
}

void CDeviceDetailsViewDefinition::assignOwnMembers(const ADetailsViewDefinition &other)
{
    const auto &device = static_cast<const CDeviceDetailsViewDefinition &>(other);
    m_outputMode = device.m_outputMode;
    m_channelCount = device.m_channelCount;
}

bool CDeviceDetailsViewDefinition::ownMembersEqual(const ADetailsViewDefinition &other) const
{
    const auto &device = static_cast<const CDeviceDetailsViewDefinition &>(other);
    return m_outputMode == device.m_outputMode && m_channelCount == device.m_channelCount;
}

} // namespace P7742::GUI
