#pragma once

// Device-channel record and device-channel entries: one amplifier output channel, its
// loudspeaker setup and one row of table "DeviceChannels" per project channel.

#include "DataModel/dataModelEntry_.h"
#include "DataModel/device.h"
#include "DataModel/keyedRecord.h"
#include "DataModel/record.h"

#include "CSpeakerSetupInfo.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QFlags>

class QDomElement;
class QDomNode;

namespace P7742::DataModel {

using SpeakerSetupInfo = quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo;

// A speaker setup travels as its speaker id.
template<> struct MemberCodec<SpeakerSetupInfo>
{
    static QVariant toVariant(const SpeakerSetupInfo &v) { return uint(v.speakerId()); }
    static SpeakerSetupInfo fromVariant(const QVariant &v) { return fromText(v.toString()); }
    static QString toText(const SpeakerSetupInfo &v) { return QString::number(v.speakerId()); }
    static SpeakerSetupInfo fromText(const QString &t)
    {
        SpeakerSetupInfo setup;
        setup.setSpeakerId(quint16(t.toUInt()));
        return setup;
    }
};

enum DeviceChannelFlag : int {
    DCF_InProject = 0x1,
    DCF_CustomChannelNameSupported = 0x2,
    DCF_MultiWay = 0x4,
    DCF_FirstChMultiWay = 0x8,
};
Q_DECLARE_FLAGS(DeviceChannelFlags, DeviceChannelFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(DeviceChannelFlags)

// Value record of one channel (RecordType 1); the unique id is the key's text "device/channel".
class CDeviceChannelRecord : public ARecord, public KeyedRecord<CDeviceChannelRecord, quorvel::CoreLib::DataTypes::CDeviceChannelKey>
{
    Q_OBJECT

public:
    using DeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using RemId = quorvel::CoreLib::DataTypes::CRemId;

    enum Member : unsigned long long {
        M_Flags = 0x40,
        M_ChannelName = 0x1000,
        M_DeviceStatus = 0x20000,
        M_DeviceModel = 0x80000,
        M_SpeakerClassOnChannel = 0x1000000,
        M_SpeakerSetup = 0x2000000,
        M_OutputModeOnChannel = 0x4000000,
        M_OutputMode = 0x8000000,
        M_DeviceName = 0x20000000,
        M_RemId = 0x40000000,
        M_ChNumDisplay = 0x100000000ull,
    };

    explicit CDeviceChannelRecord(unsigned long long validMembers = 0, QObject *parent = nullptr);
    // Registers the record as a meta-type (once per process).
    static void registerClass();
    CDeviceChannelRecord(const CDeviceChannelRecord &other);
    CDeviceChannelRecord &operator=(const CDeviceChannelRecord &other);
    // Every member, whatever the masks say.
    bool operator==(const CDeviceChannelRecord &other) const;
    bool operator!=(const CDeviceChannelRecord &other) const { return !(*this == other); }

    DeviceChannelKey deviceChannelId() const { return m_id; }
    // Makes key the key, and its text the unique id (built when the id is first read).
    virtual void setDeviceChannelId(const DeviceChannelKey &key);
    // Stores the id, then parses its text as the key.
    void setUniqueId(const QVariant &id) override;
    QVariant uniqueId() const override { return m_idText.text(m_id); }
    // True when the unique id is the text of the key (set by setDeviceChannelId): the key
    // then stands for the id without its text being read back.
    bool idFollowsKey() const { return m_idText.fromKey(); }
    void setDeviceId(quint16 deviceId) { setDeviceIdPart(deviceId); }
    void setChannelNumber(int channel) { setChannelNumberPart(channel); }

    QString channelName() const { return m_channelName; }
    void setChannelName(const QString &name) { setMember(m_channelName, name, M_ChannelName); }
    QString chNumDisplay() const { return m_chNumDisplay; }
    // How lists name the channel: "<name> (<where>)", the name being the channel's own or,
    // when it has none, its amplifier's (member M_DeviceName); "(<where>)" without either.
    QString displayText(const QString &where) const;
    void setChNumDisplay(const QString &text) { setMember(m_chNumDisplay, text, M_ChNumDisplay); }
    DeviceType deviceModel() const { return m_deviceModel; }
    void setDeviceModel(DeviceType model) { setMember(m_deviceModel, model, M_DeviceModel); }
    QString deviceName() const { return m_deviceName; }
    void setDeviceName(const QString &name) { setMember(m_deviceName, name, M_DeviceName); }
    OutputMode outputMode() const { return m_deviceOutputMode; }
    void setOutputMode(OutputMode mode) { setMember(m_deviceOutputMode, mode, M_OutputMode); }
    OutputMode outputModeOnChannel() const { return m_deviceOutputModeOnChannel; }
    void setOutputModeOnChannel(OutputMode mode) { setMember(m_deviceOutputModeOnChannel, mode, M_OutputModeOnChannel); }
    DeviceStatusFlags deviceStatus() const { return m_deviceStatus; }
    void setDeviceStatus(DeviceStatusFlags status) { setMember(m_deviceStatus, status, M_DeviceStatus); }
    DeviceChannelFlags flags() const { return m_flags; }
    void setFlags(DeviceChannelFlags flags) { setMember(m_flags, flags, M_Flags); }
    void setInProject(bool on) { setFlags(on ? m_flags | DCF_InProject : m_flags & ~DeviceChannelFlags(DCF_InProject)); }
    RemId remId() const { return m_remId; }
    void setRemId(const RemId &id) { setMember(m_remId, id, M_RemId); }
    SpeakerClassification speakerClassOnChannel() const { return m_speakerClassOnChannel; }
    void setSpeakerClassOnChannel(SpeakerClassification c) { setMember(m_speakerClassOnChannel, c, M_SpeakerClassOnChannel); }
    const SpeakerSetupInfo &speakerSetup() const { return m_speakerSetup; }
    void setSpeakerSetup(const SpeakerSetupInfo *setup);
    quint16 speakerSetupId() const { return m_speakerSetup.speakerId(); }
    QString speakerSetupDisplayName() const { return m_speakerSetup.displayNameShort(); }

    bool isInProject() const { return m_flags.testFlag(DCF_InProject); }
    bool isCustomChannelNameSupported() const { return m_flags.testFlag(DCF_CustomChannelNameSupported); }
    bool isMultiWay() const { return m_flags.testFlag(DCF_MultiWay); }
    bool isFirstChMultiWay() const { return m_flags.testFlag(DCF_FirstChMultiWay); }

    unsigned long long columnValidMember(int column) const override;
    QVariant columnValue(int column) const override;
    // Stores without marking a member; always false.
    bool setColumnValue(int column, const QVariant &value) override;

    // Appends a "CDeviceChannelRecord" element with every member to parent.
    QDomElement toXML(QDomElement &parent) const;
    bool fromXML(const QDomNode &node);

    RecordMemberTable memberTable() const override;

private:
    friend class KeyedRecord<CDeviceChannelRecord, DeviceChannelKey>;
    friend struct ChannelRecordForms;
    DeviceChannelKey keyValue() const { return m_id; }
    void applyKey(const DeviceChannelKey &key) { setDeviceChannelId(key); }

    DeviceChannelKey m_id;
    KeyIdText m_idText;
    QString m_channelName;
    QString m_chNumDisplay;
    DeviceType m_deviceModel = DeviceType::Unknown;
    QString m_deviceName;
    OutputMode m_deviceOutputMode = quorvel::RemLib::RemoteDriver::OutputDualDual;
    OutputMode m_deviceOutputModeOnChannel = quorvel::RemLib::RemoteDriver::OutputDualDual;
    DeviceStatusFlags m_deviceStatus;
    DeviceChannelFlags m_flags;
    RemId m_remId{quint8(255), quint8(63)};
    SpeakerClassification m_speakerClassOnChannel = 3;
    SpeakerSetupInfo m_speakerSetup;
};

// Stored channel: one row of table "DeviceChannels" while the channel is in the project
// and serializable.
class CDeviceChannel : public ADataModelEntry
{
    Q_OBJECT

public:
    using DeviceChannelKey = CDeviceChannelRecord::DeviceChannelKey;

    explicit CDeviceChannel(QObject *parent = nullptr);
    // A one-way setup of speakerId with setupName for way 0.
    CDeviceChannel(DeviceChannelKey key, const QString &name, unsigned short speakerId, const QString &setupName,
                   QObject *parent = nullptr);
    // Flags start at 0 and the multi-way flags are derived.
    CDeviceChannel(const CDeviceChannel &other);
    // The target keeps its own flags.
    CDeviceChannel &operator=(const CDeviceChannel &other);
    ~CDeviceChannel() override;

    // Empty setup, key device 0 channel -1, flags 0, serializable; the name stays.
    void clear();

    const DeviceChannelKey &deviceChannelId() const { return m_key; }
    void setDeviceChannelId(const DeviceChannelKey &key) { m_key = key; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const SpeakerSetupInfo &speakerSetup() const { return m_speakerSetup; }
    void setSpeakerSetup(const SpeakerSetupInfo *setup);
    DeviceChannelFlags flags() const { return m_flags; }
    void setFlags(DeviceChannelFlags flags) { m_flags = flags; }
    bool isInProject() const { return m_flags.testFlag(DCF_InProject); }
    bool isCustomChannelNameSupported() const { return m_flags.testFlag(DCF_CustomChannelNameSupported); }
    bool isMultiWay() const { return m_flags.testFlag(DCF_MultiWay); }
    bool isFirstChMultiWay() const { return m_flags.testFlag(DCF_FirstChMultiWay); }
    void updateDeviceChannelFlags();
    bool IsSerializable() const { return m_serializable; }
    void SetSerializable(bool serializable) { m_serializable = serializable; }

    static bool isMultiWay(int ways) { return ways > 1; }
    static bool isFirstChMultiWay(int ways, int channel) { return ways >= 2 && (channel - 1) % ways == 0; }

    // The channel's letter, or the letters of its multi-way group joined by "/".
    QString chNumToDisplay() const;

    unsigned long long fillEntry(const ARecord *record) override;
    bool fillRecord(ARecord *record) const override;
    // A channel that is not serializable writes nothing and answers true with done 0.
    bool serialize(bool write, unsigned long long members, const QString &connectionName,
                   unsigned long long *done = nullptr) override;
    QString tableName() const override;
    VersionPair tableVersion() const override;
    void removeFromDatabase(const QString &connectionName);
    // Every row of the connection's channel table in id order, each channel read as
    // serialize(false, members, connectionName) reads its own row: make gives the channel of a
    // row from the id, device id and channel number the row holds (null fails), done hands it on
    // (false fails). A row of a key read before is passed by after make (a read of the key
    // finds the first); a row whose key is no pair of integers is read by the channel's own key.
    // False when the read is refused or fails.
    static bool readRowsInIdOrder(unsigned long long members, const QString &connectionName,
                                  const std::function<CDeviceChannel *(const QVariant &id, const QVariant &deviceId, const QVariant &number)> &make,
                                  const std::function<bool(CDeviceChannel &)> &done);

protected:
    QVariantList rowKey() const override;

private:
    static const EntryTable &table();

    DeviceChannelKey m_key;
    DeviceChannelFlags m_flags;
    QString m_name;
    SpeakerSetupInfo m_speakerSetup;
    bool m_serializable = true;
};

} // namespace P7742::DataModel

Q_DECLARE_METATYPE(P7742::DataModel::CDeviceChannelRecord)
