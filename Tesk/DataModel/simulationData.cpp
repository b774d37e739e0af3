// CSimulationData: the loudspeakers, their links and stacks.
#include "DataModel/simulationData.h"

#include <QSet>

#include <algorithm>

namespace P7742::DataModel {

namespace {
const char kSimulationDataUnit[] = "DataModel/simulationData";
constexpr unsigned long long kSimulationDataStored = 0x7048080;
constexpr unsigned long long kStackOrder = 0x2000000;
constexpr unsigned long long kLinkedFrom = 0x8000000;
using quorvel::CoreLib::DataTypes::KeyType;
using LoudspeakerKey = CLoudspeakerRecord::LoudspeakerKey;
} // namespace

CSimulationData::CSimulationData(QObject *parent)
    : AModuleData(parent)
{ }

CSimulationData::~CSimulationData() = default;

quint64 CSimulationData::addLoudspeaker(const CLoudspeakerRecord &record)
{
    const quint64 id = idForRecord(record, "Cabinets", m_loudspeakers.largestId(), false);
    auto speaker = m_loudspeakers.contains(id)
                       ? nullptr
                       : makeWrittenEntry<CLoudspeaker>(id, record, kSimulationDataStored | VM_UniqueId, getDbConnectionName());
    if (!speaker) {
        logRefusedAdd("loudspeaker", kSimulationDataUnit, __LINE__);
        return 0;
    }
    m_loudspeakers.insert(id, std::move(speaker));
    return id;
}

quint64 CSimulationData::linkHead(quint64 id) const
{
    QSet<quint64> seen;
    while (const CLoudspeaker *speaker = m_loudspeakers.find(id)) {
        if (seen.contains(id))
            return 0;
        seen.insert(id);
        const quint64 next = speaker->values().linkedToLoudspeaker().loudspeakerId();
        if (next == 0)
            return id;
        id = next;
    }
    return 0;
}

int CSimulationData::linkedCount(quint64 id) const
{
    const quint64 head = linkHead(id);
    if (head == 0)
        return 1;
    int count = 0;
    m_loudspeakers.forEach([&](quint64 other, const CLoudspeaker *) { count += linkHead(other) == head ? 1 : 0; });
    return std::max(count, 1);
}

bool CSimulationData::loudspeakerRecord(ARecord *record) const
{
    const quint64 id = record ? record->uniqueId().toULongLong() : 0;
    const CLoudspeaker *speaker = m_loudspeakers.find(id);
    if (!speaker || !speaker->fillRecord(record))
        return false;
    auto *r = qobject_cast<CLoudspeakerRecord *>(record);
    if (!r)
        return true;
    if (r->checkValidMembers(VM_Count))
        r->setLinkedCount(linkedCount(id));
    if (r->checkValidMembers(kLinkedFrom)) {
        QList<LoudspeakerKey> from;
        m_loudspeakers.forEach([&](quint64 other, const CLoudspeaker *s) {
            if (s->values().linkedToLoudspeaker().loudspeakerId() == id)
                from.append(LoudspeakerKey(other));
        });
        r->setLinkedFromLoudspeakers(from);
    }
    if (r->checkValidMembers(kStackOrder)) {
        const CLoudspeakerRecord &own = speaker->values();
        QList<QPair<int, quint64>> stack;
        m_loudspeakers.forEach([&](quint64 other, const CLoudspeaker *s) {
            const CLoudspeakerRecord &v = s->values();
            if (v.sourceGroupKey().sourceGroupId() == own.sourceGroupKey().sourceGroupId()
                && v.positionIndex() == own.positionIndex())
                stack.append({v.positionStackOrderIndex(), other});
        });
        std::sort(stack.begin(), stack.end());
        const int at = stack.indexOf({own.positionStackOrderIndex(), id});
        const LoudspeakerKey previous = at > 0 ? LoudspeakerKey(stack.at(at - 1).second) : LoudspeakerKey();
        const LoudspeakerKey next = at + 1 < stack.size() ? LoudspeakerKey(stack.at(at + 1).second) : LoudspeakerKey();
        r->setStack(stack.size(), previous, next);
    }
    return true;
}

unsigned long long CSimulationData::setLoudspeakerRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    return applyAndWrite(m_loudspeakers.find(id.toULongLong()), record, changed, kSimulationDataStored, getDbConnectionName());
}

bool CSimulationData::removeLoudspeaker(quint64 id)
{
    if (id == 0)
        return refuseRemovalOfIdZero();
    return m_loudspeakers.removeWithRow(id, getDbConnectionName());
}

bool CSimulationData::listLoudspeakers(QList<quint64> &ids) const
{
    ids.append(m_loudspeakers.ids());
    return true;
}

bool CSimulationData::listLoudspeakers(const quorvel::CoreLib::DataTypes::CKey &key, QList<quint64> &ids) const
{
    m_loudspeakers.forEach([&](quint64 id, const CLoudspeaker *speaker) {
        const CLoudspeakerRecord &v = speaker->values();
        const auto channel = v.deviceChannelKey();
        const bool match = (key.type() == KeyType::Device && channel.deviceId() == key.deviceId())
                           || (key.type() == KeyType::DeviceChannel && channel.deviceId() == key.deviceId()
                               && channel.channelNumber() == key.channelNumber())
                           || (key.type() == KeyType::SourceGroup
                               && v.sourceGroupKey().sourceGroupId() == key.sourceGroupId());
        if (match)
            ids.append(id);
    });
    return true;
}

} // namespace P7742::DataModel
