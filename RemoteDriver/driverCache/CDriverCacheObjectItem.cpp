#include "CDriverCacheObjectItem.h"

#include <algorithm>
#include <iterator>

namespace quorvel::RemLib::RemoteDriver {

bool CDriverCacheObjectItem::operator==(const CDriverCacheObjectItem &other) const
{
    const CObjectDef &a = m_objectDef;
    const CObjectDef &b = other.m_objectDef;
    return a.m_objectNumber == b.m_objectNumber && a.m_minValue == b.m_minValue &&
        a.m_maxValue == b.m_maxValue && a.m_step == b.m_step && a.m_name == b.m_name &&
        a.m_displayName == b.m_displayName && a.m_maxChannel == b.m_maxChannel &&
        a.m_maxRecord == b.m_maxRecord && a.m_format == b.m_format && a.m_flags == b.m_flags &&
        a.m_extraText == b.m_extraText && a.m_access == b.m_access &&
        a.m_defaultValue == b.m_defaultValue && a.m_length == b.m_length &&
        a.m_textOffset == b.m_textOffset && a.m_extraText2 == b.m_extraText2 &&
        a.m_canSetParameter == b.m_canSetParameter &&
        a.m_canPollParameter == b.m_canPollParameter &&
        std::equal(std::begin(a.m_ocaClassId), std::end(a.m_ocaClassId),
                   std::begin(b.m_ocaClassId)) &&
        a.m_objectClass == b.m_objectClass && a.m_unit == b.m_unit &&
        a.m_filterName == b.m_filterName && a.m_nameHash == b.m_nameHash;
}

} // namespace quorvel::RemLib::RemoteDriver
