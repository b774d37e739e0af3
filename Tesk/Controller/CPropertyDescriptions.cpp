// The descriptions of a device type's properties, held per driver cache generation.
#include "Controller/CPropertyDescriptions.h"

#include "DataModel/deviceProperty.h"

namespace P7742::Controller {

using DataModel::CDevicePropertyRecord;

namespace {

// What a description holds: everything but the key and the monitoring counts.
constexpr unsigned long long kDescribed = ~(DataModel::VM_UniqueId | CDevicePropertyRecord::M_ReferenceCount);

} // namespace

uint qHash(const CPropertyDescriptions::Key &key, uint seed)
{
    return ::qHash(key.name, seed) ^ (key.guid * 31u) ^ (uint(key.speaker) << 7) ^ (uint(key.channel) << 23);
}

void CPropertyDescriptions::follow(const void *cache, quint64 generation)
{
    if (cache == m_cache && generation == m_generation)
        return;
    m_described.clear();
    m_defaults.clear();
    m_cache = cache;
    m_generation = generation;
}

const CDevicePropertyRecord *CPropertyDescriptions::find(quint32 guid, quint16 speaker, const QString &name) const
{
    const auto found = m_described.constFind(Key { guid, speaker, 0, name });
    return found == m_described.constEnd() ? nullptr : found.value().get();
}

void CPropertyDescriptions::store(quint32 guid, quint16 speaker, const QString &name,
                                  const CDevicePropertyRecord &described)
{
    auto held = std::make_shared<CDevicePropertyRecord>(described.validMembers() & kDescribed);
    held->copyMembersFrom(described, kDescribed);
    m_described.insert(Key { guid, speaker, 0, name }, std::move(held));
}

const QVariant *CPropertyDescriptions::findDefault(quint32 guid, quint16 speaker, int channel,
                                                  const QString &name) const
{
    const auto found = m_defaults.constFind(Key { guid, speaker, channel, name });
    return found == m_defaults.constEnd() ? nullptr : &found.value();
}

void CPropertyDescriptions::storeDefault(quint32 guid, quint16 speaker, int channel, const QString &name,
                                         const QVariant &value)
{
    m_defaults.insert(Key { guid, speaker, channel, name }, value);
}

void CPropertyDescriptions::describe(CDevicePropertyRecord &record, const CDevicePropertyRecord &described)
{
    const unsigned long long members = described.validMembers() & kDescribed;
    record.copyMembersFrom(described, members);
    record.addValidMembers(members);
}

} // namespace P7742::Controller
