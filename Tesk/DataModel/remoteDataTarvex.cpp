// CRemoteData: Tarvex slots and Tarvex data.
#include "DataModel/remoteData.h"

namespace P7742::DataModel {

namespace {
const char kRemoteDataTarvexUnit[] = "DataModel/remoteData";
constexpr unsigned long long kRemoteSlotStored = 0x3009052;
constexpr unsigned long long kRemoteTarvexDataStored = 0x1008020;
constexpr unsigned long long kSlotNumber = 0x2000000;

// Adds a new entry of a slot or data record under id; 0 when refused or not written.
template<typename Entry>
quint64 addEntry(EntryIndex<Entry> &index, quint64 id, const ARecord &record, unsigned long long stored,
                 const QString &connection)
{
    if (id == 0 || index.contains(id))
        return 0;
    auto entry = makeWrittenEntry<Entry>(id, record, stored | VM_UniqueId, connection);
    if (!entry)
        return 0;
    index.insert(id, std::move(entry));
    return id;
}
} // namespace

quint64 CRemoteData::addTarvexSlot(const CTarvexSlotRecord &record)
{
    const quint64 id = addEntry(m_slots, idForRecord(record, "TarvexSlots", m_slots.largestId(), true), record,
                                kRemoteSlotStored, getDbConnectionName());
    if (id == 0)
        logRefusedAdd("Tarvex slot", kRemoteDataTarvexUnit, __LINE__);
    return id;
}

quint64 CRemoteData::addTarvexData(const CTarvexDataRecord &record)
{
    const quint64 id = addEntry(m_data, idForRecord(record, "TarvexData", m_data.largestId(), true), record,
                                kRemoteTarvexDataStored, getDbConnectionName());
    if (id == 0)
        logRefusedAdd("Tarvex data", kRemoteDataTarvexUnit, __LINE__);
    return id;
}

bool CRemoteData::tarvexSlotRecord(ARecord *record) const
{
    return m_slots.fillRecord(record);
}

bool CRemoteData::tarvexDataRecord(ARecord *record) const
{
    const CTarvexDataEntry *data = record ? m_data.find(record->uniqueId().toULongLong()) : nullptr;
    if (!data || !data->fillRecord(record))
        return false;
    // The slot number is the slot's.
    auto *r = qobject_cast<CTarvexDataRecord *>(record);
    if (r && r->checkValidMembers(kSlotNumber)) {
        const CTarvexSlot *slot = m_slots.find(data->values().slotId());
        r->setSlotNumber(slot ? slot->values().slotNumber() : 0);
    }
    return true;
}

unsigned long long CRemoteData::setTarvexSlotRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    return applyAndWrite(m_slots.find(id.toULongLong()), record, changed, kRemoteSlotStored, getDbConnectionName());
}

unsigned long long CRemoteData::setTarvexDataRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    return applyAndWrite(m_data.find(id.toULongLong()), record, changed, kRemoteTarvexDataStored, getDbConnectionName());
}

bool CRemoteData::listTarvexSlotIds(QList<quint64> &ids, quint64 sourceGroupId) const
{
    m_slots.forEach([&](quint64 id, const CTarvexSlot *slot) {
        if (sourceGroupId == 0 || slot->values().sourceGroupId() == sourceGroupId)
            ids.append(id);
    });
    return true;
}

quint64 CRemoteData::tarvexSlot(quint64 sourceGroupId, int slotNumber) const
{
    quint64 found = 0;
    m_slots.forEach([&](quint64 id, const CTarvexSlot *slot) {
        if (!found && slot->values().sourceGroupId() == sourceGroupId && slot->values().slotNumber() == slotNumber)
            found = id;
    });
    return found;
}

bool CRemoteData::listTarvexDataIds(QList<quint64> &ids, const quorvel::CoreLib::DataTypes::CTarvexDataKey &key,
                                    int slotNumber) const
{
    const quint64 slotId = key.tarvexSlotId();
    const quint64 loudspeakerId = key.loudspeakerId();
    m_data.forEach([&](quint64 id, const CTarvexDataEntry *data) {
        const CTarvexDataRecord &values = data->values();
        if ((slotId != 0 && values.slotId() != slotId) || (loudspeakerId != 0 && values.loudspeakerId() != loudspeakerId))
            return;
        if (slotNumber != -1) {
            const CTarvexSlot *slot = m_slots.find(values.slotId());
            if (!slot || slot->values().slotNumber() != slotNumber)
                return;
        }
        ids.append(id);
    });
    return true;
}

bool CRemoteData::removeTarvexSlot(quint64 id)
{
    if (id == 0)
        return refuseRemovalOfIdZero();
    return m_slots.removeWithRow(id, getDbConnectionName());
}

bool CRemoteData::removeTarvexData(quint64 id)
{
    if (id == 0)
        return refuseRemovalOfIdZero();
    return m_data.removeWithRow(id, getDbConnectionName());
}

} // namespace P7742::DataModel
