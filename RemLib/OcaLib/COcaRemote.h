#pragma once

#include "ARemoteModule.h"
#include "CPollReferenceList.h"

#include "CPropertyKey.h"
#include "COcaMonitorPropertyInfo.h"

#include "CMonitorPropertyData.h"
#include "COcaDeviceAddress.h"
#include "COcaErrorData.h"
#include "COcaInterface.h"
#include "OcaLibTypes.h"
#include "dataTypes/CDeviceIdManager.h"

#include <QHash>

#include <memory>
#include <mutex>

namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
class CObjectDef;
}

namespace quorvel::RemLib::OcaLib {

class COcaLib;
class COcaDeviceList;
class COcaFirmwareUpdate;

// Copies code, message, help index, method and module one to one.
HAVREL_EXPORT void ocaError2RemoteModuleError(CRemoteModuleErrorData &out,
                                              const COcaErrorData &in);

// The device API over the OCA device layer. The module creates the layer's singleton (its Qt
// child) and works on the layer's device and interface lists under the layer's lock (taken
// only while the singleton exists, released on every path). Module signals go out after the
// lock is released, except the source changes of closeInterface, which run with the lock
// held: their receivers must not block. The id map has a mutex of its own because the layer
// asks for new ids from its own threads. Main thread only otherwise.
class HAVREL_EXPORT COcaRemote : public ARemoteModule
{
    Q_OBJECT
public:
    using DevicePair = QPair<CRemId, quint16>;

    COcaRemote(RemoteDriver::CRemoteDriver *driver, QObject *parent = nullptr);
    ~COcaRemote() override;

    // --- identity ---
    quint8 companyCode() const override { return 0xA7; }
    QString moduleType() const override { return QStringLiteral("COcaRemote"); }

    // --- polling ---
    int startPolling() override;
    int stopPolling(bool all) override;
    int pollingRefs() const override { return m_pollingRefs; }

    // --- presets ---
    bool clearDevicePreset(DeviceUniqueId device, const QString &presetId) override;
    bool loadDevicePreset(DeviceUniqueId device, const QString &presetId,
                          const QString &backupPresetId) override;
    bool readCurrentDevicePresetId(DeviceUniqueId device) override;
    bool saveDevicePreset(DeviceUniqueId device, const QString &presetId) override;

    // --- devices ---
    int addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id) override;
    int addressConflictedDevices(QList<QPair<quint16, int>> &list) const override;
    bool containsDevice(const CRemId &remId) const override;
    bool containsDevice(DeviceUniqueId device) const override;
    EAccessLevel deviceAccessLevel() const override;
    int deviceChannelCount(DeviceUniqueId device) const override;
    int deviceChannelCount(const CDeviceGuid &guid) const override;
    DeviceCommunication deviceCommunication(DeviceUniqueId device) const override;
    int deviceCount() const override;
    CDeviceGuid deviceGUID(DeviceUniqueId device) const override;
    bool deviceInfo(DeviceUniqueId device, CDeviceInfo &info) const override;
    QList<CDeviceInfo> deviceInfoList() const override;
    QList<CRemId> deviceList() const override;
    QList<DeviceUniqueId> deviceIdList() const override;
    QList<quint16> foundRemIds() const override;
    bool setRemIdTally(CoreLib::Tools::CRemIdTally *tally) override;
    const CoreLib::Tools::CRemIdTally *remIdTally() const override;
    bool deviceReset(DeviceUniqueId device) override;
    bool deviceWink(DeviceUniqueId device, bool on, int seconds) override;
    bool deviceWink(const CRemId &remId, bool on, int seconds) override;
    bool objectReset(DeviceUniqueId device, ObjectResetType type, int value) override;
    bool rebootDevice(DeviceUniqueId) override { return false; }
    void remIdRange(CRemId &lowest, CRemId &highest) const override;
    QList<quint16> remIds() const override;
    bool removeDevice(DeviceUniqueId device) override;
    int replaceRemId(DeviceUniqueId device, const CRemId &remId) override;
    bool setClock(DeviceUniqueId device, const QDateTime &dateTime) override;
    EAccessLevel setDeviceAccessLevel(EAccessLevel level) override;
    DeviceCommunication setDeviceCommunication(DeviceUniqueId device,
                                               DeviceCommunication value) override;

    // --- device scanning: no meaning on OCA ---
    int deviceScanInterval() const override { return 0; }
    int deviceScanIntervalStreaming() const override { return 0; }
    bool isDeviceAutoScanning() const override { return true; }
    bool isDeviceAutoScanningStreaming() const override { return false; }
    void setDeviceAutoScanning(bool) override { }
    void setDeviceAutoScanningStreaming(bool) override { }
    void setDeviceScanInterval(int) override { }
    void setDeviceScanIntervalStreaming(int) override { }

    // --- device properties and monitoring ---
    bool containsDeviceProperty(const CDevicePropertyKey &key) const override;
    QVariant deviceProperty(const CDevicePropertyKey &key, SpeakerId speaker,
                            quint32 *rxCount) const override;
    bool devicePropertyEx(DeviceUniqueId device, const QString &propertyName, int &a,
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
    // Answers whether the device had matching entries (their number is countMonitorEntries).
    bool listMonitorDevicePropertyInfo(DeviceUniqueId device,
                                       PropertyInfoList &list) const override;
    bool monitorDeviceProperty(bool on, const CDeviceProperty &property) override;
    // One library lock for the list; per device its RemId and interface read once and its new
    // property objects made in one pass.
    QVector<bool> monitorDeviceProperties(bool on,
                                          const QList<CDeviceProperty> &properties) override;
    // The same under DEVICE, the properties' own ids unread.
    QVector<bool> monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                            const QList<CDeviceProperty> &properties) override;
    bool monitorDevicePropertyInfo(const CDeviceProperty &property,
                                   CMonitorPropertyInfo &info) override;
    // One library lock for the list; per device its RemId and interface read once.
    QVector<bool> monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                              QVector<CMonitorPropertyInfo> &infos) override;
    QVector<bool> monitorDevicePropertiesInfoOf(DeviceUniqueId device,
                                                const QList<CDeviceProperty> &properties,
                                                QVector<CMonitorPropertyInfo> &infos) override;
    bool setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                  SpeakerId speaker) override;
    // One library lock for the list; per device its RemId and interface read once.
    QVector<bool> setDevicePropertiesPolling(PollingMode mode,
                                             const PropertyPollList &polls) override;
    QVector<bool> setDevicePropertiesPollingOf(PollingMode mode, DeviceUniqueId device,
                                               const PropertyPollList &polls) override;
    // Each entry's object number resolved once for its monitors and its polls.
    QVector<bool> takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes) override;
    QVector<bool> takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                         const PropertyTakeList &takes) override;

    // The number of entries of the device (listed or not) that listMonitorDevicePropertyInfo
    // walks; 0 for device id 0.
    int countMonitorEntries(DeviceUniqueId device, PropertyInfoList &list) const;

    // Definitions through the driver.
    bool objectDef(const CDeviceProperty &property, RemoteDriver::CObjectDef &def) const;
    bool iDeviceProperty(const QString &modelName, SpeakerId speaker, const QString &name,
                         RemoteDriver::CObjectDef &def) const;
    bool iDeviceProperty(DeviceUniqueId device, int channel, const QString &name,
                         RemoteDriver::CObjectDef &def, OcaIfcHandle *handle = nullptr) const;
    bool iDeviceProperty(const CRemId &remId, int channel, const QString &name,
                         RemoteDriver::CObjectDef &def, OcaIfcHandle *handle = nullptr) const;

    // --- control functions ---
    bool controlFunctionInfo(RemoteControlType type, const QString &function,
                             CControlFunctionInfo &info) const override;
    bool listControlTypesForFunction(const QString &function,
                                     QList<RemoteControlType> &types) const override;
    void listPropertiesForControls(RemoteControlType type, QStringList &list,
                                   const CDeviceGuid &guid, SpeakerId speaker,
                                   int channel) const override;

    // --- interfaces ---
    bool addInterface(const CRemoteInterface &info) override;
    CanDataRate canDataRate() const override { return 100; }
    bool closeInterface(const QString &name, bool mode) override;
    int closeInterfaceStep(const QString &name, bool mode, int maxDevices) override;
    bool containsInterface(const QString &name) const override;
    int interfaceBusload(const QString &) const override { return -1; }
    int interfaceConfigDialog(const QString &, QWidget *, Qt::WindowFlags) override { return 3; }
    int interfaceCountOpen() const override;
    CRemoteInterface interfaceInfo(const QString &name) const override;
    QList<CRemoteInterface> interfaceInfoList() const override;
    int interfaceOpenCount(const QString &name) const override;
    bool isInterfaceOpen(const QString &name) const override;
    bool isInterfaceReadOnly(const QString &) const override { return false; }
    CanMaster masterId() const override { return 1; }
    int openInterface(const QString &name, QString *errorText) override;
    int pendingDataPackages() override { return 0; }
    int pendingDataPackages(const QString &) override { return 0; }
    bool removeInterface(const QString &name) override;
    bool resetInterface(const QString &) override { return true; }
    void setCanDataRate(CanDataRate) override { }
    bool setInterfaceInfo(const CRemoteInterface &info) override;
    bool setInterfaceName(const QString &oldName, const QString &newName) override;
    void setInterfaceReadOnly(const QString &, bool) override { }
    void setMasterId(CanMaster) override { }
    bool supportsInterfaceType(const QString &type) override;

    // --- interface scanning: no dedicated addresses on OCA ---
    bool addDedicatedInterfaceAddressForScan(const QString &, const QString &) override
    {
        return false;
    }
    int interfaceScanInterval() const override { return 0; }
    bool isInterfaceAutoScanning() const override { return true; }
    QStringList listDedicatedInterfaceAddressForScan(const QString &) override { return {}; }
    bool removeDedicatedInterfaceAddressForScan(const QString &, const QString &) override
    {
        return false;
    }
    void setInterfaceAutoScanning(bool) override { }
    void setInterfaceScanInterval(int) override { }

    // --- remote ids ---
    int setRemId(DeviceUniqueId device, const CRemId &remId, bool send) override;

    // --- speakers ---
    int addSpeaker(DeviceUniqueId device, int channel, SpeakerId speaker) override;
    bool isSpeakerSupportedByDevice(DeviceUniqueId device, SpeakerId speaker) const override;
    bool listCurrentDeviceSpeakerSetups(DeviceUniqueId device,
                                        QList<QPair<int, SpeakerId>> &list) override;
    SpeakerId speakerId(DeviceUniqueId device, int channel) const override;

    // --- firmware update (the application's update control calls these directly) ---
    bool firmwareUpdateStart(const QList<CRemId> &remIds, const QString &updateFile);
    void firmwareUpdateTerminate(bool deleteLater);
    bool isFirmwareUpdating() const { return m_firmwareUpdate != nullptr; }
    bool firmwareUpdateConnectSignals();
    void firmwareUpdateDisconnectSignals();

    // --- poll reference list ---
    void updateDeviceKeyInPollReferenceList(const COcaDeviceAddress &oldAddress,
                                            const COcaDeviceAddress &newAddress);
    int pollReferenceCount() const { return int(m_pollReferenceList.size()); }

public slots:
    void onErrorMessage(const quorvel::RemLib::OcaLib::COcaErrorData &data);
    void onDeviceRemoved(quint16 deviceId);
    void scanDevices() override;
    void scanForFirmwareUpdateBrokenDevices() override { }
    void scanInterfaces() override;
    void onOcaInterfacesScanning(quorvel::RemLib::OcaLib::OcaScanState state,
                                 QList<quorvel::RemLib::OcaLib::COcaInterface *> interfaces);
    void onOcaInterfacesScanning(quorvel::RemLib::OcaLib::OcaScanState state);
    void firmwareUpdateAbort();

signals:
    void firmwareUpdateFinished(QList<quorvel::CoreLib::DataTypes::CRemId> devicesSuccess,
                                QList<quorvel::CoreLib::DataTypes::CRemId> devicesFailed);
    void firmwareUpdateStepProgress(int progress);
    void firmwareUpdateStatusInfo(QString statusInfo);
    void firmwareUpdateLoggingInfo(QString loggingInfo);

protected slots:
    void onDeviceAdded(quint16 deviceId);
    void onDeviceAddressConflict(quint16 deviceId, int deviceCount);
    void onDeviceInterfaceChanged(quint16 deviceId,
                                  quorvel::RemLib::OcaLib::OcaIfcHandle previous);
    void onDeviceSourceChanged(quint16 deviceId, quorvel::RemLib::OcaLib::OcaDeviceSource oldSource,
                               quorvel::RemLib::OcaLib::OcaDeviceSource newSource);
    void onDeviceSourceChanging(quint16 deviceId, uint newAddressKey,
                                quorvel::RemLib::OcaLib::OcaDeviceSource oldSource,
                                quorvel::RemLib::OcaLib::OcaDeviceSource newSource,
                                bool &accept);
    void onDeviceStateChanged(quint16 deviceId, quorvel::RemLib::OcaLib::OcaDeviceStates oldState,
                              quorvel::RemLib::OcaLib::OcaDeviceStates newState);
    void onDeviceTypeConflict(quint16 deviceId, uint guid);
    void onDeviceConnectFailureChanged(quint16 deviceId, OcaConnectFailure failure);
    void onDeviceConflictClear(quint16 deviceId, uint guid);
    void onDeviceValueChanged(quint16 deviceId,
                              const quorvel::RemLib::OcaLib::CMonitorPropertyData &data,
                              uint ono, const QVariant &value);
    void onDeviceValueWriteFailed(quint16 deviceId,
                                  const quorvel::RemLib::OcaLib::CMonitorPropertyData &data,
                                  uint ono, int status);
    void onDeviceVersionConflict(quint16 deviceId, uint guid);
    void onInterfaceClosed(const QString &name, uint instance);
    void onInterfaceClosing(const QString &name, uint instance);
    void onInterfaceFound(quorvel::RemLib::OcaLib::COcaInterface *ifc);
    void onInterfaceLost(const QString &name);
    void onInterfaceOpened(const QString &name, uint instance);
    void onInterfaceOpening(const QString &name, uint instance);
    void onRequestNewDeviceId(quint16 &deviceId);

private:
    // The list's monitors, each under DEVICE, or under its own id when DEVICE is 0.
    QVector<bool> monitorPropertiesUnder(bool on, DeviceUniqueId device,
                                         const QList<CDeviceProperty> &properties);
    // The same for the list's counts and for a list of polling changes.
    QVector<bool> countsUnder(DeviceUniqueId device, const QList<CDeviceProperty> &properties,
                              QVector<CMonitorPropertyInfo> &infos);
    QVector<bool> pollsUnder(PollingMode mode, DeviceUniqueId device,
                             const PropertyPollList &polls);
    QVector<bool> takesUnder(PollingMode mode, DeviceUniqueId device, const PropertyTakeList &takes);
    void connectLibrary();
    // Device id 0 gives neutral; else fn runs with the layer's lock held (neutral without a
    // layer).
    template<typename R, typename Fn>
    R onDevice(DeviceUniqueId device, R neutral, Fn &&fn) const;
    // Id map access under its own mutex.
    DeviceUniqueId idOfRemId(quint16 remId) const;
    quint16 remIdOfId(DeviceUniqueId device) const;
    void registerId(quint16 remId, DeviceUniqueId device);
    void releaseId(DeviceUniqueId device);
    void dropReservation(DeviceUniqueId device);

    // Property and monitor helpers (lock held by the caller).
    static CMonitorPropertyData monitorData(const CDeviceProperty &property, bool monitoring);
    static CMonitorPropertyData monitorData(const CDevicePropertyKey &key, bool monitoring);
    // The poll reference entry of one resolved property counted up (TIMES references at once)
    // or down; an object number whose entry is new goes to CREATED (made by the caller, with
    // the others of the device).
    bool monitorResolvedProperty(bool on, COcaDeviceList &devices, DeviceUniqueId device,
                                 const CPropertyKey &key, QVector<uint> &created, int times = 1);
    bool setDevicePropertyPolling(PollingMode mode, DeviceUniqueId device,
                                  const CMonitorPropertyData &data);
    // A resolved property's polling change, the library locked by the caller.
    bool setResolvedPolling(PollingMode mode, const CPropertyKey &key);
    bool setDevicePropertyPollingHelper(CPropertyKey key, COcaMonitorPropertyInfo *entry, bool on);
    void removeDeviceFromPollReferenceList(quint16 remId, OcaIfcHandle handle);
    // The device part of a poll reference key: its RemId and interface handle.
    static quint64 pollReferenceDeviceOf(quint64 key);
    static quint64 pollReferenceDevice(quint16 remId, OcaIfcHandle handle);
    // The driver definition of name for the device's channel (speaker of the channel, 1 for 0).
    bool channelObject(DeviceUniqueId device, int channel, const QString &name,
                       RemoteDriver::CObjectDef &def) const;

    // Takes at most LIMIT (all for a negative one) of the devices on the interface HANDLE
    // offline, each reported as it goes (the layer's lock held by the caller); answers how many
    // went. A device whose change is refused stays and does not count.
    int takeDevicesOffline(COcaLib &lib, OcaIfcHandle handle, int limit);

    // Closing an interface ends a running update: its end is reported (every device failed)
    // unless the update reported it already, then the object is cancelled and let go.
    void endFirmwareUpdateOnClose();
    void onFirmwareUpdateFinished();

    // Conversion between the layer's and the library's interface records.
    static CRemoteInterface toRemote(const COcaInterface &ifc);
    COcaInterface toOca(const CRemoteInterface &info) const;

    int m_pollingRefs = 0;
    std::unique_ptr<CoreLib::Tools::CDeviceIdManager> m_deviceIdManager;
    COcaFirmwareUpdate *m_firmwareUpdate = nullptr;
    bool m_firmwareUpdateEnded = false;
    QList<CRemId> m_firmwareUpdateRemIds;
    CPollReferenceList<COcaMonitorPropertyInfo> m_pollReferenceList{&COcaRemote::pollReferenceDeviceOf};
    QHash<quint16, OcaIfcHandle> m_remIdInterfaceHandles;
    RemoteDriver::CRemoteDriver *m_driver = nullptr;
    // Guards m_deviceIdManager and m_reservedIds (a standard mutex, so race checkers see it).
    mutable std::mutex m_idMutex;
    QList<DeviceUniqueId> m_reservedIds;
};

} // namespace quorvel::RemLib::OcaLib
