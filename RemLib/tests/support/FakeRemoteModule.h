#pragma once

#include "ARemoteModule.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

// A scripted device module: every operation appends "<name>(<args>)" to calls and answers
// what answers holds under its name (a default value otherwise). addDevice also emits
// deviceAdded with the id it answers, before it returns, as the real modules do.
// addressConflictedDevices fills its list from "addressConflictedDevices.list".
class FakeRemoteModule : public quorvel::RemLib::ARemoteModule
{
    Q_OBJECT
public:
    using DeviceUniqueId = quorvel::RemLib::DeviceUniqueId;
    using SpeakerId = quorvel::RemLib::SpeakerId;
    using CDeviceInfo = quorvel::RemLib::CDeviceInfo;
    using CRemoteInterface = quorvel::RemLib::CRemoteInterface;
    using EAccessLevel = quorvel::RemLib::EAccessLevel;
    using DeviceState = quorvel::RemLib::DeviceState;
    using RemoteControlType = quorvel::RemLib::RemoteControlType;

    explicit FakeRemoteModule(const QString &type = QStringLiteral("FakeRemoteModule"),
                              QObject *parent = nullptr);

    QStringList calls;
    // A few answers fill out-parameters: "deviceInfo.address", "deviceProperty.state" and
    // "monitorDevicePropertyInfo.monitors"/".polls" (the same counts for every property).
    // With "monitorDevicePropertyInfo.counted" true the module answers each property's own
    // counts instead, kept as a real module keeps them: monitorDeviceProperty on/off and
    // cyclic/off polling count up and down (a property never monitored is not known), and
    // monitorDeviceProperty answers true.
    // "controlFunctionInfo.<function>" (main colour, sub colour and flags, for every item type).
    // "isDevicePropertySupported.<name>", when set, answers for that property alone (both
    // overloads); any other name gets "isDevicePropertySupported".
    QHash<QString, QVariant> answers;
    // Opt-in answers per device (the module's own id), for devices of several models on one
    // module: the GUID and the channel count. A device not listed answers "deviceGUID" and
    // "deviceChannelCount" as before; empty by default.
    QHash<DeviceUniqueId, quint32> guids;
    QHash<DeviceUniqueId, int> channelCounts;
    // Opt-in speaker answers per channel (any device); a channel not listed answers
    // "speakerId" as before. Empty by default.
    QHash<int, SpeakerId> channelSpeakers;
    // Opt-in per device (the module's own id): the information deviceInfo copies out (and
    // answers true for), and the state flags deviceState answers. Empty by default.
    QHash<DeviceUniqueId, CDeviceInfo> infos;
    QHash<DeviceUniqueId, uint> states;
    // Appended to the list by enumMonitorDevicePropertyInfo, whatever it answers.
    PropertyInfoList monitorList;

    quint8 companyCode() const override;
    QString moduleType() const override { return m_type; }
    int startPolling() override;
    int stopPolling(bool all) override;
    int pollingRefs() const override;
    bool clearDevicePreset(DeviceUniqueId device, const QString &presetId) override;
    bool loadDevicePreset(DeviceUniqueId device, const QString &presetId,
                          const QString &backupPresetId) override;
    bool readCurrentDevicePresetId(DeviceUniqueId device) override;
    bool saveDevicePreset(DeviceUniqueId device, const QString &presetId) override;
    int addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id) override;
    int addressConflictedDevices(QList<QPair<quint16, int>> &list) const override;
    bool containsDevice(const CRemId &remId) const override;
    bool containsDevice(DeviceUniqueId device) const override;
    EAccessLevel deviceAccessLevel() const override;
    int deviceChannelCount(DeviceUniqueId device) const override;
    int deviceChannelCount(const CDeviceGuid &guid) const override;
    quorvel::RemLib::DeviceCommunication deviceCommunication(DeviceUniqueId device) const override;
    int deviceCount() const override;
    CDeviceGuid deviceGUID(DeviceUniqueId device) const override;
    bool deviceInfo(DeviceUniqueId device, CDeviceInfo &info) const override;
    QList<CDeviceInfo> deviceInfoList() const override;
    QList<CRemId> deviceList() const override;
    QList<DeviceUniqueId> deviceIdList() const override;
    bool deviceReset(DeviceUniqueId device) override;
    bool deviceWink(DeviceUniqueId device, bool on, int seconds) override;
    bool deviceWink(const CRemId &remId, bool on, int seconds) override;
    bool objectReset(DeviceUniqueId device, ObjectResetType type, int channel) override;
    bool rebootDevice(DeviceUniqueId device) override;
    void remIdRange(CRemId &lowest, CRemId &highest) const override;
    QList<quint16> remIds() const override;
    bool removeDevice(DeviceUniqueId device) override;
    int replaceRemId(DeviceUniqueId device, const CRemId &remId) override;
    bool setClock(DeviceUniqueId device, const QDateTime &dateTime) override;
    EAccessLevel setDeviceAccessLevel(EAccessLevel level) override;
    quorvel::RemLib::DeviceCommunication
    setDeviceCommunication(DeviceUniqueId device,
                           quorvel::RemLib::DeviceCommunication value) override;
    int deviceScanInterval() const override;
    int deviceScanIntervalStreaming() const override;
    bool isDeviceAutoScanning() const override;
    bool isDeviceAutoScanningStreaming() const override;
    void setDeviceAutoScanning(bool on) override;
    void setDeviceAutoScanningStreaming(bool on) override;
    void setDeviceScanInterval(int seconds) override;
    void setDeviceScanIntervalStreaming(int seconds) override;
    bool containsDeviceProperty(const CDevicePropertyKey &key) const override;
    QVariant deviceProperty(const CDevicePropertyKey &key, SpeakerId speaker,
                            quint32 *state) const override;
    bool devicePropertyEx(DeviceUniqueId device, const QString &propertyName, int &flags,
                          int &number, QString &unit) const override;
    bool devicePropertyRange(const CDeviceProperty &property, QVariant &min, QVariant &max,
                             QVariant &step) override;
    DeviceState deviceState(DeviceUniqueId device) const override;
    bool enumMonitorDevicePropertyInfo(PropertyInfoList &list) override;
    bool forceDevicePropertyChanged(const CDeviceProperty &property) override;
    bool isDevicePropertySupported(const CDeviceGuid &guid, SpeakerId speaker,
                                   const QString &name) const override;
    bool isDevicePropertySupported(DeviceUniqueId device, SpeakerId speaker,
                                   const QString &name) const override;
    bool listMonitorDevicePropertyInfo(DeviceUniqueId device,
                                       PropertyInfoList &list) const override;
    bool monitorDeviceProperty(bool on, const CDeviceProperty &property) override;
    bool monitorDevicePropertyInfo(const CDeviceProperty &property,
                                   quorvel::RemLib::CMonitorPropertyInfo &info) override;
    bool setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                  SpeakerId speaker) override;
    bool controlFunctionInfo(RemoteControlType type, const QString &function,
                             CControlFunctionInfo &info) const override;
    bool listControlTypesForFunction(const QString &function,
                                     QList<RemoteControlType> &types) const override;
    void listPropertiesForControls(RemoteControlType type, QStringList &list,
                                   const CDeviceGuid &guid, SpeakerId speaker,
                                   int channel) const override;
    bool addInterface(const CRemoteInterface &info) override;
    quorvel::RemLib::CanDataRate canDataRate() const override;
    bool closeInterface(const QString &name, bool mode) override;
    bool containsInterface(const QString &name) const override;
    int interfaceBusload(const QString &name) const override;
    int interfaceConfigDialog(const QString &name, QWidget *parent,
                              Qt::WindowFlags flags) override;
    int interfaceCountOpen() const override;
    CRemoteInterface interfaceInfo(const QString &name) const override;
    QList<CRemoteInterface> interfaceInfoList() const override;
    int interfaceOpenCount(const QString &name) const override;
    bool isInterfaceOpen(const QString &name) const override;
    bool isInterfaceReadOnly(const QString &name) const override;
    quorvel::RemLib::CanMaster masterId() const override;
    int openInterface(const QString &name, QString *errorText) override;
    int pendingDataPackages() override;
    int pendingDataPackages(const QString &name) override;
    bool removeInterface(const QString &name) override;
    bool resetInterface(const QString &name) override;
    void setCanDataRate(quorvel::RemLib::CanDataRate rate) override;
    bool setInterfaceInfo(const CRemoteInterface &info) override;
    bool setInterfaceName(const QString &oldName, const QString &newName) override;
    void setInterfaceReadOnly(const QString &name, bool readOnly) override;
    void setMasterId(quorvel::RemLib::CanMaster master) override;
    bool supportsInterfaceType(const QString &type) override;
    bool addDedicatedInterfaceAddressForScan(const QString &type,
                                             const QString &address) override;
    int interfaceScanInterval() const override;
    bool isInterfaceAutoScanning() const override;
    QStringList listDedicatedInterfaceAddressForScan(const QString &type) override;
    bool removeDedicatedInterfaceAddressForScan(const QString &type,
                                                const QString &address) override;
    void setInterfaceAutoScanning(bool on) override;
    void setInterfaceScanInterval(int seconds) override;
    int setRemId(DeviceUniqueId device, const CRemId &remId, bool send) override;
    int addSpeaker(DeviceUniqueId device, int channel, SpeakerId speaker) override;
    bool isSpeakerSupportedByDevice(DeviceUniqueId device, SpeakerId speaker) const override;
    bool listCurrentDeviceSpeakerSetups(DeviceUniqueId device,
                                        QList<QPair<int, SpeakerId>> &list) override;
    SpeakerId speakerId(DeviceUniqueId device, int channel) const override;

public slots:
    void scanDevices() override;
    void scanForFirmwareUpdateBrokenDevices() override;
    void scanInterfaces() override;

private:
    // Logs the call and answers answers[op] as T (T() when none is set).
    template<typename T = bool>
    T record(const char *op, const QVariantList &args = {}) const;

    struct Counts
    {
        int monitors = 0;
        int polls = 0;
    };
    void countPolling(PollingMode mode, const QString &key);

    QString m_type;
    mutable QStringList *m_calls;
    QHash<QString, Counts> m_counts; // by property key text
};
