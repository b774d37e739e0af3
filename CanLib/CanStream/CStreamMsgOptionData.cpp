// CStreamMsgOptionData: constructors and clone factory.
#include "CStreamMsgOptionData.h"

namespace quorvel::RemLib::CanLib::CanStream {

CStreamMsgOptionData::CStreamMsgOptionData(QObject *parent)
    : CStreamMsgOption(Data, parent)
{ }

CStreamMsgOptionData::CStreamMsgOptionData(const char *data, quint32 length, QObject *parent)
    : CStreamMsgOption(Data, parent)
    , m_data(data)
    , m_length(length)
{ }

CStreamMsgOptionData::CStreamMsgOptionData(const CStreamMsgOptionData &other) = default;

AStreamInfo *CStreamMsgOptionData::construct(const AStreamInfo *other) const
{
    return cloneOf<CStreamMsgOptionData>(other);
}

} // namespace quorvel::RemLib::CanLib::CanStream
