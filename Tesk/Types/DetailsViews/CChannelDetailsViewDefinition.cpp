#include "DetailsViews/CChannelDetailsViewDefinition.h"

namespace P7742::GUI {

CChannelDetailsViewDefinition::CChannelDetailsViewDefinition()
{
    CChannelDetailsViewDefinition::clear();
}

CChannelDetailsViewDefinition::CChannelDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key)
    : CChannelDetailsViewDefinition()
{
    m_key = key;
}

CChannelDetailsViewDefinition::CChannelDetailsViewDefinition(const CChannelDetailsViewDefinition &other)
    : ADetailsViewDefinition(other)
{
    assignOwnMembers(other);
}

CChannelDetailsViewDefinition &CChannelDetailsViewDefinition::operator=(const CChannelDetailsViewDefinition &other)
{
    ADetailsViewDefinition::operator=(other);
    assignOwnMembers(other);
    return *this;
}

void CChannelDetailsViewDefinition::clear()
{
    ADetailsViewDefinition::clear();
    resetKey(quorvel::CoreLib::DataTypes::CDeviceChannelKey());
    m_channelName.clear();
    m_inputRouting = 0;
    m_speakerId = 0;
    m_speakerWayCount = 1;
    m_isTVSetup = false;
}

void CChannelDetailsViewDefinition::assignOwnMembers(const ADetailsViewDefinition &other)
{
    const auto &channel = static_cast<const CChannelDetailsViewDefinition &>(other);
    m_channelName = channel.m_channelName;
    m_inputRouting = channel.m_inputRouting;
    m_speakerId = channel.m_speakerId;
    m_speakerWayCount = channel.m_speakerWayCount;
    m_isTVSetup = channel.m_isTVSetup;
}

bool CChannelDetailsViewDefinition::ownMembersEqual(const ADetailsViewDefinition &other) const
{
    const auto &channel = static_cast<const CChannelDetailsViewDefinition &>(other);
    return m_channelName == channel.m_channelName && m_inputRouting == channel.m_inputRouting &&
        m_speakerId == channel.m_speakerId && m_speakerWayCount == channel.m_speakerWayCount &&
        m_isTVSetup == channel.m_isTVSetup;
}

} // namespace P7742::GUI
