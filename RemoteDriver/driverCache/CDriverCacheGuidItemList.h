#pragma once

#include "CDriverCacheGuidItem.h"

#include "dataTypes/CDeviceGuid.h"

#include <QHash>
#include <QStringList>
#include <QVector>

#include <atomic>

namespace quorvel::RemLib::RemoteDriver {

// The GUID catalogue: every accepted Guids row, and per model the rows visible at the
// current access level.
class DROVNA_EXPORT CDriverCacheGuidItemList
{
public:
    enum AddResult : int {
        Added = 0,
        AlreadyListed = 1,
        NullItem = 2,
        ModelTooLow = 3,
        ForeignMaker = 4,
    };

    CDriverCacheGuidItemList() = default;
    ~CDriverCacheGuidItemList();
    CDriverCacheGuidItemList(const CDriverCacheGuidItemList &) = delete;
    CDriverCacheGuidItemList &operator=(const CDriverCacheGuidItemList &) = delete;

    // Takes the item on Added; on any other result the caller keeps it.
    int addItem(CDriverCacheGuidItem *item);
    void clear();

    void setCurrentAccessLevel(GuidAccess level);
    GuidAccess currentAccessLevel() const { return GuidAccess(m_currentAccessLevel); }
    int count() const { return m_items.size(); }

    GuidAccess accessLevelDriverGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    // The GUID itself when listed, else the newest visible GUID of its model, else 0.
    CoreLib::DataTypes::CDeviceGuid
    determineDriverGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    bool deviceTypeOnGuid(const CoreLib::DataTypes::CDeviceGuid &guid, QString &name) const;
    QStringList deviceTypes() const;
    bool guidOnDeviceType(const QString &name, CoreLib::DataTypes::CDeviceGuid &guid) const;
    QList<CoreLib::DataTypes::CDeviceGuid> guids() const;
    bool isKnownGuid(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    QList<quint8> knownTypes() const;
    // Version byte of the newest visible GUID of the model; 0 when there is none.
    quint8 maxVersion(const CoreLib::DataTypes::CDeviceGuid &guid) const;
    quint8 maxVersion(quint8 modelByte) const;

    const CDriverCacheGuidItem *item(quint32 guid) const { return m_items.value(guid); }

private:
    int m_currentAccessLevel = GuidAccessStandard;
    QHash<quint32, CDriverCacheGuidItem *> m_items; // owning
    QVector<quint32> m_order; // GUIDs of m_items as they were added
    QHash<quint8, CDriverCacheGuidItem *> m_newestPerModel;
    QHash<quint8, quint32> m_typePerModel; // visible GUID added last, version byte cleared
    QHash<QString, quint32> m_typePerName; // visible GUID added first, version byte cleared
    // The last answer of determineDriverGuid: asked GUID in the high half, answer in the low
    // one; 0 when there is none. Dropped whenever the list changes.
    mutable std::atomic<quint64> m_lastDriverGuid { 0 };
};

} // namespace quorvel::RemLib::RemoteDriver
