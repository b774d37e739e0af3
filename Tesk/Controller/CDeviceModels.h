#pragma once

// The amplifier model classes: the channel-count bases, the family bases and one short
// class per model, each a declaration over its base and its row of the model table. The
// factory (ADevice::createDevice) walks the table.

#include "Controller/ADevice.h"

#include <array>

namespace P7742::Controller {

// How a model names its inputs.
enum DeviceInputNames : int {
    DIN_AlwaysA,  // "A" for any number
    DIN_AB,       // 1 "A", 2 "B", others empty
    DIN_Family,   // 1..4 "A1".."A4", 5..8 "D1".."D4", others empty
};

// Rule switches of a model.
enum DeviceModelSwitch : quint32 {
    DMS_PresetsRefused = 0x1,           // preset operations answer false, nothing is sent
    DMS_ChannelNameSupported = 0x2,     // "Config_ChannelName" counts as supported
    DMS_SupportIgnoresChannel = 0x4,    // support of a key asks speaker 1, whatever the channel
    DMS_OutputModeChecksSpeakers = 0x8, // a new output mode re-checks the channels' speakers
    DMS_TarvexLimiting = 0x10,          // older firmware: array-processing data is limited
    DMS_StandbyInputCheck = 0x20,       // auto-standby mode 2 allows only the digital input
};

// The base class a model derives from.
enum DeviceModelBase : int {
    DMB_Device,
    DMB_TwoChannels,
    DMB_Family,
    DMB_FamilyLetterNumber,
    DMB_FamilyNumberLetter,
};

struct CDeviceModelRow
{
    const char *className;
    quint8 modelByte;
    quint8 firstVersion; // lowest reported version byte served
    quint8 lastVersion;  // highest reported version byte served
    // The newest GUID: the driver's newest of the model, with the version byte replaced by
    // lastVersion when pinned (older-firmware classes).
    bool pinnedVersion;
    quint8 lowestVersion; // version byte of the oldest GUID served
    const char *modelName; // asked from the driver; null: by the family's device type
    DeviceModelBase base; // checked against the class when the table is built
    int channels;
    int inputs;
    DeviceInputNames inputNames;
    quint32 switches;
    ADevice *(*create)(const CDeviceModelRow *row, ADevice::CDeviceGuid newest, quint8 lowestVersion);
};

// The model table, one row per class.
const std::array<CDeviceModelRow, 13> &deviceModelRows();
// The name of an input by a rule.
QString deviceInputName(DeviceInputNames rule, int input);

// --- channel-count and family bases ---

class ADevice2Channels : public ADevice
{
public:
    using ADevice::ADevice;
    int channelCount() const override { return 2; }
    int inputCount() const override { return 2; }
    QString inputName(int input) const override { return deviceInputName(DIN_AB, input); }
    bool prepareSpeakerPropertyRecordHelper(int channel, DataModel::CDevicePropertyRecord *record,
                                            SpeakerClassification &classification,
                                            OutputMode &mode) const override;
};

class ADevice4Channels : public ADevice
{
public:
    using ADevice::ADevice;
    int channelCount() const override { return 4; }
    bool prepareSpeakerPropertyRecordHelper(int channel, DataModel::CDevicePropertyRecord *record,
                                            SpeakerClassification &classification,
                                            OutputMode &mode) const override;
};

// Answers of the family's fix-ups.
enum FixUpResult : int {
    FR_Accepted = 1,      // the value obeys the rule
    FR_ClockAccepted = 0, // the value obeys the clock rule
    FR_Forced = -14,      // the rule forced the value
    FR_NotHandled = -7,   // not a property of this fix-up (or no usable input mode)
    FR_Unreadable = -1,   // a stored setting is not a number (clock: also not its property)
};

// The four-channel family with eight inputs: the input fallback and override may be active
// only while their modes allow it, input 3 stays off while the override is configured, the
// two pairs of digital inputs keep compatible clock settings and an input's automatic
// standby needs the device's standby mode. Offline it writes the values that follow from a
// changed setting itself (the amplifier does online).
class ADeviceLx : public ADevice4Channels
{
public:
    using ADevice4Channels::ADevice4Channels;

    // Refuses (6, value kept) what a rule would force.
    int adjustDeviceProperty(quint16 speakerId, const CDevicePropertyKey &key, QVariant &value) const override;
    bool devicePropertyInit(DataModel::CDevicePropertyRecord &record) const override;
    bool devicePropertySimulate(const DataModel::ARecord *record, const QVariant &oldValue, bool *modified,
                                bool emitChanged) const override;
    int fixDeviceAutoStandByInputSelect(DataModel::CDevicePropertyRecord &record, DeviceInputMode *mode,
                                        int *autoStandbyMode) const override;
    int fixDeviceFallbackActive(DataModel::CDevicePropertyRecord &record) const override;
    int fixDeviceInputClockSource(DataModel::CDevicePropertyRecord &record) const override;
    int fixDeviceInputEnable(DataModel::CDevicePropertyRecord &record, DeviceInputMode mode) const override;
    int fixDeviceOverrideActive(DataModel::CDevicePropertyRecord &record, bool active) const override;
    int inputCount() const override { return 8; }
    QString inputName(int input) const override { return deviceInputName(DIN_Family, input); }
    // A new output mode re-checks the channels' speakers.
    bool setDeviceProperty(const CKey &key, const QVariant &value) const override;
    // Older firmware (the model's switch) gets its array-processing data limited.
    QVariant tarvexDataLimiting(const QVariant &data) const override
    {
        return hasSwitch(DMS_TarvexLimiting) ? tarvexDataLimitingInternal(data) : data;
    }
    // Data of a version above 4 comes back as 4.0 (without the trim stages of the later
    // versions); other data as it is; bytes that do not parse give an invalid value.
    virtual QVariant tarvexDataLimitingInternal(const QVariant &data) const;

protected:
    // The project's stored value of the property; invalid when none is stored.
    QVariant storedValue(const CDevicePropertyKey &key) const;
    // A stored device property as a number: 1 read, 0 not stored, -1 not a number.
    int storedNumber(quint16 deviceId, int channel, const QString &name, quint16 recordNumber, int &value) const;
    // The device's input mode; false when the record cannot be read or, with inProject,
    // the device is not in the project.
    bool projectInputMode(quint16 deviceId, DeviceInputMode &mode, bool inProject = true) const;
    // Offline a forced value is written; otherwise the property is announced as changed
    // without a value (online the amplifier writes it).
    void forceOrAnnounce(const DataModel::CDevicePropertyRecord &checked, int rule) const;
    // Announces a property as changed without storing anything.
    static void announceChanged(const CDevicePropertyKey &key);

private:
    bool simulateTarvexEnable(const DataModel::CDevicePropertyRecord &record) const;
    bool simulateDigitalMode(const DataModel::CDevicePropertyRecord &record) const;
    bool simulateOverrideMode(const DataModel::CDevicePropertyRecord &record) const;
    bool simulateFallbackMode(const DataModel::CDevicePropertyRecord &record) const;
};

// Letter+number models: the device's input mode decides which inputs, clock settings and
// standby enables are usable.
class ADeviceLxLNumber : public ADeviceLx
{
public:
    using ADeviceLx::ADeviceLx;

    // Replaces a clock setting the input mode forbids (unlike the family's check).
    int adjustDeviceProperty(quint16 speakerId, const CDevicePropertyKey &key, QVariant &value) const override;
    bool devicePropertyPreSimulate(const DataModel::ARecord *record, QVariant &oldValue) const override;
    bool devicePropertySimulate(const DataModel::ARecord *record, const QVariant &oldValue, bool *modified,
                                bool emitChanged) const override;
    int fixDeviceAutoStandByInputSelect(DataModel::CDevicePropertyRecord &record, DeviceInputMode *mode,
                                        int *autoStandbyMode) const override;
    int fixDeviceInputClockSource(DataModel::CDevicePropertyRecord &record) const override;
    int fixDeviceInputEnable(DataModel::CDevicePropertyRecord &record, DeviceInputMode mode) const override;
    bool validateConfigInputEnable(const CKey &key, bool enable) const override;
    bool validateInputDigitalMode(const CKey &key, int clockSource) const override;
    // After an input-mode change: enables the new mode forbids (offline written 0, online
    // announced), then the clock settings switched on by the change (offline only).
    virtual void deviceInputModesChangedDigitalModeHelper(quint16 deviceId, const QVariant &newMode,
                                                          const QVariant &oldMode) const;
    virtual void deviceInputModesChangedInputEnableHelper(quint16 deviceId, DeviceInputMode inputMode) const;
};

// Number+letter models: standby mode 2 allows only the digital inputs' automatic standby.
class ADeviceLxNumberL : public ADeviceLx
{
public:
    using ADeviceLx::ADeviceLx;
    int fixDeviceAutoStandByInputSelect(DataModel::CDevicePropertyRecord &record, DeviceInputMode *mode,
                                        int *autoStandbyMode) const override;
};

// --- the models: each one its row of the table ---

// A model class over Base whose counts and input names come from its row.
template<class Base>
class TDeviceModel : public Base
{
public:
    using Base::Base;
    int channelCount() const override { return this->rowChannelCount(); }
    int inputCount() const override { return this->rowInputCount(); }
    QString inputName(int input) const override { return this->rowInputName(input); }
};

class CDeviceVantor final : public TDeviceModel<ADevice>
{
public:
    using TDeviceModel::TDeviceModel;
    bool prepareSpeakerPropertyRecordHelper(int channel, DataModel::CDevicePropertyRecord *record,
                                            SpeakerClassification &classification,
                                            OutputMode &mode) const override;
};

class CDeviceHolma4 final : public TDeviceModel<ADevice>
{
public:
    using TDeviceModel::TDeviceModel;
    bool prepareSpeakerPropertyRecordHelper(int channel, DataModel::CDevicePropertyRecord *record,
                                            SpeakerClassification &classification,
                                            OutputMode &mode) const override;
};

class CDeviceKelo final : public TDeviceModel<ADevice2Channels> { public: using TDeviceModel::TDeviceModel; };
class CDeviceMirra final : public TDeviceModel<ADevice2Channels> { public: using TDeviceModel::TDeviceModel; };
class CDeviceLx final : public TDeviceModel<ADeviceLx> { public: using TDeviceModel::TDeviceModel; };
class CDeviceTovan final : public TDeviceModel<ADeviceLxLNumber> { public: using TDeviceModel::TDeviceModel; };
class CDeviceTovanV6 final : public TDeviceModel<ADeviceLxLNumber> { public: using TDeviceModel::TDeviceModel; };
class CDevicePessa final : public TDeviceModel<ADeviceLxLNumber> { public: using TDeviceModel::TDeviceModel; };
class CDevicePessaV1 final : public TDeviceModel<ADeviceLxLNumber> { public: using TDeviceModel::TDeviceModel; };
class CDeviceUlvo final : public TDeviceModel<ADeviceLxNumberL> { public: using TDeviceModel::TDeviceModel; };
class CDeviceUlvoV2 final : public TDeviceModel<ADeviceLxNumberL> { public: using TDeviceModel::TDeviceModel; };
class CDeviceWendo final : public TDeviceModel<ADeviceLxNumberL> { public: using TDeviceModel::TDeviceModel; };
class CDeviceWendoV2 final : public TDeviceModel<ADeviceLxNumberL> { public: using TDeviceModel::TDeviceModel; };

} // namespace P7742::Controller
