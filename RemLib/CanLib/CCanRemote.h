#pragma once

#include "ARemoteModule.h"
#include "CPollReferenceList.h"

#include "CCanErrorData.h"
#include "CCanRxMessage.h"
#include "CCanTxMessage.h"
#include "CarnitTypes.h"
#include "CanDevice/CCanDeviceAddress.h"
#include "CanDevice/CanDeviceTypes.h"
#include "Object/CObjectAddress.h"
#include "CCommonInfo.h"
#include "dataTypes/CDeviceIdManager.h"

#include <QHash>

#include <memory>

namespace quorvel::Carnit {
class CCanInterface;
}
namespace quorvel::RemLib::RemoteDriver {
class CRemoteDriver;
class CObjectDef;
}

namespace quorvel::RemLib::CanLib {

class CCanLib;
namespace CanStream {
class AStreaming;
}

// Copies code, message, help index, method and module one to one.
HAVREL_EXPORT void canError2RemoteModuleError(CRemoteModuleErrorData &out,
                                              const CCanErrorData &in);

// The device API over the CAN device layer. The module creates the layer (its Qt child) and
// works on the layer's lists under the layer's lock (CCanLib::CLocker: every operation that
// touches a list, released on every path). Module signals are emitted after the lock is
// released, except the source changes of closeInterface and addSpeaker's
// deviceSpeakerChanged, which go out with the lock held: their receivers must not block.
// Main thread only.
class HAVREL_EXPORT CCanRemote : public ARemoteModule
{
    Q_OBJECT
public:
    // Plug-ins from the layer's default folder.
    CCanRemote(RemoteDriver::CRemoteDriver *driver, QObject *parent = nullptr);
    // Plug-ins from the given folder only.
    CCanRemote(RemoteDriver::CRemoteDriver *driver, const QString &pluginFolder,
               QObject *parent = nullptr);
    ~CCanRemote() override;

    // The CAN device layer (for the firmware update and the developer views).
    CCanLib *canLib() const { return m_canLib; }

    // --- identity ---
    quint8 companyCode() const override { return 0xA7; }
    QString moduleType() const override { return QStringLiteral("CCanRemote"); }

    // --- polling ---
    bool isPollOptimized() const override;
    void setPollOptimized(bool on) override;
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
    // True when at least one frame was queued.
    bool deviceWink(const CRemId &remId, bool on, int seconds) override;
    bool objectReset(DeviceUniqueId device, ObjectResetType type, int channel) override;
    bool rebootDevice(DeviceUniqueId device) override;
    void remIdRange(CRemId &lowest, CRemId &highest) const override;
    QList<quint16> remIds() const override;
    bool removeDevice(DeviceUniqueId device) override;
    int replaceRemId(DeviceUniqueId device, const CRemId &remId) override;
    bool setClock(DeviceUniqueId device, const QDateTime &dateTime) override;
    EAccessLevel setDeviceAccessLevel(EAccessLevel level) override;
    DeviceCommunication setDeviceCommunication(DeviceUniqueId device,
                                               DeviceCommunication value) override;

    // The device's key (empty when unknown); by RemId through the id map.
    CanDevice::CCanDeviceAddress deviceAddress(DeviceUniqueId device) const;
    CanDevice::CCanDeviceAddress deviceAddress(const CRemId &remId) const;
    // The RemId's address on the channel of the interface the module holds for it.
    CanDevice::CCanDeviceAddress remId2CanAddress(const CRemId &remId) const;
    // 0 done, 1 empty key, 2 unknown device, 4 invalid or refused address.
    int setDeviceAddress(DeviceUniqueId device, const CanDevice::CCanDeviceAddress &address,
                         bool send);

    // --- device scanning ---
    int deviceScanInterval() const override;
    int deviceScanIntervalStreaming() const override;
    bool isDeviceAutoScanning() const override;
    bool isDeviceAutoScanningStreaming() const override;
    void setDeviceAutoScanning(bool on) override;
    void setDeviceAutoScanningStreaming(bool on) override;
    void setDeviceScanInterval(int seconds) override;
    void setDeviceScanIntervalStreaming(int seconds) override;

    // --- device properties and monitoring ---
    bool containsDeviceProperty(const CDevicePropertyKey &key) const override;
    QVariant deviceProperty(const CDevicePropertyKey &key, SpeakerId speaker,
                            quint32 *rxCount) const override;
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
    // True when the device has entries (a non-zero count).
    bool listMonitorDevicePropertyInfo(DeviceUniqueId device,
                                       PropertyInfoList &list) const override;
    bool monitorDeviceProperty(bool on, const CDeviceProperty &property) override;
    // The lists under one library lock, each device's driver GUID and address read once for
    // its run of properties; an unknown property is reported after the lock is left.
    QVector<bool> monitorDeviceProperties(bool on,
                                          const QList<CDeviceProperty> &properties) override;
    QVector<bool> monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                            const QList<CDeviceProperty> &properties) override;
    QVector<bool> monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                              QVector<CMonitorPropertyInfo> &infos) override;
    QVector<bool> monitorDevicePropertiesInfoOf(DeviceUniqueId device,
                                                const QList<CDeviceProperty> &properties,
                                                QVector<CMonitorPropertyInfo> &infos) override;
    bool monitorDevicePropertyInfo(const CDeviceProperty &property,
                                   CMonitorPropertyInfo &info) override;
    // False when no definition is found or the layer refuses the value.
    bool setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                  SpeakerId speaker) override;
    // One library lock for the list's poll changes.
    QVector<bool> setDevicePropertiesPolling(PollingMode mode,
                                             const PropertyPollList &polls) override;
    QVector<bool> setDevicePropertiesPollingOf(PollingMode mode, DeviceUniqueId device,
                                               const PropertyPollList &polls) override;
    // Each entry's object looked up once for its monitors and once for its polls (once for
    // both when it polls with the first speaker).
    QVector<bool> takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes) override;
    QVector<bool> takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                         const PropertyTakeList &takes) override;

    // Object lookup: 0 found (address filled), 1 unknown object or a device without driver
    // GUID, -2 device id 0, -3 channel out of range, -4 record out of range.
    int iIsObjectFunction(DeviceUniqueId device, const QString &name,
                          Object::CObjectAddress &address, SpeakerId speaker, int channel,
                          int record) const;
    int iIsObjectFunction(const CDeviceProperty &property, Object::CObjectAddress &address,
                          SpeakerId speaker) const;
    // The definition of a property; speaker 0 takes the channel's speaker (1 when none).
    bool iDeviceProperty(DeviceUniqueId device, int channel, const QString &name,
                         RemoteDriver::CObjectDef &definition, SpeakerId speaker = 0) const;
    void objectKey2DeviceProperty(quint64 key, CDeviceProperty &property) const;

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
    CanDataRate canDataRate() const override { return m_canDataRate; }
    bool closeInterface(const QString &name, bool mode) override;
    // Closes the interface with the first step (so that no frame moves a device back) and
    // then moves its devices to the virtual channel, at most MAXDEVICES a step.
    int closeInterfaceStep(const QString &name, bool mode, int maxDevices) override;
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
    CanMaster masterId() const override;
    int openInterface(const QString &name, QString *errorText) override;
    int pendingDataPackages() override;
    int pendingDataPackages(const QString &name) override;
    bool removeInterface(const QString &name) override;
    bool resetInterface(const QString &name) override;
    void setCanDataRate(CanDataRate rate) override;
    bool setInterfaceInfo(const CRemoteInterface &info) override;
    bool setInterfaceName(const QString &oldName, const QString &newName) override;
    void setInterfaceReadOnly(const QString &name, bool readOnly) override;
    void setMasterId(CanMaster master) override;
    bool supportsInterfaceType(const QString &type) override;

    static void commonInfo2RemoteInterface(const Carnit::CCommonInfo &in, CRemoteInterface &out);
    static void remoteInterface2CommonInfo(const CRemoteInterface &in, Carnit::CCommonInfo &out);

    // --- interface scanning ---
    bool addDedicatedInterfaceAddressForScan(const QString &type,
                                             const QString &address) override;
    int interfaceScanInterval() const override;
    bool isInterfaceAutoScanning() const override;
    QStringList listDedicatedInterfaceAddressForScan(const QString &type) override;
    bool removeDedicatedInterfaceAddressForScan(const QString &type,
                                                const QString &address) override;
    void setInterfaceAutoScanning(bool on) override;
    void setInterfaceScanInterval(int seconds) override;

    // --- remote ids ---
    int setRemId(DeviceUniqueId device, const CRemId &remId, bool send) override;

    // --- speakers ---
    int addSpeaker(DeviceUniqueId device, int channel, SpeakerId speaker) override;
    bool isSpeakerSupportedByDevice(DeviceUniqueId device, SpeakerId speaker) const override;
    bool listCurrentDeviceSpeakerSetups(DeviceUniqueId device,
                                        QList<QPair<int, SpeakerId>> &list) override;
    SpeakerId speakerId(DeviceUniqueId device, int channel) const override;

    // --- poll reference list ---
    void updateDeviceKeyInPollReferenceList(const CanDevice::CCanDeviceAddress &oldAddress,
                                            const CanDevice::CCanDeviceAddress &newAddress);
    void removeDeviceFromPollReferenceList(const CRemId &remId);
    // The CAN library's objects of the RemId's references removed (cyclic polls turned off
    // first); the references stay.
    void removeObjectsOfPollReferences(const CRemId &remId);
    void clearPollReferenceList();
    // The device part of a poll reference key: the RemId bits of its device address.
    static quint64 pollReferenceDeviceOf(quint64 key);
    int pollReferenceCount() const { return int(m_pollReferenceList.size()); }

    // --- CAN frame logging ---
    void enableCanMessageLogging(bool on);
    bool canMessageLoggingEnabled() const { return m_canMessageLogging; }

public slots:
    void scanDevices() override;
    void scanForFirmwareUpdateBrokenDevices() override;
    void scanInterfaces() override;
    virtual void onCANRequestNewDeviceId(quint16 &deviceId);
    virtual void onDeviceInterfaceChanged(quint16 deviceId, uchar oldIfc);
    virtual void onWriteStreamingFinished();
    void onCanErrorMessage(const quorvel::RemLib::CanLib::CCanErrorData &data);

signals:
    void canMessageSent(const quorvel::Carnit::CCanTxMessage &msg,
                        quorvel::Carnit::IfcChannel ifc);
    void canMessageRead(const quorvel::Carnit::CCanRxMessage &msg);

protected slots:
    void onCANDeviceAdded(quint16 deviceId);
    void onCANDeviceRemoved(quint16 deviceId);
    void onCANDeviceStateChanged(quint16 deviceId, int oldState, int newState);
    void onCANDeviceSourceChanging(quint16 deviceId, uint newAddressKey,
                                   quorvel::RemLib::CanLib::CanDevice::CanDeviceSource oldSource,
                                   quorvel::RemLib::CanLib::CanDevice::CanDeviceSource newSource,
                                   bool &accept);
    void onCANDeviceSourceChanged(quint16 deviceId,
                                  quorvel::RemLib::CanLib::CanDevice::CanDeviceSource oldSource,
                                  quorvel::RemLib::CanLib::CanDevice::CanDeviceSource newSource);
    void onCANDeviceInterfaceChanged(quint16 deviceId, uchar newIfc);
    void onCANDeviceScanStarted(int identType);
    void onCANDeviceScanFinished(int identType);
    void onCANDevicePropertyChanged(qulonglong key);
    void onCANDeviceWriteRefused(qulonglong key, int errorCode);
    void onCANInterfaceAdded(quorvel::Carnit::IfcChannel ifcChannel);
    void onCANInterfaceRemoved(quorvel::Carnit::IfcChannel ifcChannel);
    void onCANInterfaceOpening(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void onCANInterfaceOpened(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void onCANInterfaceClosing(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void onCANInterfaceClosed(quorvel::Carnit::IfcChannel ifcChannel, uint instance);
    void onCANInterfaceError(quorvel::Carnit::IfcChannel ifcChannel, int error,
                             const QString &text);
    void onInterfaceFound(quorvel::Carnit::CCanInterface *ifc);
    void onInterfaceLost(const quorvel::Carnit::CCommonInfo &info);
    void onCANInterfacesScanning(quorvel::Carnit::ScanState state,
                                 QList<quorvel::Carnit::CCanInterface *> interfaces);
    void onCANDevicePresetCleared(quint16 deviceId, int presetNumber);
    void onCANDevicePresetIdRead(quint16 deviceId, int presetNumber, bool modified);
    void onCANDevicePresetLoaded(quint16 deviceId, int presetNumber);
    void onCANDevicePresetSaved(quint16 deviceId, int presetNumber);

private:
    void construct();
    // Moves at most LIMIT (all for a negative one) of the devices still addressed on the
    // closed CHANNEL to the virtual channel, reporting each source change (the layer's lock
    // held by the caller); answers how many moved.
    int moveDevicesOffChannel(Carnit::IfcChannel channel, int limit);
    // Runs fn with the layer's lock held and returns its answer.
    template<typename Fn>
    auto locked(Fn &&fn) const -> decltype(fn());
    // The name of an interface channel, looked up under the lock.
    QString interfaceName(Carnit::IfcChannel channel) const;
    // The device id the id map holds for a RemId value (0 when none).
    DeviceUniqueId idOfRemId(quint16 remId) const;
    // The property of an object key: device, name from the driver, channel and record; false
    // when the driver has no definition. The layer's lock is held by the caller.
    bool objectProperty(quint64 key, CDeviceProperty &property) const;
    // Object key of a property (speaker 1) or 0 with the lookup's code in *code.
    bool propertyKey(const CDeviceProperty &property, SpeakerId speaker, quint64 &key) const;
    bool setDevicePropertyPollingHelper(quint64 key, PollingMode mode);
    // What a run of one device's properties shares, read once under the layer's lock (held by
    // the caller): its driver GUID and address key.
    struct CObjectsOf
    {
        DeviceUniqueId device = 0;
        CoreLib::DataTypes::CDeviceGuid guid;
        quint32 addressKey = 0;
    };
    CObjectsOf objectsOf(DeviceUniqueId device) const;
    // iIsObjectFunction's look-up on a device read before.
    int objectAddress(const CObjectsOf &objects, const QString &name,
                      Object::CObjectAddress &address, SpeakerId speaker, int channel,
                      int record) const;
    // A monitor more or less on an object key, TIMES more at once (the layer's lock held by
    // the caller).
    void monitorObject(bool on, quint64 key, int times = 1);
    // The lists' work, each entry under DEVICE, or under its own id when DEVICE is 0.
    QVector<bool> monitorPropertiesUnder(bool on, DeviceUniqueId device,
                                         const QList<CDeviceProperty> &properties);
    QVector<bool> countsUnder(DeviceUniqueId device, const QList<CDeviceProperty> &properties,
                              QVector<CMonitorPropertyInfo> &infos);
    QVector<bool> pollsUnder(PollingMode mode, DeviceUniqueId device,
                             const PropertyPollList &polls);
    QVector<bool> takesUnder(PollingMode mode, DeviceUniqueId device, const PropertyTakeList &takes);
    // "Unknown property %1 of device %2" for a property the driver does not know.
    CRemoteModuleErrorData unknownPropertyError(const CDeviceProperty &property,
                                                DeviceUniqueId device) const;
    // objectReset's streamed groups: the zero block of the type and model, by a binary job.
    bool writeZeroBlock(DeviceUniqueId device, ObjectResetType type, bool holma);
    // Connects finished to onWriteStreamingFinished, sets the 3000 ms time-out and starts the
    // job under the lock; a job that does not start is deleted later. True when started.
    bool startStreamingJob(CanStream::AStreaming *job);
    // Moves the RemId's interface name to another RemId (when it has one).
    void moveInterfaceName(quint16 from, quint16 to);

    int m_pollingRefs = 0;
    std::unique_ptr<CoreLib::Tools::CDeviceIdManager> m_deviceIdManager;
    CPollReferenceList<CMonitorPropertyInfo> m_pollReferenceList{&CCanRemote::pollReferenceDeviceOf};
    CCanLib *m_canLib = nullptr;
    RemoteDriver::CRemoteDriver *m_driver = nullptr;
    QHash<quint16, QString> m_remIdInterfaceNames;
    bool m_canMessageLogging = false;
    CanDataRate m_canDataRate = 100;
};

} // namespace quorvel::RemLib::CanLib
