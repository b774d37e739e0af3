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
    DeviceModelBase base;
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

// The four-channel family with eight inputs. Its input, clock and standby rules are not
// part of this class yet: it answers with the common rules.
class ADeviceLx : public ADevice4Channels
{
public:
    using ADevice4Channels::ADevice4Channels;
    int inputCount() const override { return 8; }
    QString inputName(int input) const override { return deviceInputName(DIN_Family, input); }
    // Older firmware (the model's switch) gets its array-processing data limited.
    QVariant tarvexDataLimiting(const QVariant &data) const override
    {
        return hasSwitch(DMS_TarvexLimiting) ? tarvexDataLimitingInternal(data) : data;
    }
    // The limiting itself; the format conversion is not built yet, the data passes as it is.
    virtual QVariant tarvexDataLimitingInternal(const QVariant &data) const { return data; }
};

class ADeviceLxLNumber : public ADeviceLx
{
public:
    using ADeviceLx::ADeviceLx;
};

class ADeviceLxNumberL : public ADeviceLx
{
public:
    using ADeviceLx::ADeviceLx;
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
