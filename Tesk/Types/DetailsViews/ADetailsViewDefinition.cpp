#include "DetailsViews/ADetailsViewDefinition.h"

#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "DetailsViews/CDeviceDetailsViewDefinition.h"

namespace P7742::GUI {

ADetailsViewDefinition::ADetailsViewDefinition()
{
    ADetailsViewDefinition::clear();
}

ADetailsViewDefinition::ADetailsViewDefinition(const ADetailsViewDefinition &other)
    : QObject()
    , m_key(other.m_key)
    , m_deviceType(other.m_deviceType)
    , m_flags(other.m_flags)
    , m_pageInfos(other.m_pageInfos)
    , m_startPageIndex(other.m_startPageIndex)
{
}

ADetailsViewDefinition &ADetailsViewDefinition::operator=(const ADetailsViewDefinition &other)
{
    if (this != &other) {
        resetKey(CKey());
        m_key = other.m_key;
        m_deviceType = other.m_deviceType;
        m_flags = other.m_flags;
        m_pageInfos = other.m_pageInfos;
        m_startPageIndex = other.m_startPageIndex;
    }
    return *this;
}

ADetailsViewDefinition::~ADetailsViewDefinition() = default;

bool ADetailsViewDefinition::operator==(const ADetailsViewDefinition &other) const
{
    return type() == other.type() && m_key == other.m_key && m_deviceType == other.m_deviceType &&
        m_flags == other.m_flags && m_pageInfos == other.m_pageInfos && m_startPageIndex == other.m_startPageIndex &&
        ownMembersEqual(other);
}

void ADetailsViewDefinition::clear()
{
    m_key.clear(false);
    m_deviceType = DeviceType::Unknown;
    m_flags = {};
    m_pageInfos.clear();
    m_startPageIndex = -1;
}

int ADetailsViewDefinition::speakerWayCount() const
{
    return 1;
}

ADetailsViewDefinition::CKey ADetailsViewDefinition::targetKey() const
{
    return m_key;
}

ADetailsViewDefinition::Type ADetailsViewDefinition::type() const
{
    return T_None;
}

const CPageInfo *ADetailsViewDefinition::pageInfo(int pageId) const
{
    for (const CPageInfo &page : m_pageInfos) {
        if (page.pageId() == pageId)
            return &page;
    }
    return nullptr;
}

void ADetailsViewDefinition::resetKey(const CKey &emptyKey)
{
    m_key.clear(true);
    m_key = emptyKey;
}

void ADetailsViewDefinition::assignOwnMembers(const ADetailsViewDefinition &) {}

bool ADetailsViewDefinition::ownMembersEqual(const ADetailsViewDefinition &) const
{
    return true;
}

std::unique_ptr<ADetailsViewDefinition> ADetailsViewDefinition::createObject(Type type)
{
    switch (type) {
    case T_Device:
        return std::make_unique<CDeviceDetailsViewDefinition>();
    case T_Channel:
        return std::make_unique<CChannelDetailsViewDefinition>();
    case T_None:
        break;
    }
    return nullptr;
}

std::unique_ptr<ADetailsViewDefinition> ADetailsViewDefinition::createObject(const ADetailsViewDefinition *source)
{
    if (source == nullptr)
        return nullptr;
    std::unique_ptr<ADetailsViewDefinition> clone = createObject(source->type());
    if (clone) {
        *clone = *source;
        clone->assignOwnMembers(*source);
    }
    return clone;
}

} // namespace P7742::GUI
