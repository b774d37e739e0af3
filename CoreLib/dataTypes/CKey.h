#pragma once

#include "dataTypes/CKeyData.h"
#include "dataTypes/CKeyKinds.h"
#include "dataTypes/CRemId.h"
#include "dataTypes/KeyType.h"
#include "strund_global.h"

#include <QHashFunctions>
#include <QMetaType>
#include <QString>

class QDataStream;

namespace quorvel::CoreLib::DataTypes {

// Names one object of the model. All keys share one 70-byte data block whose first word
// is the kind; the typed subclasses only add constructors. Getters of fields a kind does
// not hold return a default, setters of such fields warn and change nothing.
class STRUND_EXPORT CKey
{
public:
    CKey();
    explicit CKey(KeyType type);
    // Initial state of type, then the conversion from other.
    CKey(KeyType type, const CKey &other);
    // Initial state of type, then fromString(text, KeyType::None).
    CKey(KeyType type, const QString &text);
    CKey(const CKey &other);
    virtual ~CKey();

    // Converts: same kind copies, an untyped key becomes a copy, otherwise this key is
    // reset and takes over the fields the two kinds share.
    CKey &operator=(const CKey &other);
    // Resets the key, then parses text in its own form.
    CKey &operator=(const QString &text);

    bool operator==(const CKey &other) const { return m_data == other.m_data; }
    bool operator!=(const CKey &other) const { return m_data != other.m_data; }

    KeyType type() const { return m_data.type(); }
    bool isValid() const;
    void clear(bool toUntyped);
    QByteArray toByteArray() const { return m_data.toByteArray(); }
    const CKeyData &keyData() const { return m_data; }
    void serializeBinary(QDataStream &stream, bool read);

    // A new key of the typed class of type; the caller owns it. Null for an unknown type.
    static CKey *createObject(KeyType type);

    quint16 deviceId() const;
    void setDeviceId(quint16 deviceId);
    int channelNumber() const;
    void setChannelNumber(int channel);
    CRemId remId() const;
    void setRemId(const CRemId &remId);
    quint16 recordNumber() const;
    void setRecordNumber(quint16 record);
    QString propertyName() const;
    // The name without a copy: a view of the key's own bytes, valid while the key lives and
    // its name is unchanged; empty for kinds without a name.
    QLatin1String propertyNameLatin1() const
    {
        return holds(CKeyKinds::Name) ? m_data.nameLatin1() : QLatin1String();
    }
    void setPropertyName(const QString &name);
    quint64 groupId() const;
    void setGroupId(quint64 id);
    quint64 remoteItemId() const;
    void setRemoteItemId(quint64 id);
    quint64 viewId() const;
    void setViewId(quint64 id);
    quint64 snapshotId() const;
    void setSnapshotId(quint64 id);
    quint64 sourceGroupId() const;
    void setSourceGroupId(quint64 id);
    quint64 loudspeakerId() const;
    void setLoudspeakerId(quint64 id);
    quint64 tarvexSlotId() const;
    void setTarvexSlotId(quint64 id);

    // Writes the name bytes as setPropertyName does, whatever the kind.
    void copyStringToKeyData(const QString &text);

    // Text forms: fields joined by "/"; KeyType::None (or a value above 14) is the key's
    // own form. An untyped key gives a null text.
    QString toString(KeyType type = KeyType::None) const;
    QString toDeviceChannelString() const;
    QString toChannelPropertyString() const;

    // Parses text in form type (None: the key's own form). A form the kind does not
    // accept returns false and leaves the key alone; text that does not parse resets the
    // key to the initial state of its kind and returns false. An untyped key takes the
    // kind type first.
    bool fromString(const QString &text, KeyType type = KeyType::None);

    // Decimal conversions; value is written only on success.
    static bool parseQuint64Number(const QString &text, quint64 &value);
    static bool parseIntNumber(const QString &text, int &value);

    // Parsers of the single forms, applied to this key as it is. On failure the key is
    // left unchanged.
    bool parseDeviceId(const QString &text);
    bool parseDeviceChannel(const QString &text);
    bool parseDeviceChannelRemId(const QString &text);
    bool parseDeviceProperty(const QString &text);
    bool parseDevicePropertyRemId(const QString &text);
    bool parseGroup(const QString &text);
    bool parseGroupProperty(const QString &text);
    bool parseRemoteItemId(const QString &text);
    bool parseViewId(const QString &text);
    bool parseProperty(const QString &text);
    bool parseSnapshot(const QString &text);
    bool parseSourceGroupId(const QString &text);
    bool parseLoudspeakerId(const QString &text);
    bool parseTarvexDataId(const QString &text);
    // The remote-id part of the remote-id forms; only for untyped and remote-id keys.
    bool parseRemId(const QString &text);

private:
    void reset(KeyType type);
    bool holds(CKeyKinds::Field field) const
    {
        return (CKeyKinds::heldFields(type()) & field) != 0;
    }
    bool isSet(CKeyKinds::Field field) const;
    template<typename T> T field(CKeyKinds::Field field, T fallback) const;
    template<typename T> void setField(CKeyKinds::Field field, T value, const char *setter);
    QString fieldText(CKeyKinds::Field field) const;
    QString joinFields(const CKeyKinds::Part *parts, int count) const;
    bool parseForm(KeyType form, const QString &text);

    CKeyData m_data;
};

// Qt's byte-array hash of the 70 data bytes, XOR the seed; allocates nothing. The hash is
// always given a seed of its own: Qt hashes a block without a seed one byte at a time, and
// with one by its processor's word-wide checksum where it has one (a key is hashed at every
// look-up of the data model's tables, tens of thousands of times at a big rig's open).
inline uint qHash(const CKey &key, uint seed = 0) noexcept
{
    constexpr uint ownSeed = 0x9e3779b9u;
    return qHashBits(key.keyData().constData(), CKeyData::Size, ownSeed) ^ seed;
}

} // namespace quorvel::CoreLib::DataTypes

Q_DECLARE_METATYPE(quorvel::CoreLib::DataTypes::CKey)
