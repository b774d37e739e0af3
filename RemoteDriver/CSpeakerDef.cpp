#include "CSpeakerDef.h"

namespace quorvel::RemLib::RemoteDriver {

bool CSpeakerDef::lessThan(const CSpeakerDef &a, const CSpeakerDef &b)
{
    if (a.m_speakerClass.m_ways != b.m_speakerClass.m_ways)
        return a.m_speakerClass.m_ways < b.m_speakerClass.m_ways;
    return a.m_speakerClass.m_classNumber < b.m_speakerClass.m_classNumber;
}

} // namespace quorvel::RemLib::RemoteDriver
