// Base of stream data and stream options.
#include "AStreamInfo.h"

namespace quorvel::RemLib::CanLib::CanStream {

AStreamInfo::AStreamInfo(QObject *parent)
    : QObject(parent)
{ }

AStreamInfo::AStreamInfo(StreamDataType type, QObject *parent)
    : QObject(parent)
    , m_dataType(type)
{ }

AStreamInfo::AStreamInfo(const AStreamInfo &other)
    : QObject(nullptr)
    , m_dataType(other.m_dataType)
    , m_direction(other.m_direction)
{ }

AStreamInfo &AStreamInfo::operator=(const AStreamInfo &other)
{
    m_dataType = other.m_dataType;
    m_direction = other.m_direction;
    return *this;
}

void AStreamInfo::clear() { }

} // namespace quorvel::RemLib::CanLib::CanStream
