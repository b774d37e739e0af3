#pragma once

#include "CDeviceInfo.h"
#include "CMonitorPropertyInfo.h"
#include "CRemoteInterface.h"
#include "CRemoteModuleErrorData.h"
#include "RemLibTypes.h"

#include "CControlFunctionInfo.h"
#include "CDeviceProperty.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemId.h"

#include <QList>
#include <QVector>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVariant>

class QWidget;

namespace quorvel::CoreLib::Tools {
class CRemIdTally;
}

namespace quorvel::RemLib {

// The one device API: the application reaches every amplifier through it, whatever network
// the device sits on. Devices are named by DeviceUniqueId (module-local on a module,
// system-wide on the library object); an id, interface or property that an implementation
// does not hold is answered with false, 0, -1 or an empty value.
// All operations run on the thread that owns the object.
class HAVREL_EXPORT ARemoteModule : public QObject
{
    Q_OBJECT
public:
    // PM_Off releases one polling reference, PM_Once reads once unless polled,
    // PM_Cyclic adds one polling reference.
    enum PollingMode : qint32 { PM_Off = 0, PM_Once = 1, PM_Cyclic = 2 };
    Q_ENUM(PollingMode)

    enum ObjectResetType : qint32 {
        ORT_FirmwareVersion = 0,
        ORT_BasicSettings = 1,
        ORT_UserSettings = 2,
        ORT_LogFile = 3,
        ORT_AmpPresets = 4,
        ORT_EventLog = 5,
        ORT_Channel = 6,
        ORT_Reserved7 = 7,
        ORT_Reserved8 = 8,
        ORT_TarvexData = 9,
        ORT_IdSettings = 10,
        ORT_Reserved11 = 11,
    };
    Q_ENUM(ObjectResetType)

    using CRemId = CoreLib::DataTypes::CRemId;
    using CDeviceGuid = CoreLib::DataTypes::CDeviceGuid;
    using CDevicePropertyKey = CoreLib::DataTypes::CDevicePropertyKey;
    using CDeviceProperty = RemoteDriver::CDeviceProperty;
    using CControlFunctionInfo = RemoteDriver::CControlFunctionInfo;
    using PropertyInfoList = QList<QPair<RemoteDriver::CDeviceProperty, CMonitorPropertyInfo>>;
    // A property's polling change: its key and the speaker it is polled with.
    using PropertyPollList = QList<QPair<CDevicePropertyKey, SpeakerId>>;
    // One property of a take: its key monitored `monitors` times, then its polling set
    // `polls` times with `speaker` (0 of either: none of it).
    struct CPropertyTake
    {
        CDevicePropertyKey key;
        int monitors = 0;
        int polls = 0;
        SpeakerId speaker = 1;
    };
    using PropertyTakeList = QVector<CPropertyTake>;

    explicit ARemoteModule(QObject *parent = nullptr);
    ~ARemoteModule() override;

    // --- identity ---
    virtual quint8 companyCode() const = 0;
    virtual QString moduleType() const = 0;

    // --- polling ---
    virtual bool isPollOptimized() const;
    virtual void setPollOptimized(bool on);
    virtual int startPolling() = 0;
    virtual int stopPolling(bool all) = 0;
    virtual int pollingRefs() const = 0;

    // --- presets (answers only whether the command was passed on) ---
    virtual bool clearDevicePreset(DeviceUniqueId device, const QString &presetId) = 0;
    virtual bool loadDevicePreset(DeviceUniqueId device, const QString &presetId,
                                  const QString &backupPresetId) = 0;
    virtual bool readCurrentDevicePresetId(DeviceUniqueId device) = 0;
    virtual bool saveDevicePreset(DeviceUniqueId device, const QString &presetId) = 0;

    // --- devices ---
    // 0 added, 1 RemId held, 2 not for this module, 3 the device list failed.
    virtual int addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id) = 0;
    virtual int addressConflictedDevices(QList<QPair<quint16, int>> &list) const = 0;
    virtual bool containsDevice(const CRemId &remId) const = 0;
    virtual bool containsDevice(DeviceUniqueId device) const = 0;
    virtual EAccessLevel deviceAccessLevel() const = 0;
    virtual int deviceChannelCount(DeviceUniqueId device) const = 0;
    virtual int deviceChannelCount(const CDeviceGuid &guid) const = 0;
    virtual DeviceCommunication deviceCommunication(DeviceUniqueId device) const = 0;
    virtual int deviceCount() const = 0;
    virtual CDeviceGuid deviceGUID(DeviceUniqueId device) const = 0;
    virtual bool deviceInfo(DeviceUniqueId device, CDeviceInfo &info) const = 0;
    virtual QList<CDeviceInfo> deviceInfoList() const = 0;
    virtual QList<CRemId> deviceList() const = 0;
    virtual QList<DeviceUniqueId> deviceIdList() const = 0;
    // The RemId values that the check for RemIds in use more than once counts, in deviceIdList
    // order: each device whose state has no DST_Timeout and whose source is DS_Scan or
    // DS_Connected. This one reads deviceIdList, deviceState and deviceInfo of each device; a
    // module may answer the same from its list in one pass.
    virtual QList<quint16> foundRemIds() const;
    // The tally by RemId of the devices that foundRemIds lists, kept as they change: the
    // module's devices count in `tally` from now on (none: in no tally). False when the module
    // keeps no tally (this one); the check then asks foundRemIds.
    virtual bool setRemIdTally(CoreLib::Tools::CRemIdTally *tally);
    // The tally that the module's devices count in now; null when none.
    virtual const CoreLib::Tools::CRemIdTally *remIdTally() const;
    virtual bool deviceReset(DeviceUniqueId device) = 0;
    virtual bool deviceWink(DeviceUniqueId device, bool on, int seconds) = 0;
    virtual bool deviceWink(const CRemId &remId, bool on, int seconds) = 0;
    virtual bool objectReset(DeviceUniqueId device, ObjectResetType type, int channel) = 0;
    virtual bool rebootDevice(DeviceUniqueId device) = 0;
    virtual void remIdRange(CRemId &lowest, CRemId &highest) const = 0;
    virtual QList<quint16> remIds() const = 0;
    virtual bool removeDevice(DeviceUniqueId device) = 0;
    // 0 done, 1 unknown device, 2 RemId held, 3 RemId invalid for the module.
    virtual int replaceRemId(DeviceUniqueId device, const CRemId &remId) = 0;
    virtual bool setClock(DeviceUniqueId device, const QDateTime &dateTime) = 0;
    // Answers the level in force before.
    virtual EAccessLevel setDeviceAccessLevel(EAccessLevel level) = 0;
    virtual DeviceCommunication setDeviceCommunication(DeviceUniqueId device,
                                                       DeviceCommunication value) = 0;

    // --- device scanning ---
    virtual int deviceScanInterval() const = 0;
    virtual int deviceScanIntervalStreaming() const = 0;
    virtual bool isDeviceAutoScanning() const = 0;
    virtual bool isDeviceAutoScanningStreaming() const = 0;
    virtual void setDeviceAutoScanning(bool on) = 0;
    virtual void setDeviceAutoScanningStreaming(bool on) = 0;
    virtual void setDeviceScanInterval(int seconds) = 0;
    virtual void setDeviceScanIntervalStreaming(int seconds) = 0;

    // --- device properties and monitoring ---
    virtual bool containsDeviceProperty(const CDevicePropertyKey &key) const = 0;
    virtual QVariant deviceProperty(const CDevicePropertyKey &key, SpeakerId speaker,
                                    quint32 *state) const = 0;
    virtual bool devicePropertyEx(DeviceUniqueId device, const QString &propertyName, int &flags,
                                  int &number, QString &unit) const = 0;
    virtual bool devicePropertyRange(const CDeviceProperty &property, QVariant &min,
                                     QVariant &max, QVariant &step) = 0;
    virtual DeviceState deviceState(DeviceUniqueId device) const = 0;
    virtual bool enumMonitorDevicePropertyInfo(PropertyInfoList &list) = 0;
    virtual bool forceDevicePropertyChanged(const CDeviceProperty &property) = 0;
    virtual bool isDevicePropertySupported(const CDeviceGuid &guid, SpeakerId speaker,
                                           const QString &name) const = 0;
    virtual bool isDevicePropertySupported(DeviceUniqueId device, SpeakerId speaker,
                                           const QString &name) const = 0;
    virtual bool listMonitorDevicePropertyInfo(DeviceUniqueId device,
                                               PropertyInfoList &list) const = 0;
    virtual bool monitorDeviceProperty(bool on, const CDeviceProperty &property) = 0;
    // Several properties in one call, those of one device in a row sharing its look-ups; one
    // answer per property, in order, each what monitorDeviceProperty answers for it.
    // Default: monitorDeviceProperty for each.
    virtual QVector<bool> monitorDeviceProperties(bool on,
                                                  const QList<CDeviceProperty> &properties);
    // A run of one device's properties under the module's own id DEVICE, the properties' own
    // device ids left unread (they are the caller's): the run is handed on as it is, without a
    // copy of each property; one answer per property, as monitorDeviceProperties answers.
    // Default: monitorDeviceProperties on copies carrying DEVICE (the list itself when its ids
    // are DEVICE already).
    virtual QVector<bool> monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                                    const QList<CDeviceProperty> &properties);
    // Default: false, the record untouched.
    virtual bool monitorDevicePropertyInfo(const CDeviceProperty &property,
                                           CMonitorPropertyInfo &info);
    // The counts of several properties in one call, those of one device in a row sharing its
    // look-ups: INFOS gets one entry per property, in order (its counts, or zeros), and the
    // answer per property is what monitorDevicePropertyInfo answers for it.
    // Default: monitorDevicePropertyInfo for each.
    virtual QVector<bool> monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                                      QVector<CMonitorPropertyInfo> &infos);
    // The counts of a run of one device's properties under the module's own id DEVICE, the
    // properties' own device ids left unread, as monitorDevicePropertiesInfo gives them.
    // Default: monitorDevicePropertiesInfo on copies carrying DEVICE (the list itself when its
    // ids are DEVICE already).
    virtual QVector<bool> monitorDevicePropertiesInfoOf(DeviceUniqueId device,
                                                        const QList<CDeviceProperty> &properties,
                                                        QVector<CMonitorPropertyInfo> &infos);
    virtual bool setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value) = 0;
    virtual bool setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property) = 0;
    virtual bool setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                          SpeakerId speaker) = 0;
    // Several polling changes of one mode in one call, those of one device in a row sharing its
    // look-ups; one answer per entry, in order, each what setDevicePropertyPolling(mode, key,
    // speaker) answers for it, the entries taken in order (a key listed twice counts twice).
    // Default: setDevicePropertyPolling for each.
    virtual QVector<bool> setDevicePropertiesPolling(PollingMode mode,
                                                     const PropertyPollList &polls);
    // A run of one device's polling changes under the module's own id DEVICE, the keys' own
    // device ids left unread; answered as setDevicePropertiesPolling answers.
    // Default: setDevicePropertiesPolling on copies carrying DEVICE (the list itself when its
    // ids are DEVICE already).
    virtual QVector<bool> setDevicePropertiesPollingOf(PollingMode mode, DeviceUniqueId device,
                                                       const PropertyPollList &polls);
    // The monitors and polls of a take in one call, as monitorDeviceProperties over the
    // entries' keys, each repeated `monitors` times in a row, then setDevicePropertiesPolling in
    // MODE over their keys, each repeated `polls` times, set them up: a property taken by
    // several takers is looked up once for all its references. One answer per entry, what
    // monitorDeviceProperties answers for its key (false for an entry with no monitor).
    // Default: those two calls on the repeated entries (none for an empty one).
    virtual QVector<bool> takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes);
    // A run of one device's takes under the module's own id DEVICE, the keys' own device ids
    // left unread; answered as takeDeviceProperties answers. Default: the two calls of
    // takeDeviceProperties in their ...Of forms.
    virtual QVector<bool> takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                                 const PropertyTakeList &takes);

    // --- control functions ---
    virtual bool controlFunctionInfo(RemoteControlType type, const QString &function,
                                     CControlFunctionInfo &info) const = 0;
    virtual bool listControlTypesForFunction(const QString &function,
                                             QList<RemoteControlType> &types) const = 0;
    virtual void listPropertiesForControls(RemoteControlType type, QStringList &list,
                                           const CDeviceGuid &guid, SpeakerId speaker,
                                           int channel) const = 0;

    // --- interfaces ---
    virtual bool addInterface(const CRemoteInterface &info) = 0;
    virtual CanDataRate canDataRate() const = 0;
    virtual bool closeInterface(const QString &name, bool mode) = 0;
    // The same close in steps, so that a rig's worth of devices never holds the caller's
    // thread for long: each call takes at most MAXDEVICES of the interface's devices offline,
    // reporting their source changes as closeInterface does, and the call that finds none left
    // closes the interface itself. Answers 1 while devices are left (call again), 0 once the
    // interface is closed, -1 when its close failed (it stays open). An empty name or a
    // MAXDEVICES under 1 closes at once. Default: closeInterface at once.
    virtual int closeInterfaceStep(const QString &name, bool mode, int maxDevices);
    virtual bool containsInterface(const QString &name) const = 0;
    virtual int interfaceBusload(const QString &name) const = 0;
    virtual int interfaceConfigDialog(const QString &name, QWidget *parent,
                                      Qt::WindowFlags flags) = 0;
    virtual int interfaceCountOpen() const = 0;
    virtual CRemoteInterface interfaceInfo(const QString &name) const = 0;
    virtual QList<CRemoteInterface> interfaceInfoList() const = 0;
    virtual int interfaceOpenCount(const QString &name) const = 0;
    virtual bool isInterfaceOpen(const QString &name) const = 0;
    virtual bool isInterfaceReadOnly(const QString &name) const = 0;
    virtual CanMaster masterId() const = 0;
    // 0 success, else the module's error code (text in errorText when given).
    virtual int openInterface(const QString &name, QString *errorText) = 0;
    virtual int pendingDataPackages() = 0;
    virtual int pendingDataPackages(const QString &name) = 0;
    virtual bool removeInterface(const QString &name) = 0;
    virtual bool resetInterface(const QString &name) = 0;
    virtual void setCanDataRate(CanDataRate rate) = 0;
    virtual bool setInterfaceInfo(const CRemoteInterface &info) = 0;
    virtual bool setInterfaceName(const QString &oldName, const QString &newName) = 0;
    virtual void setInterfaceReadOnly(const QString &name, bool readOnly) = 0;
    virtual void setMasterId(CanMaster master) = 0;
    virtual bool supportsInterfaceType(const QString &type) = 0;

    // --- interface scanning ---
    virtual bool addDedicatedInterfaceAddressForScan(const QString &type,
                                                     const QString &address) = 0;
    virtual int interfaceScanInterval() const = 0;
    virtual bool isInterfaceAutoScanning() const = 0;
    virtual QStringList listDedicatedInterfaceAddressForScan(const QString &type) = 0;
    virtual bool removeDedicatedInterfaceAddressForScan(const QString &type,
                                                        const QString &address) = 0;
    virtual void setInterfaceAutoScanning(bool on) = 0;
    virtual void setInterfaceScanInterval(int seconds) = 0;

    // --- remote ids ---
    virtual int setRemId(DeviceUniqueId device, const CRemId &remId, bool send) = 0;

    // --- speakers ---
    virtual int addSpeaker(DeviceUniqueId device, int channel, SpeakerId speaker) = 0;
    virtual bool isSpeakerSupportedByDevice(DeviceUniqueId device, SpeakerId speaker) const = 0;
    virtual bool listCurrentDeviceSpeakerSetups(DeviceUniqueId device,
                                                QList<QPair<int, SpeakerId>> &list) = 0;
    virtual SpeakerId speakerId(DeviceUniqueId device, int channel) const = 0;

public slots:
    virtual void scanDevices() = 0;
    virtual void scanForFirmwareUpdateBrokenDevices() = 0;
    virtual void scanInterfaces() = 0;

signals:
    void deviceAdded(quint16 deviceId, quorvel::RemLib::CDeviceInfo info);
    void deviceAddressConflict(int deviceCount);
    void deviceConflict(quorvel::CoreLib::DataTypes::CRemId remId,
                        quorvel::RemLib::DeviceConflicts conflicts);
    void deviceInterfaceChanged(quint16 deviceId, QString interfaceName);
    void devicePresetCleared(quint16 deviceId, QString presetId);
    void devicePresetIdRead(quint16 deviceId, QString presetId, bool modified);
    void devicePresetLoaded(quint16 deviceId, QString presetId);
    void devicePresetSaved(quint16 deviceId, QString presetId);
    void devicePropertyChanged(quorvel::RemLib::RemoteDriver::CDeviceProperty property);
    // The device refused a write of the property, or the write failed on the way, with the
    // module's status code and its words (the status's name). The property carries the value
    // the device holds when the module knows it; otherwise that value follows through
    // devicePropertyChanged.
    void devicePropertyWriteFailed(quorvel::RemLib::RemoteDriver::CDeviceProperty property,
                                   int status, QString reason);
    void deviceRemoved(quint16 deviceId);
    void deviceSourceChanged(quint16 deviceId, quorvel::RemLib::CDeviceInfo info,
                             quorvel::RemLib::DeviceSource oldSource);
    void deviceSourceChanging(quint16 deviceId, quorvel::RemLib::CDeviceInfo info,
                              quorvel::RemLib::DeviceSource newSource, bool &accept);
    void deviceSpeakerChanged(quint16 deviceId, int channel, quint16 newSpeakerId,
                              quint16 oldSpeakerId);
    void deviceSpeakerChanging(quint16 deviceId, int channel, quint16 newSpeakerId,
                               quint16 oldSpeakerId);
    void deviceTimeout(quint16 deviceId, bool timeout, int seconds = -1);
    // Why a found device stays unconnected changed; DCF_None once it connected.
    void deviceConnectFailure(quint16 deviceId, quorvel::RemLib::DeviceConnectFailure failure);
    void errorMessage(quorvel::RemLib::CRemoteModuleErrorData data);
    void interfaceAdded(QString name);
    void interfaceClosed(QString name, uint instance);
    void interfaceClosing(QString name, uint instance);
    void interfaceOpened(QString name, uint instance);
    void interfaceOpening(QString name, uint instance);
    void interfaceError(QString name, int errorCode, QString errorString);
    // The network's DNS-SD daemon dropped count services of the interface whose devices still
    // answer (its record cache is probably too small); 0 once that no longer holds.
    void servicesDropped(QString name, int count);
    void interfaceFound(quorvel::RemLib::CRemoteInterface info);
    void interfaceLost(quorvel::RemLib::CRemoteInterface info);
    void interfaceRemoved(quorvel::RemLib::CRemoteInterface info);
    void releaseDeviceId(quint16 deviceId);
    void requestNewDeviceId(quint16 &deviceId);
    void scanningDevices(bool finished = false);
    void scanningDevicesStreaming(bool finished = false);
    void scanningInterfaces(bool finished,
                            QList<quorvel::RemLib::CRemoteInterface> allScannedIfcs
                            = QList<quorvel::RemLib::CRemoteInterface>());
};

} // namespace quorvel::RemLib

// The driver's property record travels by value in devicePropertyChanged.
Q_DECLARE_METATYPE(quorvel::RemLib::RemoteDriver::CDeviceProperty)
