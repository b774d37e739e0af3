#pragma once

// CPropertyDescriptions: what a device type's driver describes of its properties (range,
// names, unit, flags, control and unit types, kept per library GUID, speaker and property
// name) and their default values (per GUID, speaker, channel and name), while the driver
// cache and its generation stay; a new cache or generation (the driver database read again,
// another access level) drops everything held. Used on the thread of its device object.

#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

namespace P7742::DataModel {
class CDevicePropertyRecord;
}

namespace P7742::Controller {

class CPropertyDescriptions
{
public:
    // The driver cache (its address) and generation the lookups that follow are made under;
    // descriptions held under another are dropped.
    void follow(const void *cache, quint64 generation);
    // The description held for the property, as a record whose valid members are the ones the
    // driver describes; nullptr when none is held.
    const DataModel::CDevicePropertyRecord *find(quint32 guid, quint16 speaker, const QString &name) const;
    // Keeps a copy of the record's members (its key and reference counts left out).
    void store(quint32 guid, quint16 speaker, const QString &name, const DataModel::CDevicePropertyRecord &described);
    // The description's members copied into the record and marked valid; the key stays.
    static void describe(DataModel::CDevicePropertyRecord &record, const DataModel::CDevicePropertyRecord &described);
    // The default value held for the property; nullptr when none is held.
    const QVariant *findDefault(quint32 guid, quint16 speaker, int channel, const QString &name) const;
    void storeDefault(quint32 guid, quint16 speaker, int channel, const QString &name, const QVariant &value);

private:
    struct Key
    {
        quint32 guid = 0;
        quint16 speaker = 0;
        int channel = 0; // 0 for the descriptions, which hold for every channel
        QString name;
        bool operator==(const Key &other) const
        {
            return guid == other.guid && speaker == other.speaker && channel == other.channel && name == other.name;
        }
    };
    friend uint qHash(const Key &key, uint seed);

    const void *m_cache = nullptr;
    quint64 m_generation = 0;
    QHash<Key, std::shared_ptr<const DataModel::CDevicePropertyRecord>> m_described;
    QHash<Key, QVariant> m_defaults;
};

} // namespace P7742::Controller
