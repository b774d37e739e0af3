#include "DetailsViews/CPageInfo.h"

namespace P7742::GUI {

CPageInfo::CPageInfo(PageType type)
    : m_pageType(type)
{
}

bool CPageInfo::operator==(const CPageInfo &other) const
{
    return m_pageId == other.m_pageId && m_pageFlags == other.m_pageFlags && m_title == other.m_title &&
        m_pageType == other.m_pageType && m_targetKey == other.m_targetKey;
}

void CPageInfo::setTargetKey(const CKey &key)
{
    // A copy of the key's own kind, whatever kind the page held before.
    m_targetKey.clear(true);
    m_targetKey = key;
}

} // namespace P7742::GUI
