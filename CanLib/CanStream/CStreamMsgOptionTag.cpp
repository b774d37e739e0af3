// CStreamMsgOptionTag: constructors and clone factory.
#include "CStreamMsgOptionTag.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOptionTag::CStreamMsgOptionTag(QObject *parent)
    : CStreamMsgOption(Tag, parent)
{ }

CStreamMsgOptionTag::CStreamMsgOptionTag(bool tag, QObject *parent)
    : CStreamMsgOption(Tag, parent)
    , m_tag(tag)
{ }

CStreamMsgOptionTag::CStreamMsgOptionTag(const CStreamMsgOptionTag &other) = default;

AStreamInfo *CStreamMsgOptionTag::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionTag>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
