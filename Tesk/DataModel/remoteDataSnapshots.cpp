// CRemoteData: snapshots and their entries.
#include "DataModel/remoteData.h"

#include <QSet>

#include <algorithm>

namespace P7742::DataModel {

namespace {
const char kRemoteDataSnapshotsUnit[] = "DataModel/remoteData";
using quorvel::CoreLib::DataTypes::KeyType;
// Name, comment, type and creation time; entry count and flags live in memory.
constexpr unsigned long long kRemoteSnapshotStored = 0x81012;
constexpr unsigned long long kRemoteEntryStored = 0x1C8000;
} // namespace

quint64 CRemoteData::addSnapshot(const CSnapshotRecord &record)
{
    quint64 id = record.checkValidMembers(VM_UniqueId) ? record.uniqueId().toULongLong() : 0;
    if (id == 0)
        id = CSnapshot::nextSnapshotUniqueId();
    if (m_snapshots.contains(id)) {
        logRefusedAdd("snapshot", kRemoteDataSnapshotsUnit, __LINE__);
        return 0;
    }
    auto snapshot = makeWrittenEntry<CSnapshot>(id, record, kRemoteSnapshotStored | VM_UniqueId, getDbConnectionName());
    if (!snapshot) {
        logRefusedAdd("snapshot", kRemoteDataSnapshotsUnit, __LINE__);
        return 0;
    }
    m_snapshots.insert(id, std::move(snapshot));
    return id;
}

quint64 CRemoteData::addSnapshotEntry(const CSnapshotEntryRecord &record)
{
    const quint64 snapshotId = record.snapshotUniqueId();
    quint64 id = record.checkValidMembers(VM_UniqueId) ? record.uniqueId().toULongLong() : 0;
    if (!record.checkValidMembers(VM_ParentId) || snapshotId == 0 || !m_snapshots.contains(snapshotId)
        || (id != 0 && m_entries.contains(id))) {
        logRefusedAdd("snapshot entry", kRemoteDataSnapshotsUnit, __LINE__);
        return 0;
    }
    if (id == 0)
        id = CSnapshot::nextSnapshotEntryUniqueId();
    auto entry = m_entries.contains(id)
                     ? nullptr
                     : makeWrittenEntry<CSnapshotEntry>(id, record, kRemoteEntryStored | VM_UniqueId, getDbConnectionName());
    if (!entry) {
        logRefusedAdd("snapshot entry", kRemoteDataSnapshotsUnit, __LINE__);
        return 0;
    }
    m_entriesBySnapshot.insert(snapshotId, id);
    m_entries.insert(id, std::move(entry));
    return id;
}

namespace {
// Whether id came earlier in a batch whose ids so far are ids. Ids in rising order (a file's
// rows read in id order) need no set; once one comes out of order, taken holds them all.
bool givenBefore(quint64 id, const QList<quint64> &ids, QSet<quint64> &taken)
{
    if (taken.isEmpty()) {
        if (ids.isEmpty() || id > ids.constLast())
            return false;
        taken.reserve(ids.size() * 2);
        for (const quint64 seen : ids)
            taken.insert(seen);
    }
    return taken.contains(id);
}
} // namespace

bool CRemoteData::admitSnapshotEntry(CSnapshotEntry &entry, quint64 givenId, QList<quint64> &ids,
                                     QSet<quint64> &taken) const
{
    const quint64 snapshotId = entry.snapshotUniqueId();
    quint64 id = givenId;
    if (snapshotId == 0 || !m_snapshots.contains(snapshotId)
        || (id != 0 && (m_entries.contains(id) || givenBefore(id, ids, taken)))) {
        logRefusedAdd("snapshot entry", kRemoteDataSnapshotsUnit, __LINE__);
        return false;
    }
    if (id == 0)
        id = CSnapshot::nextSnapshotEntryUniqueId();
    if (m_entries.contains(id) || givenBefore(id, ids, taken)) {
        logRefusedAdd("snapshot entry", kRemoteDataSnapshotsUnit, __LINE__);
        return false;
    }
    entry.setUniqueId(id);
    if (!taken.isEmpty())
        taken.insert(id);
    ids.append(id);
    return true;
}

QList<quint64> CRemoteData::storeSnapshotEntries(std::vector<std::unique_ptr<CSnapshotEntry>> &entries,
                                                 const QList<quint64> &ids)
{
    if (!CSnapshotEntry::serializeNewEntries(entries, kRemoteEntryStored | VM_UniqueId, getDbConnectionName())) {
        logRefusedAdd("snapshot entry", kRemoteDataSnapshotsUnit, __LINE__);
        return {};
    }
    for (auto &entry : entries) {
        const quint64 id = entry->uniqueId();
        m_entriesBySnapshot.insert(entry->snapshotUniqueId(), id);
        m_entries.insert(id, std::move(entry));
    }
    return ids;
}

QList<quint64> CRemoteData::addSnapshotEntries(const QList<CSnapshotEntryRecord> &records)
{
    std::vector<std::unique_ptr<CSnapshotEntry>> made;
    made.reserve(std::size_t(records.size()));
    QSet<quint64> taken;
    QList<quint64> ids;
    ids.reserve(records.size());
    for (const CSnapshotEntryRecord &record : records) {
        if (!record.checkValidMembers(VM_ParentId)) {
            logRefusedAdd("snapshot entry", kRemoteDataSnapshotsUnit, __LINE__);
            return {};
        }
        // The members only: the record's own id bit may name another id.
        auto entry = std::make_unique<CSnapshotEntry>();
        entry->values().takeMembersFrom(record, record.validMembers() & kRemoteEntryStored);
        const quint64 given = record.checkValidMembers(VM_UniqueId) ? record.uniqueId().toULongLong() : 0;
        if (!admitSnapshotEntry(*entry, given, ids, taken))
            return {};
        made.push_back(std::move(entry));
    }
    return storeSnapshotEntries(made, ids);
}

QList<quint64> CRemoteData::addSnapshotEntries(std::vector<std::unique_ptr<CSnapshotEntry>> entries)
{
    QSet<quint64> taken;
    QList<quint64> ids;
    ids.reserve(int(entries.size()));
    for (const auto &entry : entries) {
        if (!entry) {
            logRefusedAdd("snapshot entry", kRemoteDataSnapshotsUnit, __LINE__);
            return {};
        }
        if (!admitSnapshotEntry(*entry, entry->uniqueId(), ids, taken))
            return {};
        // Members set on the way (a key re-targeted) leave no mask, as in an entry made from a record.
        entry->values().clearValidMembers();
    }
    return storeSnapshotEntries(entries, ids);
}

bool CRemoteData::snapshotRecord(ARecord *record) const
{
    const quint64 id = record ? record->uniqueId().toULongLong() : 0;
    const CSnapshot *snapshot = m_snapshots.find(id);
    if (!snapshot || !snapshot->fillRecord(record))
        return false;
    auto *r = qobject_cast<CSnapshotRecord *>(record);
    if (r && r->checkValidMembers(VM_Count))
        r->setSnapshotEntryCount(m_entriesBySnapshot.count(id));
    return true;
}

bool CRemoteData::snapshotEntryRecord(ARecord *record) const
{
    return m_entries.fillRecord(record);
}

unsigned long long CRemoteData::setSnapshotRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    return applyAndWrite(m_snapshots.find(id.toULongLong()), record, changed, kRemoteSnapshotStored, getDbConnectionName());
}

unsigned long long CRemoteData::setSnapshotEntryRecord(const QVariant &id, const ARecord *record, bool *changed,
                                                       bool force)
{
    CSnapshotEntry *entry = m_entries.find(id.toULongLong());
    const quint64 before = entry ? entry->snapshotUniqueId() : 0;
    const unsigned long long mask = applyAndWrite(entry, record, changed, kRemoteEntryStored, getDbConnectionName(), force);
    if (entry && entry->snapshotUniqueId() != before) {
        m_entriesBySnapshot.remove(before, entry->uniqueId());
        m_entriesBySnapshot.insert(entry->snapshotUniqueId(), entry->uniqueId());
    }
    return mask;
}

bool CRemoteData::listSnapshotIds(QList<quint64> &ids) const
{
    ids.append(m_snapshots.ids());
    return true;
}

bool CRemoteData::snapshotEntryUniqueIds(QList<quint64> &ids) const
{
    ids.append(m_entries.ids());
    return true;
}

QList<quint64> CRemoteData::listSnapshotEntryIds(const Key &key) const
{
    const KeyType kind = key.type();
    bool (*matches)(const Key &, const CSnapshotEntry &) = nullptr;
    switch (kind) {
    case KeyType::None:
        matches = [](const Key &, const CSnapshotEntry &) { return true; };
        break;
    case KeyType::Device:
        matches = [](const Key &s, const CSnapshotEntry &e) {
            const Key k = e.targetKey();
            return k.type() == KeyType::DeviceProperty && k.deviceId() == s.deviceId();
        };
        break;
    case KeyType::DeviceChannel:
        matches = [](const Key &s, const CSnapshotEntry &e) {
            const Key k = e.targetKey();
            return k.type() == KeyType::DeviceProperty && k.deviceId() == s.deviceId()
                   && k.channelNumber() == s.channelNumber();
        };
        break;
    case KeyType::DeviceProperty:
        matches = [](const Key &s, const CSnapshotEntry &e) {
            const Key k = e.targetKey();
            return k.type() == KeyType::DeviceProperty && k.deviceId() == s.deviceId()
                   && k.channelNumber() == s.channelNumber() && k.recordNumber() == s.recordNumber()
                   && k.propertyName() == s.propertyName();
        };
        break;
    case KeyType::RemoteItem:
        matches = [](const Key &s, const CSnapshotEntry &e) {
            const Key k = e.targetKey();
            return k.type() == KeyType::RemoteItem && k.remoteItemId() == s.remoteItemId();
        };
        break;
    case KeyType::Snapshot: {
        // The snapshot's own entries from its index, in id order as the scan gives them.
        QList<quint64> ids = m_entriesBySnapshot.values(key.snapshotId());
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    default:
        qWarning("Error accessing listSnapshotEntryIds with an unsupported key! In file %s, line %d", kRemoteDataSnapshotsUnit, __LINE__);
        return {};
    }
    QList<quint64> ids;
    m_entries.forEach([&](quint64 id, const CSnapshotEntry *entry) {
        if (matches(key, *entry))
            ids.append(id);
    });
    return ids;
}

bool CRemoteData::removeSnapshot(quint64 id)
{
    if (id == 0)
        return refuseRemovalOfIdZero();
    if (!m_snapshots.contains(id))
        return false;
    QList<quint64> entries = m_entriesBySnapshot.values(id);
    std::sort(entries.begin(), entries.end());
    // The snapshot's entries leave its list all at once: one by one, each removal would search
    // the list for its own pair.
    // Their rows go a few hundred per statement.
    std::vector<std::unique_ptr<CSnapshotEntry>> leaving;
    leaving.reserve(size_t(entries.size()));
    for (const quint64 entryId : qAsConst(entries)) {
        std::unique_ptr<CSnapshotEntry> entry = m_entries.take(entryId);
        if (!entry)
            continue;
        if (entry->snapshotUniqueId() != id)
            m_entriesBySnapshot.remove(entry->snapshotUniqueId(), entryId);
        leaving.push_back(std::move(entry));
    }
    CSnapshotEntry::removeDatabaseEntries(leaving, getDbConnectionName());
    m_entriesBySnapshot.remove(id);
    m_snapshots.take(id)->removeDatabaseEntry(getDbConnectionName());
    return true;
}

bool CRemoteData::removeSnapshotEntry(quint64 id)
{
    if (id == 0)
        return refuseRemovalOfIdZero();
    std::unique_ptr<CSnapshotEntry> entry = m_entries.take(id);
    if (!entry)
        return false;
    m_entriesBySnapshot.remove(entry->snapshotUniqueId(), id);
    entry->removeDatabaseEntry(getDbConnectionName());
    return true;
}

} // namespace P7742::DataModel
