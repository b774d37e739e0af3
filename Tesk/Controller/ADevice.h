#pragma once

// ADevice: the rules of one amplifier model. One object serves every amplifier of the
// project that reports the same GUID; the amplifier itself is named by its device id in
// every call. The object holds no device state: values live in the project and in the
// remote library, reached through the device manager's controller. Main thread only.
//
// What differs between the models is one row each of the model table (CDeviceModels.h):
// model byte, versions served, channel and input counts, input names and the rule
// switches. The model classes are declarations over their base and their row.

#include "Controller/CPropertyDescriptions.h"
#include "DataModel/device.h"
#include "DriverTypes.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QVariant>

namespace quorvel::RemLib {
class CDefaultValueParam;
class CDeviceInfo;
}
namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
class CRemoteDriver;
class CSpeakerSetupInfo;
}
namespace P7742::DataModel {
class ARecord;
class CDevicePropertyRecord;
}

namespace P7742::Controller {

class AController;
class CDeviceManager;
class CRemLib;
struct CDeviceModelRow;

class ADevice : public QObject
{
public:
    using CDeviceGuid = quorvel::CoreLib::DataTypes::CDeviceGuid;
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CDeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;
    using CSpeakerSetupInfo = quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo;
    using OutputMode = quorvel::RemLib::RemoteDriver::OutputMode;
    using SpeakerClassification = DataModel::SpeakerClassification;
    using DeviceInputMode = DataModel::DeviceInputMode;
    using DeviceUniqueId = quint16;
    using RecordList = QList<QPair<QVariant, QVariant>>;

    ADevice() = default;
    // newest: the newest GUID the class serves; lowestVersion replaces its version byte for
    // the oldest one. row: the class's row of the model table (null: no model rules).
    ADevice(const CDeviceModelRow *row, CDeviceGuid newest, quint8 lowestVersion);
    ADevice(const ADevice &other);
    ADevice &operator=(const ADevice &other);
    ~ADevice() override;

    // --- the model's rules, in their fixed order ---
    // 0 when the value is accepted (possibly corrected in place), else the driver's code.
    virtual int adjustDeviceProperty(quint16 speakerId, const CDevicePropertyKey &key, QVariant &value) const;
    virtual QVariant tarvexDataLimiting(const QVariant &data) const;
    // Appends (value, text) pairs of a property's records; the number of records, 0 for a
    // property with fewer than two.
    virtual quint16 availableRecords(const CKey &key, RecordList &records, quint16 speakerId) const;
    virtual int channelCount() const = 0;
    virtual bool clearDevicePreset(DeviceUniqueId deviceId, const QString &presetName) const;
    // Appends one description per channel and record of each named property; how many.
    virtual int createDevicePropertiesList(const QStringList &names, DeviceUniqueId deviceId,
                                           QList<CDeviceProperty> &properties) const;
    virtual QVariant defaultDevicePropertyValue(const quorvel::RemLib::CDefaultValueParam *param) const;
    // The same with the speaker setup of the param's channel as already read (1 where the
    // channel holds none).
    QVariant defaultDevicePropertyValue(const quorvel::RemLib::CDefaultValueParam *param, quint16 speakerId) const;
    virtual quint16 defaultSpeakerId(OutputMode mode) const;
    virtual bool deviceInfo(DeviceUniqueId deviceId, quorvel::RemLib::CDeviceInfo &info) const;
    virtual bool devicePropertyInfo(CDeviceProperty &property) const;
    virtual bool devicePropertyInfo(CDeviceProperty &property, quint16 speakerId) const;
    // Fills the driver's description into the record; on failure the record is unchanged.
    virtual bool devicePropertyInfo(DataModel::CDevicePropertyRecord &record, bool wholeDevice) const;
    virtual bool devicePropertyInfo(DataModel::CDevicePropertyRecord &record, quint16 speakerId,
                                    bool wholeDevice) const;
    // As devicePropertyInfo(record, false), with what the remote library answers for the
    // record's device (its GUID) and channel (its speaker, 1 for none) as already read. The
    // driver is asked once per GUID, speaker and name while its cache's generation stays.
    bool devicePropertyInfo(DataModel::CDevicePropertyRecord &record, const CDeviceGuid &libraryGuid,
                            quint16 librarySpeaker) const;
    virtual bool devicePropertyInit(DataModel::CDevicePropertyRecord &record) const;
    virtual bool devicePropertyPreSimulate(const DataModel::ARecord *record, QVariant &oldValue) const;
    virtual bool devicePropertySimulate(const DataModel::ARecord *record, const QVariant &oldValue,
                                        bool *modified, bool emitChanged) const;
    // Mirrors a written property into the device and channel records (see there).
    virtual void devicePropertySync(const DataModel::ARecord *record, bool *modified, bool emitChanged) const;
    virtual QString filterName(int filterNumber, quint16 speakerId) const;
    virtual int fixDeviceAutoStandByInputSelect(DataModel::CDevicePropertyRecord &record, DeviceInputMode *mode,
                                                int *autoStandbyMode) const;
    virtual int fixDeviceFallbackActive(DataModel::CDevicePropertyRecord &record) const;
    virtual int fixDeviceInputClockSource(DataModel::CDevicePropertyRecord &record) const;
    virtual int fixDeviceInputEnable(DataModel::CDevicePropertyRecord &record, DeviceInputMode mode) const;
    virtual int fixDeviceOverrideActive(DataModel::CDevicePropertyRecord &record, bool active) const;
    virtual bool getRecord(DataModel::ARecord *record, void *context) const;
    virtual int inputCount() const = 0;
    virtual QString inputName(int input) const = 0;
    virtual bool isDevicePropertySupported(const CDevicePropertyKey &key) const;
    // The same with the speaker setup id of the key's channel as already read (that of channel
    // 1 for a device-wide property; 0 where the record is missing or holds none): no channel
    // record is read here.
    virtual bool isDevicePropertySupportedOn(const CDevicePropertyKey &key, quint16 channelSpeakerId) const;
    virtual bool isDevicePropertySupported(quint16 speakerId, const QString &name) const;
    virtual bool listSpeakersForDevice(QList<quint16> &speakers, OutputMode mode,
                                       SpeakerClassification classification) const;
    virtual bool loadDevicePreset(DeviceUniqueId deviceId, const QString &preset, const QString &preset2) const;
    virtual bool saveDevicePreset(DeviceUniqueId deviceId, const QString &presetName) const;
    virtual bool setDeviceProperty(const CKey &key, const QVariant &value) const;
    virtual bool setDriverGuid(const CDeviceGuid &guid);
    virtual quint64 setRecord(const QVariant &id, const DataModel::ARecord *record, bool *modified, void *context,
                              bool emitChanged) const;
    virtual bool validateConfigInputEnable(const CKey &key, bool enable) const;
    virtual bool validateInputDigitalMode(const CKey &key, int clockSource) const;
    // Texts of a list-valued property by value; how many, -1 when unknown.
    virtual int valueStringList(const QString &name, quint16 speakerId, double a, double b, double c,
                                QMap<double, QString> &strings) const;
    virtual void deviceOutputModeChanged(DeviceUniqueId deviceId) const;
    virtual void deviceSpeakerIdChanged(const CDeviceChannelKey &channel, const CSpeakerSetupInfo &setup) const;
    virtual bool prepareSpeakerPropertyRecordHelper(int channel, DataModel::CDevicePropertyRecord *record,
                                                    SpeakerClassification &classification,
                                                    OutputMode &mode) const;

    // --- non-virtual ---
    // devicePropertySimulate for the controller's record write, nested at most
    // kMaxSimulationDepth deep: a deeper branch stops with a critical message (false).
    bool simulate(const DataModel::ARecord *record, const QVariant &oldValue, bool *modified, bool emitChanged) const;
    static constexpr int kMaxSimulationDepth = 16;
    // The class for the reported GUID, owned by the caller; null for a GUID the driver cannot
    // resolve (silently) or a model without a class (logged).
    static ADevice *createDevice(const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver,
                                 const CDeviceGuid &guid);
    // The newest driver GUID of the model name; null without a remote library.
    static CDeviceGuid guid(const QString &model);
    CDeviceGuid driverGuid() const { return m_driverGuid; }
    CDeviceGuid maxVersionGuid() const { return m_maxVersionGuid; }
    CDeviceGuid minVersionGuid() const { return m_minVersionGuid; }
    // The property that holds the model's input mode, the one the device record mirrors and
    // the project keeps: the two-channel models' own "Settings_InputMode" where the driver
    // knows it for the model, else the family's "Settings_InputModes".
    QString inputModeProperty() const;
    // True for the name of that property (a cheap test of the name first).
    bool isInputModeProperty(const QString &name) const;
    quorvel::CoreLib::DeviceType deviceType() const;
    // The class's row of the model table; null for a default-constructed object.
    const CDeviceModelRow *modelRow() const { return m_row; }
    // Property type and unit type from the record's name and unit text.
    static void determinePropertyUnitType(DataModel::CDevicePropertyRecord &record);
    // Fills the speaker-id record's value list with the speaker ids the channel may take.
    void prepareSpeakerPropertyRecord(const CDeviceProperty &property, DataModel::ARecord *record) const;
    // Gives each channel the speaker id the driver names valid for the new output mode.
    void fixSpeakerIdOnOutputModeChange(const CKey &device, int previousMode, int newMode) const;
    CRemLib *getRemLib() const;
    static CDeviceManager *deviceManager();
    // The controller whose records and remote library the object serves: the one of the
    // device list that made it; an object made outside a list uses the device manager's.
    AController *controller() const;
    void setController(AController *controller);

protected:
    // Whether the class's row has the switch on.
    bool hasSwitch(quint32 modelSwitch) const;
    // The counts and input names of the row, for the classes that answer from it.
    int rowChannelCount() const;
    int rowInputCount() const;
    QString rowInputName(int input) const;
    // The speaker setup id of the channel's record; fallback when it has none.
    quint16 channelSpeakerId(DeviceUniqueId deviceId, int channel, quint16 fallback) const;
    const quorvel::RemLib::RemoteDriver::CRemoteDriver *driver() const;
    // Copies a driver description into the record (its key too for the whole device).
    static void takeDescription(DataModel::CDevicePropertyRecord &record, CDeviceProperty &property,
                                bool wholeDevice);
    // Writes to the device; with checkSpeakers a changed output mode re-checks the channels'
    // speakers.
    bool writeDeviceProperty(const CKey &key, const QVariant &value, bool checkSpeakers) const;
    // The remote library for preset operations; null where the model refuses them.
    CRemLib *presetRemLib() const;

private:
    AController *m_controller = nullptr; // not owned
    const CDeviceModelRow *m_row = nullptr;
    CDeviceGuid m_driverGuid;
    CDeviceGuid m_maxVersionGuid;
    CDeviceGuid m_minVersionGuid;
    // The driver's descriptions of the properties as first fillings read them (not copied
    // with the object).
    mutable CPropertyDescriptions m_descriptions;
};

} // namespace P7742::Controller
