#pragma once

// Device record and device entries: one device, its flag and status words, and one row of
// table "Devices" per project device. The model classes are declarations over one row
// each of the model table.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/record.h"

#include "DriverTypes.h"
#include "RemLibTypes.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CRemId.h"
#include "dataTypes/DeviceType.h"

#include <QElapsedTimer>
#include <QFlags>

class QDomElement;
class QDomNode;

namespace quorvel::RemLib {
class ARemLib;
class CDeviceInfo;
namespace RemoteDriver {
class CRemoteDriver;
}
} // namespace quorvel::RemLib

namespace P7742::DataModel {

using DeviceType = quorvel::CoreLib::DeviceType;
using OutputMode = quorvel::RemLib::RemoteDriver::OutputMode;
// Input mode of an amplifier, stored and compared as a number (0 off, 1 analogue, ...).
using DeviceInputMode = qint32;
// Loudspeaker classes that apply on a channel: 1, 2, 3 (both) or 4; 0 none.
using SpeakerClassification = qint32;

enum DeviceFlag : int {
    DF_Editable = 0x1,
    DF_Disabled = 0x8,
    DF_InProject = 0x10,
    DF_FileDevice = 0x20,
};
Q_DECLARE_FLAGS(DeviceFlags, DeviceFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceFlags)

enum DeviceStatus : int {
    DS_Found = 0x1,
    DS_Connected = 0x2,
    DS_Timeout = 0x4,
    DS_BrokenFirmwareUpdate = 0x8,
    DS_ModelNotEqual = 0x10,
    DS_Initialized = 0x20,
    DS_FirmwareNotSupported = 0x40,
    DS_SpeakersNotSupported = 0x80,
};
Q_DECLARE_FLAGS(DeviceStatusFlags, DeviceStatus)
Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceStatusFlags)

// Value record of one device (RecordType 0); the unique id is the 16-bit device id.
class CDeviceRecord : public ARecord
{
    Q_OBJECT

public:
    using RemId = quorvel::CoreLib::DataTypes::CRemId;
    using Guid = quorvel::CoreLib::DataTypes::CDeviceGuid;
    using ConnectFailure = quorvel::RemLib::DeviceConnectFailure;

    enum Member : unsigned long long {
        M_ChannelCount = 0x4,
        M_Flags = 0x40,
        M_Name = 0x1000,
        M_Status = 0x20000,
        M_Model = 0x80000,
        M_FirmwareString = 0x400000,
        M_DriverGuid = 0x1000000,
        M_Guid = 0x2000000,
        M_InputMode = 0x4000000,
        M_OutputMode = 0x8000000,
        M_InterfaceId = 0x10000000,
        M_InterfaceName = 0x20000000,
        M_RemId = 0x40000000,
        M_ConnectFailure = 0x80000000,
    };

    explicit CDeviceRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    // Registers the record as a meta-type (once per process).
    static void registerClass();
    CDeviceRecord(const CDeviceRecord &other);
    CDeviceRecord &operator=(const CDeviceRecord &other);
    // Identity, names and modes; driver GUID, flags and status are not compared.
    bool operator==(const CDeviceRecord &other) const;
    bool operator!=(const CDeviceRecord &other) const { return !(*this == other); }

    quint16 deviceId() const;
    void setDeviceId(quint16 id) { setUniqueId(QVariant(uint(id))); }

    RemId remId() const { return m_remId; }
    void setRemId(const RemId &id) { setMember(m_remId, id, M_RemId); }
    DeviceType model() const { return m_model; }
    void setModel(DeviceType model) { setMember(m_model, model, M_Model); }
    QString name() const { return m_name; }
    void setName(const QString &name) { setMember(m_name, name, M_Name); }
    QString firmwareString() const { return m_firmwareString; }
    void setFirmwareString(const QString &text) { setMember(m_firmwareString, text, M_FirmwareString); }
    QString interfaceName() const { return m_interfaceName; }
    void setInterfaceName(const QString &name) { setMember(m_interfaceName, name, M_InterfaceName); }
    QString interfaceId() const { return m_interfaceId; }
    void setInterfaceId(const QString &id) { setMember(m_interfaceId, id, M_InterfaceId); }
    Guid guid() const { return m_guid; }
    void setGuid(const Guid &guid) { setMember(m_guid, guid, M_Guid); }
    Guid driverGuid() const { return m_driverGuid; }
    void setDriverGuid(const Guid &guid) { setMember(m_driverGuid, guid, M_DriverGuid); }
    DeviceFlags flags() const { return m_flags; }
    void setFlags(DeviceFlags flags) { setMember(m_flags, flags, M_Flags); }
    DeviceStatusFlags status() const { return m_status; }
    void setStatus(DeviceStatusFlags status) { setMember(m_status, status, M_Status); }
    OutputMode outputMode() const { return m_outputMode; }
    void setOutputMode(OutputMode mode) { setMember(m_outputMode, mode, M_OutputMode); }
    int channelCount() const { return m_channelCount; }
    void setChannelCount(int count) { setMember(m_channelCount, count, M_ChannelCount); }
    DeviceInputMode inputMode2() const { return m_inputMode; }
    void setInputMode2(DeviceInputMode mode) { setMember(m_inputMode, mode, M_InputMode); }
    // Why a found device is not connected, as its module last said; not stored in the file.
    ConnectFailure connectFailure() const { return m_connectFailure; }
    void setConnectFailure(ConnectFailure failure) { setMember(m_connectFailure, failure, M_ConnectFailure); }

    bool isEditable() const { return m_flags.testFlag(DF_Editable); }
    void setEditable(bool on) { setFlagBit(DF_Editable, on); }
    bool isEnabled() const { return !m_flags.testFlag(DF_Disabled); }
    void setEnabled(bool on) { setFlagBit(DF_Disabled, !on); }
    bool isInProject() const { return m_flags.testFlag(DF_InProject); }
    void setInProject(bool on) { setFlagBit(DF_InProject, on); }
    bool isFileDevice() const { return m_flags.testFlag(DF_FileDevice); }
    void setFileDevice(bool on) { setFlagBit(DF_FileDevice, on); }

    bool isFound() const { return m_status.testFlag(DS_Found); }
    void setFound(bool on) { setStatusBit(DS_Found, on); }
    bool isConnected() const { return m_status.testFlag(DS_Connected); }
    void setConnected(bool on) { setStatusBit(DS_Connected, on); }
    bool isTimeout() const { return m_status.testFlag(DS_Timeout); }
    void setTimeout(bool on) { setStatusBit(DS_Timeout, on); }
    bool isBrokenFirmwareUpdate() const { return m_status.testFlag(DS_BrokenFirmwareUpdate); }
    void setBrokenFirmwareUpdate(bool on) { setStatusBit(DS_BrokenFirmwareUpdate, on); }
    bool isModelNotEqual() const { return m_status.testFlag(DS_ModelNotEqual); }
    void setModelNotEqual(bool on) { setStatusBit(DS_ModelNotEqual, on); }
    bool isInitialized() const { return m_status.testFlag(DS_Initialized); }
    void setInitialized(bool on) { setStatusBit(DS_Initialized, on); }
    bool isFirmwareSupported() const { return !m_status.testFlag(DS_FirmwareNotSupported); }
    bool speakersSupported() const { return !m_status.testFlag(DS_SpeakersNotSupported); }

    QString modelString() const;
    static bool IsAmplifier(DeviceType type);
    static bool IsGeneric(DeviceType type);
    static bool isLxType(DeviceType type);
    // False unless the model is valid.
    bool IsAmplifier() const;
    bool IsGeneric() const;
    bool isLxType() const;

    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;
    // Stores without marking a member.
    bool setColumnValue(int column, const QVariant &value) override;

    // Appends a "CDeviceRecord" element (remote id, model name, name, firmware) to parent.
    QDomElement toXML(QDomElement &parent) const;
    bool fromXML(const QDomNode &node);
    // Appends a "DEVICE" element of the older device-settings file; null for GUID 0.
    QDomElement toVaroDevice(QDomElement &parent) const;
    // True when the element names a known model; a malformed GUID is refused with a warning.
    bool fromVaroDevice(const QDomNode &node);

    RecordMemberTable memberTable() const override;

private:
    void setFlagBit(DeviceFlag bit, bool on) { setFlags(on ? m_flags | bit : m_flags & ~DeviceFlags(bit)); }
    void setStatusBit(DeviceStatus bit, bool on)
    {
        setStatus(on ? m_status | bit : m_status & ~DeviceStatusFlags(bit));
    }

    friend struct DeviceRecordForms;

    RemId m_remId{quint8(255), quint8(63)};
    DeviceType m_model = DeviceType::Unknown;
    QString m_name;
    QString m_firmwareString;
    QString m_interfaceName;
    QString m_interfaceId;
    Guid m_guid;
    Guid m_driverGuid;
    DeviceFlags m_flags;
    DeviceStatusFlags m_status;
    OutputMode m_outputMode = quorvel::RemLib::RemoteDriver::OutputModeNone;
    int m_channelCount = 0;
    DeviceInputMode m_inputMode = 0;
    ConnectFailure m_connectFailure = quorvel::RemLib::DCF_None;
};

class ADeviceData;

// What the remote library answers about a new device.
struct DeviceReport
{
    const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver = nullptr;
    int channelCount = -1; // -1: the model's count stays
    quorvel::CoreLib::DataTypes::CDeviceGuid guid; // the GUID the device reports
    bool customChannelNames = false; // "Config_ChannelName" on channel 1
};

// Warning for an empty connection name when a device or channel row is removed.
extern const char *const kUnknownConnectionRemoveDevice;

// One row of the model table: what a model class fixes.
struct DeviceModelRow
{
    enum OutputRule { OR_Device, OR_ChannelPairs, OR_None };

    DeviceType type;
    int channelCount;
    DeviceInputMode inputMode;
    int modelByte;    // GUID model byte the firmware needs; -1: never supported
    int versionAbove; // the GUID's version byte must exceed this; -1: any version
    OutputRule outputRule;
    const char *modelString; // null: the type's model name
    ADeviceData *(*create)(QObject *parent);
};

// Stored device: one row of table "Devices" while the device is in the project.
class ADeviceData : public ADataModelEntry
{
    Q_OBJECT

public:
    using DeviceKey = quorvel::CoreLib::DataTypes::CDeviceKey;
    using RemId = CDeviceRecord::RemId;
    using Guid = CDeviceRecord::Guid;

    ADeviceData(const ADeviceData &other);
    ADeviceData &operator=(const ADeviceData &other);
    ~ADeviceData() override;

    // The entry of the model class of type, or null (with a critical message).
    static ADeviceData *createDevice(DeviceType type, QObject *parent = nullptr);
    // The model table's row of type; null for a type without one.
    static const DeviceModelRow *modelRow(DeviceType type);

    DeviceKey deviceId() const { return m_key; }
    void setDeviceId(const DeviceKey &key) { m_key = key; }
    RemId remId() const { return m_values.remId(); }
    void setRemId(const RemId &id) { m_values.setRemId(id); }
    QString name() const { return m_values.name(); }
    void setName(const QString &name) { m_values.setName(name); }
    QString firmwareVersion() const { return m_values.firmwareString(); }
    void setFirmwareVersion(const QString &text) { m_values.setFirmwareString(text); }
    QString interfaceId() const { return m_values.interfaceId(); }
    void setInterfaceId(const QString &id) { m_values.setInterfaceId(id); }
    Guid guid() const { return m_values.guid(); }
    void setGuid(const Guid &guid);
    DeviceFlags flags() const { return m_values.flags(); }
    void setFlags(DeviceFlags flags) { m_values.setFlags(flags); }
    DeviceStatusFlags status() const { return m_values.status(); }
    void setStatus(DeviceStatusFlags status) { m_values.setStatus(status); }
    OutputMode outputMode() const { return m_values.outputMode(); }
    void setOutputMode(OutputMode mode) { m_values.setOutputMode(mode); }
    DeviceInputMode inputMode2() const { return m_values.inputMode2(); }
    void setInputMode2(DeviceInputMode mode) { m_values.setInputMode2(mode); }
    int channelCount() const { return m_values.channelCount(); }
    void setChannelCount(int count) { m_values.setChannelCount(count); }

    bool isEditable() const { return m_values.isEditable(); }
    void setEditable(bool on) { m_values.setEditable(on); }
    bool isEnabled() const { return m_values.isEnabled(); }
    void setEnabled(bool on) { m_values.setEnabled(on); }
    bool isInProject() const { return m_values.isInProject(); }
    void setInProject(bool on) { m_values.setInProject(on); }
    bool isFileDevice() const { return m_values.isFileDevice(); }
    void setFileDevice(bool on) { m_values.setFileDevice(on); }
    bool isFound() const { return m_values.isFound(); }
    void setFound(bool on) { m_values.setFound(on); }
    bool isConnected() const { return m_values.isConnected(); }
    void setConnected(bool on) { m_values.setConnected(on); }
    bool isTimeout() const { return m_values.isTimeout(); }
    bool isBrokenFirmwareUpdate() const { return m_values.isBrokenFirmwareUpdate(); }
    void setBrokenFirmwareUpdate(bool on) { m_values.setBrokenFirmwareUpdate(on); }
    bool isModelNotEqual() const { return m_values.isModelNotEqual(); }
    bool isFirmwareSupported() const { return m_values.isFirmwareSupported(); }
    bool speakersSupported() const { return m_values.speakersSupported(); }
    // word = set | (word & ~clear)
    void modifyFlags(DeviceFlags set, DeviceFlags clear) { setFlags(set | (flags() & ~clear)); }
    void modifyStatus(DeviceStatusFlags set, DeviceStatusFlags clear) { setStatus(set | (status() & ~clear)); }

    // True sets the timeout bit and restarts the clock; false clears the bit only.
    void setTimeout(bool on);
    // Milliseconds since the timeout began while the timeout bit is set; else 0.
    qint64 timeoutElapsed() const;
    const QElapsedTimer &timeoutTime() const { return m_timeoutClock; }

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    // A file device answers true at once and touches no database.
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;
    void removeFromDatabase(const QString &connectionName);
    // Every row of the connection's device table in id order, each device read as
    // serialize(false, members, connectionName) reads its own row (this device reads the
    // table): make gives the device of a row from the id and model the row holds (null fails),
    // done hands it on (false fails). A file device or a row whose id is no integer is read by
    // the device's own serialize. False when the read is refused or fails.
    bool readRowsInIdOrder(unsigned long long members, const QString &connectionName,
                           const std::function<ADeviceData *(const QVariant &id, const QVariant &model)> &make,
                           const std::function<bool(ADeviceData &)> &done);

    virtual DeviceType model() const;
    virtual QString modelString() const;
    virtual OutputMode outputModeOnChannel(int channel) const;
    virtual SpeakerClassification speakerClassOnChannel(int channel) const;
    // Sets or clears the firmware-not-supported bit from the GUID by the model's rule.
    virtual void updateDeviceSupportedStatus();

protected:
    ADeviceData(const DeviceModelRow &row, QObject *parent);
    ADeviceData(const DeviceModelRow &row, const DeviceKey &key, QObject *parent);
    quint64 rowId() const override { return m_key.deviceId(); }
    static const DeviceModelRow &row(DeviceType type);

private:
    static const EntryTable &table();

    const DeviceModelRow *m_row;
    DeviceKey m_key;
    CDeviceRecord m_values; // remote id, names, GUID, flags, status, modes, channel count
    QElapsedTimer m_timeoutClock;
};

class CDeviceDataHolma : public ADeviceData
{
    Q_OBJECT
public:
    explicit CDeviceDataHolma(QObject *parent = nullptr) : ADeviceData(row(DeviceType::Holma), parent) { }
    CDeviceDataHolma(const DeviceKey &key, QObject *parent) : ADeviceData(row(DeviceType::Holma), key, parent) { }
};

class CDeviceDataMirra : public ADeviceData
{
    Q_OBJECT
public:
    explicit CDeviceDataMirra(QObject *parent = nullptr) : ADeviceData(row(DeviceType::Mirra), parent) { }
    CDeviceDataMirra(const DeviceKey &key, QObject *parent) : ADeviceData(row(DeviceType::Mirra), key, parent) { }
};

class CDeviceDataKelo : public ADeviceData
{
    Q_OBJECT
public:
    explicit CDeviceDataKelo(QObject *parent = nullptr) : ADeviceData(row(DeviceType::Kelo), parent) { }
    CDeviceDataKelo(const DeviceKey &key, QObject *parent) : ADeviceData(row(DeviceType::Kelo), key, parent) { }
};

// Four channels in two pairs; the device's output mode sets each pair's mode.
class CDeviceDataTovan : public ADeviceData
{
    Q_OBJECT
public:
    explicit CDeviceDataTovan(QObject *parent = nullptr) : ADeviceData(row(DeviceType::Tovan), parent) { }
    CDeviceDataTovan(const DeviceKey &key, QObject *parent) : ADeviceData(row(DeviceType::Tovan), key, parent) { }

protected:
    CDeviceDataTovan(DeviceType type, QObject *parent) : ADeviceData(row(type), parent) { }
    CDeviceDataTovan(DeviceType type, const DeviceKey &key, QObject *parent) : ADeviceData(row(type), key, parent) { }
};

class CDeviceDataLx : public ADeviceData
{
    Q_OBJECT
public:
    explicit CDeviceDataLx(QObject *parent = nullptr) : ADeviceData(row(DeviceType::Lx), parent) { }
    CDeviceDataLx(const DeviceKey &key, QObject *parent) : ADeviceData(row(DeviceType::Lx), key, parent) { }
};

class CDeviceDataPessa : public CDeviceDataTovan
{
    Q_OBJECT
public:
    explicit CDeviceDataPessa(QObject *parent = nullptr) : CDeviceDataTovan(DeviceType::Pessa, parent) { }
    CDeviceDataPessa(const DeviceKey &key, QObject *parent) : CDeviceDataTovan(DeviceType::Pessa, key, parent) { }
};

class CDeviceDataUlvo : public CDeviceDataTovan
{
    Q_OBJECT
public:
    explicit CDeviceDataUlvo(QObject *parent = nullptr) : CDeviceDataTovan(DeviceType::Ulvo, parent) { }
    CDeviceDataUlvo(const DeviceKey &key, QObject *parent) : CDeviceDataTovan(DeviceType::Ulvo, key, parent) { }
};

class CDeviceDataWendo : public CDeviceDataTovan
{
    Q_OBJECT
public:
    explicit CDeviceDataWendo(QObject *parent = nullptr) : CDeviceDataTovan(DeviceType::Wendo, parent) { }
    CDeviceDataWendo(const DeviceKey &key, QObject *parent) : CDeviceDataTovan(DeviceType::Wendo, key, parent) { }
};

class CDeviceDataVantor : public ADeviceData
{
    Q_OBJECT
public:
    explicit CDeviceDataVantor(QObject *parent = nullptr) : ADeviceData(row(DeviceType::Vantor), parent) { }
    CDeviceDataVantor(const DeviceKey &key, QObject *parent) : ADeviceData(row(DeviceType::Vantor), key, parent) { }
};

// A device of no known model: never supported, no output mode, model string "Unknown".
class CDeviceDataUnknown : public ADeviceData
{
    Q_OBJECT
public:
    explicit CDeviceDataUnknown(QObject *parent = nullptr) : ADeviceData(row(DeviceType::Unknown), parent) { }
    CDeviceDataUnknown(const DeviceKey &key, QObject *parent) : ADeviceData(row(DeviceType::Unknown), key, parent) { }
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CDeviceRecord)
