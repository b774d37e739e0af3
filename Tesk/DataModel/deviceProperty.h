#pragma once

// Device-property record and device-property entries: one amplifier property addressed by
// device, channel, property name and record number. The entries live in memory only.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/device.h"
#include "DataModel/keyedRecord.h"
#include "DataModel/record.h"

#include "DriverTypes.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/UnitTypes.h"

#include <QFlags>
#include <QList>

class QDomElement;
class QDomNode;

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}

namespace P7742::DataModel {

class CCommonData;

using SimpleControlType = quorvel::RemLib::RemoteDriver::SimpleControlType;
using UnitType = quorvel::CoreLib::DataTypes::UnitType;

enum DevicePropertyFlag : int {
    DPF_Readable = 0x1,
    DPF_Writeable = 0x2,
    DPF_NotSupportedByCAN = 0x2000,
    DPF_Loaded = 0x10000,
    DPF_Editable = 0x20000,
    DPF_ConfigFilter = 0x40000,
};
Q_DECLARE_FLAGS(DevicePropertyFlags, DevicePropertyFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(DevicePropertyFlags)

// Value record of one device property (RecordType 4); the unique id is always the key's
// text "device/channel/name/record".
class CDevicePropertyRecord : public ARecord,
                              public KeyedRecord<CDevicePropertyRecord, quorvel::CoreLib::DataTypes::CDevicePropertyKey>
{
    Q_OBJECT

public:
    using DevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    using DeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;

    enum DevicePropertyType : int {
        PT_None = 0,     // no stored property can be made from it
        PT_Property = 1, // plain property
        PT_Unit = 2,     // shown in a user-selectable unit
        PT_SpeakerId = 3, // speaker id with the list of speaker ids
    };

    enum Member : unsigned long long {
        M_ReferenceCount = 0x4,
        M_Flags = 0x40,
        M_Max = 0x400,
        M_Min = 0x800,
        M_DisplayName = 0x1000,
        M_ControlType = 0x80000,
        M_Value = 0x100000,
        M_ValueList = 0x200000,
        M_SecondDisplayName = 0x1000000,
        M_Step = 0x2000000,
        M_Unit = 0x4000000,
        M_Decimals = 0x8000000,
        M_ValueStringIndex = 0x10000000,
        M_PropertyType = 0x20000000,
        M_UnitType = 0x40000000,
    };

    explicit CDevicePropertyRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    // Registers the record as a meta-type (once per process).
    static void registerClass();
    CDevicePropertyRecord(const CDevicePropertyRecord &other);
    CDevicePropertyRecord &operator=(const CDevicePropertyRecord &other);
    // Key and values; the base part and the reference counts are not compared.
    bool operator==(const CDevicePropertyRecord &other) const;
    bool operator!=(const CDevicePropertyRecord &other) const { return !(*this == other); }

    const DevicePropertyKey &constKey() const { return m_key; }
    // A change through this reference does not update the unique id.
    DevicePropertyKey &key()
    {
        m_idText.text(m_key);
        m_idText.keyOpened();
        return m_key;
    }
    // The key, and as the unique id its text (built when the id is first read).
    void setKey(const DevicePropertyKey &key);
    // Parses the id as a key; the unique id is then the key's own text.
    void setUniqueId(const QVariant &id) override;
    QVariant uniqueId() const override { return m_idText.text(m_key); }
    // True when the unique id is the text of the key (set by setKey or setUniqueId): the key
    // then stands for the id without its text being read back.
    bool idFollowsKey() const { return m_idText.fromKey(); }
    void setDeviceId(quint16 deviceId) { setDeviceIdPart(deviceId); }
    void setChannelNumber(int channel) { setChannelNumberPart(channel); }
    void setRecordNumber(int record) { setRecordNumberPart(record); }
    void setPropertyName(const QString &name) { setPropertyNamePart(name); }
    quint16 deviceId() const { return m_key.deviceId(); }
    int channelNumber() const { return m_key.channelNumber(); }
    quint16 recordNumber() const { return m_key.recordNumber(); }
    QString propertyName() const { return m_key.propertyName(); }

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value) { setMember(m_value, value, M_Value); }
    QVariant minValue() const { return m_minValue; }
    void setMinValue(const QVariant &value) { setMember(m_minValue, value, M_Min); }
    QVariant maxValue() const { return m_maxValue; }
    void setMaxValue(const QVariant &value) { setMember(m_maxValue, value, M_Max); }
    void setRange(const QVariant &minimum, const QVariant &maximum)
    {
        setMinValue(minimum);
        setMaxValue(maximum);
    }
    QVariant step() const { return m_step; }
    void setStep(const QVariant &step) { setMember(m_step, step, M_Step); }
    QString unit() const { return m_unit; }
    void setUnit(const QString &unit) { setMember(m_unit, unit, M_Unit); }
    int decimals() const { return m_decimals; }
    void setDecimals(int decimals) { setMember(m_decimals, decimals, M_Decimals); }
    QString displayName() const { return m_displayName; }
    void setDisplayName(const QString &name) { setMember(m_displayName, name, M_DisplayName); }
    QString secondDisplayName() const { return m_secondDisplayName; }
    void setSecondDisplayName(const QString &name) { setMember(m_secondDisplayName, name, M_SecondDisplayName); }
    SimpleControlType controlType() const { return m_controlType; }
    void setControlType(SimpleControlType type) { setMember(m_controlType, type, M_ControlType); }
    DevicePropertyType propertyType() const { return m_propertyType; }
    void setPropertyType(DevicePropertyType type) { setMember(m_propertyType, type, M_PropertyType); }
    UnitType unitType() const { return m_unitType; }
    void setUnitType(UnitType type) { setMember(m_unitType, type, M_UnitType); }
    int valueStringIndex() const { return m_valueStringIndex; }
    void setValueStringIndex(int index) { setMember(m_valueStringIndex, index, M_ValueStringIndex); }
    DevicePropertyFlags flags() const { return m_flags; }
    void setFlags(DevicePropertyFlags flags) { setMember(m_flags, flags, M_Flags); }
    int monitorCount() const { return m_monitorCount; }
    int pollingActiveCount() const { return m_pollingActiveCount; }
    void setReferenceCount(int monitorCount, int pollingActiveCount);

    bool isReadable() const { return m_flags.testFlag(DPF_Readable); }
    void setIsReadable(bool on) { setFlagBit(DPF_Readable, on); }
    bool isWriteable() const { return m_flags.testFlag(DPF_Writeable); }
    void setIsWriteable(bool on) { setFlagBit(DPF_Writeable, on); }
    bool isNotSupportedByCAN() const { return m_flags.testFlag(DPF_NotSupportedByCAN); }
    void setIsNotSupportedByCAN(bool on) { setFlagBit(DPF_NotSupportedByCAN, on); }
    bool isLoaded() const { return m_flags.testFlag(DPF_Loaded); }
    void setIsLoaded(bool on) { setFlagBit(DPF_Loaded, on); }
    bool isEditable() const { return m_flags.testFlag(DPF_Editable); }
    void setIsEditable(bool on) { setFlagBit(DPF_Editable, on); }
    bool isConfigFilter() const { return m_flags.testFlag(DPF_ConfigFilter); }
    void setIsConfigFilter(bool on) { setFlagBit(DPF_ConfigFilter, on); }

    // Fills the driver's property object; always true.
    bool toDeviceProperty(DeviceProperty &property) const;
    // Takes what the object marks valid.
    void fromDeviceProperty(const DeviceProperty &property);

    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;
    // True for the channel column alone.
    bool setColumnValue(int column, const QVariant &value) override;

    // Appends a "CDevicePropertyRecord" element to parent; values are written as text.
    QDomElement toXML(QDomElement &parent) const;
    // True when the element was understood and names a property.
    bool fromXML(const QDomNode &node);
    // Appends an "OBJECT" element of the older device-settings file with the controller's
    // driver data; without that data the element has no attributes.
    QDomElement toVaroObject(QDomElement &parent) const;
    bool fromVaroObject(const QDomNode &node);
    // Replaces text with the header line of the tab-separated form.
    static void csvHeader(QString &text);
    // Appends one tab-separated line.
    void toCSV(QString &text) const;

    RecordMemberTable memberTable() const override;

private:
    friend class KeyedRecord<CDevicePropertyRecord, DevicePropertyKey>;
    friend struct PropertyRecordForms;
    const DevicePropertyKey &keyValue() const { return m_key; }
    void applyKey(const DevicePropertyKey &key) { setKey(key); }
    void setFlagBit(DevicePropertyFlag bit, bool on)
    {
        setFlags(on ? m_flags | bit : m_flags & ~DevicePropertyFlags(bit));
    }

    QVariant m_value;
    QVariant m_minValue;
    QVariant m_maxValue;
    QVariant m_step;
    QString m_unit;
    int m_decimals = 0;
    QString m_displayName;
    QString m_secondDisplayName;
    SimpleControlType m_controlType = quorvel::RemLib::RemoteDriver::SimpleControlNone;
    DevicePropertyType m_propertyType = PT_None;
    UnitType m_unitType = UnitType::None;
    int m_valueStringIndex = -1;
    DevicePropertyFlags m_flags;
    DevicePropertyKey m_key;
    KeyIdText m_idText;
    int m_pollingActiveCount = 0;
    int m_monitorCount = 0;
};

// A property record with the flags of the property's device, filled with the flags member.
class CDeviceFlagsPropertyRecord : public CDevicePropertyRecord
{
    Q_OBJECT

public:
    explicit CDeviceFlagsPropertyRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    CDeviceFlagsPropertyRecord(const CDeviceFlagsPropertyRecord &other);
    CDeviceFlagsPropertyRecord &operator=(const CDeviceFlagsPropertyRecord &other);
    bool operator==(const CDeviceFlagsPropertyRecord &other) const;
    bool operator!=(const CDeviceFlagsPropertyRecord &other) const { return !(*this == other); }

    DeviceFlags deviceFlags() const { return m_deviceFlags; }
    void setDeviceFlags(DeviceFlags flags) { m_deviceFlags = flags; }

private:
    DeviceFlags m_deviceFlags;
};

// Stored property, in memory only: serialize writes nothing and the entry names no table.
class CDevicePropertyData : public ADataModelEntry
{
    Q_OBJECT

public:
    using DevicePropertyKey = CDevicePropertyRecord::DevicePropertyKey;
    using DevicePropertyType = CDevicePropertyRecord::DevicePropertyType;

    explicit CDevicePropertyData(QObject *parent = nullptr);
    CDevicePropertyData(const CDevicePropertyData &other);
    CDevicePropertyData &operator=(const CDevicePropertyData &other);
    ~CDevicePropertyData() override;

    // A new entry of the class for type (2 needs a unit type); null for any other. No parent.
    static CDevicePropertyData *createObject(DevicePropertyType type, UnitType unitType);
    // Whether createObject makes an entry for the type (and unit).
    static bool canCreate(DevicePropertyType type, UnitType unitType);
    // How many entries were made or assigned so far, in any thread: grows with each.
    static quint64 entriesMade();

    // Key, names, value, range, step, unit, decimals, control type, property type and flags.
    virtual bool operator==(const CDevicePropertyData &other) const;
    bool operator!=(const CDevicePropertyData &other) const { return !(*this == other); }
    virtual void setValue(const QVariant &value);
    virtual QVariant value() const;

    DevicePropertyKey key() const { return m_values.constKey(); }
    void setKey(const DevicePropertyKey &key) { m_values.setKey(key); }
    quint16 deviceId() const { return m_values.deviceId(); }
    void setDeviceId(quint16 id) { m_values.setDeviceId(id); }
    int channelNumber() const { return m_values.channelNumber(); }
    void setChannelNumber(int channel) { m_values.setChannelNumber(channel); }
    quint16 recordNumber() const { return m_values.recordNumber(); }
    void setRecordNumber(int record) { m_values.setRecordNumber(record); }
    QString propertyName() const { return m_values.propertyName(); }
    void setPropertyName(const QString &name) { m_values.setPropertyName(name); }
    QString displayName() const { return m_values.displayName(); }
    void setDisplayName(const QString &name) { m_values.setDisplayName(name); }
    QString secondDisplayName() const { return m_values.secondDisplayName(); }
    void setSecondDisplayName(const QString &name) { m_values.setSecondDisplayName(name); }
    QVariant minValue() const { return m_values.minValue(); }
    void setMinValue(const QVariant &value) { m_values.setMinValue(value); }
    QVariant maxValue() const { return m_values.maxValue(); }
    void setMaxValue(const QVariant &value) { m_values.setMaxValue(value); }
    void setRange(const QVariant &minimum, const QVariant &maximum) { m_values.setRange(minimum, maximum); }
    QVariant step() const { return m_values.step(); }
    void setStep(const QVariant &step) { m_values.setStep(step); }
    QString unit() const { return m_values.unit(); }
    void setUnit(const QString &unit) { m_values.setUnit(unit); }
    int decimals() const { return m_values.decimals(); }
    void setDecimals(int decimals) { m_values.setDecimals(decimals); }
    SimpleControlType controlType() const { return m_values.controlType(); }
    void setControlType(SimpleControlType type) { m_values.setControlType(type); }
    DevicePropertyType propertyType() const { return m_values.propertyType(); }
    DevicePropertyFlags flags() const { return m_values.flags(); }
    void setFlags(DevicePropertyFlags flags) { m_values.setFlags(flags); }
    int valueStringIndex() const { return m_values.valueStringIndex(); }
    void setValueStringIndex(int index) { m_values.setValueStringIndex(index); }

    unsigned long long fillEntry(const ARecord *record) override;
    // The first filling of a new entry from a record without a value list: the state
    // fillEntry leaves, with no member compared before it is taken.
    void fillNewEntry(const CDevicePropertyRecord &record);
    bool fillRecord(ARecord *record) const override;
    void fillRecordEx(CDevicePropertyRecord *record, unsigned long long mask) const;
    // Writes and reads nothing; true.
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;

private:
    friend class CCommonData; // keeps the use count

    CDevicePropertyRecord m_values; // key and stored values; property type 1
    int m_useCount = 0;
};

// Stored property shown in a user-selectable unit.
class CDevicePropertyDataUnit : public CDevicePropertyData
{
    Q_OBJECT

public:
    explicit CDevicePropertyDataUnit(UnitType unitType, QObject *parent = nullptr);
    CDevicePropertyDataUnit(const CDevicePropertyDataUnit &other) = default;
    CDevicePropertyDataUnit &operator=(const CDevicePropertyDataUnit &other) = default;

    bool operator==(const CDevicePropertyData &other) const override;
    UnitType unitType() const { return m_unitType; }

    bool fillRecord(ARecord *record) const override;

private:
    UnitType m_unitType;
};

// Stored speaker-id property with its list of speaker ids (no duplicates, in order).
class CDevicePropertyDataSpeakerId : public CDevicePropertyData
{
    Q_OBJECT

public:
    explicit CDevicePropertyDataSpeakerId(QObject *parent = nullptr);
    CDevicePropertyDataSpeakerId(const CDevicePropertyDataSpeakerId &other) = default;
    CDevicePropertyDataSpeakerId &operator=(const CDevicePropertyDataSpeakerId &other) = default;

    bool operator==(const CDevicePropertyData &other) const override;
    // The variant's integer, cut to 16 bits; false when it is no number.
    virtual bool addToValueList(const QVariant &value);
    virtual void clearValueList();
    virtual bool removeFromValueList(const QVariant &value);
    // Appends the ids as integer variants to list; true.
    virtual bool valueList(QList<QVariant> &list) const;

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;

private:
    QList<quint16> m_valueList;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CDevicePropertyRecord)
