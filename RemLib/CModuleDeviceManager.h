#pragma once

#include "ARemLib.h"
#include "CModuleDeviceKey.h"

#include <QHash>

namespace quorvel::RemLib {

// The two-way map between system-wide ids (1-65534; 0 none) and module device keys.
// Both hashes are kept in step; owners may read them directly.
class HAVREL_EXPORT ARemLib::CModuleDeviceManager
{
public:
    bool contains(const quint16 &id) const { return m_keys.contains(id); }
    bool contains(const CModuleDeviceKey &key) const { return m_ids.contains(key); }
    // The key of id, or an empty key.
    CModuleDeviceKey moduleDeviceKey(const quint16 &id) const { return m_keys.value(id); }
    // The system-wide id of key, 0 when none.
    quint16 localDeviceId(const CModuleDeviceKey &key) const { return m_ids.value(key, 0); }
    ARemoteModule *remoteModule(const quint16 &id) const
    {
        return m_keys.value(id).remoteModule();
    }
    bool isEmpty() const { return m_keys.isEmpty(); }

    void insert(const CModuleDeviceKey &key, const quint16 &id);
    // Both entries go when key maps to a non-zero id.
    void remove(const CModuleDeviceKey &key);
    // Both entries go when id maps to a key with a non-zero local id.
    void remove(const quint16 &id);
    // key now names id (non-zero and not key's present id); the old id's entry goes.
    void setLocalId(const CModuleDeviceKey &key, const quint16 &id);
    // id now names key (valid and not id's present key); the old key's entry goes.
    void setModuleDeviceKey(const quint16 &id, const CModuleDeviceKey &key);
    // requested when non-zero and free; else the lowest free id; 0 (logged as critical)
    // when all are taken.
    quint16 newUniqueId(quint16 requested = 0) const;

    QHash<quint16, CModuleDeviceKey> m_keys;
    QHash<CModuleDeviceKey, quint16> m_ids;
};

} // namespace quorvel::RemLib
