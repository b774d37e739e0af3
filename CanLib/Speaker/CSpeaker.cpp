// One loudspeaker entry.
#include "CSpeaker.h"

namespace quorvel::RemLib::CanLib::Speaker {

CSpeaker::CSpeaker(QObject *parent)
    : QObject(parent)
{ }

CSpeaker::CSpeaker(const CSpeakerAddress &address, quint16 speakerId, const QString &name,
                   QObject *parent)
    : QObject(parent)
    , m_speakerId(speakerId)
    , m_name(name)
    , m_address(address)
{ }

CSpeaker::CSpeaker(quint64 key, quint16 speakerId, const QString &name, QObject *parent)
    : CSpeaker(CSpeakerAddress(key), speakerId, name, parent)
{ }

CSpeaker::CSpeaker(const CSpeaker &other)
    : QObject(other.parent())
    , CoreLib::CDumpObject()
    , m_speakerId(other.m_speakerId)
    , m_name(other.m_name)
    , m_address(other.m_address)
{ }

void CSpeaker::dump() const { }

} // namespace quorvel::RemLib::CanLib::Speaker
