#pragma once

#include "ARemoteModule.h"

#include <QHash>
#include <QList>
#include <QVector>

#include <memory>
#include <vector>

namespace quorvel::CoreLib::Tools {
class CDeviceIdManager;
class CRemIdTally;
}

namespace quorvel::RemLib {

namespace CanLib {
class CCanRemote;
}
namespace OcaLib {
class COcaRemote;
}
namespace RemoteDriver {
class CRemoteDriver;
}

// The application's one entry to the amplifiers: owns the remote driver and the device
// modules, gives every device a system-wide id (1-65534, 0 none) that survives a move between
// the modules, routes each call to the module that owns the device or interface and reports
// RemIds that several found devices share. Ids handed in and out are system-wide.
// Main thread only; takes no lock (the modules lock their device layers).
class HAVREL_EXPORT ARemLib : public ARemoteModule
{
    Q_OBJECT
public:
    class CModuleDeviceKey;
    class CModuleDeviceManager;

    // Creates the driver (a child), the CAN module and the OCA module and wires them.
    explicit ARemLib(QObject *parent = nullptr);
    // Blocks the modules' signals, then deletes the CAN module, the OCA module and the maps.
    ~ARemLib() override;

    // --- identity ---
    quint8 companyCode() const override { return 0; }
    QString moduleType() const override { return QStringLiteral("ARemLib"); }

    // The driver database the library and its modules read (null in a test without one).
    const RemoteDriver::CRemoteDriver *remoteDriver() const { return m_remoteDriver; }

    // First module with this maker code (null for 0 or none).
    ARemoteModule *lookupCompanyCode(quint8 code) const;
    // First module of exactly this type text (null for an empty text or none).
    ARemoteModule *lookupModuleType(const QString &type) const;

    // --- polling ---
    bool isPollOptimized() const override;
    void setPollOptimized(bool on) override;
    int startPolling() override;
    int stopPolling(bool all) override;
    int pollingRefs() const override;

    // --- presets ---
    bool clearDevicePreset(DeviceUniqueId device, const QString &presetId) override;
    bool loadDevicePreset(DeviceUniqueId device, const QString &presetId,
                          const QString &backupPresetId) override;
    bool readCurrentDevicePresetId(DeviceUniqueId device) override;
    bool saveDevicePreset(DeviceUniqueId device, const QString &presetId) override;

    // --- devices ---
    int addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id) override;
    // With a module type the device goes to that module only; id in: wanted id (0 any),
    // out: the system-wide id.
    int addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id,
                  const QString &moduleType);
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
    bool deviceReset(DeviceUniqueId device) override;
    bool deviceWink(DeviceUniqueId device, bool on, int seconds) override;
    bool deviceWink(const CRemId &remId, bool on, int seconds) override;
    bool objectReset(DeviceUniqueId device, ObjectResetType type, int channel) override;
    bool rebootDevice(DeviceUniqueId device) override;
    // Narrows [lowest, highest] to what every module carries.
    void remIdRange(CRemId &lowest, CRemId &highest) const override;
    QList<quint16> remIds() const override;
    bool removeDevice(DeviceUniqueId device) override;
    int replaceRemId(DeviceUniqueId device, const CRemId &remId) override;
    bool setClock(DeviceUniqueId device, const QDateTime &dateTime) override;
    EAccessLevel setDeviceAccessLevel(EAccessLevel level) override;
    DeviceCommunication setDeviceCommunication(DeviceUniqueId device,
                                               DeviceCommunication value) override;

    // Module-local id of a system-wide id (0 none), and the reverse.
    DeviceUniqueId translateDeviceId(DeviceUniqueId device) const;
    DeviceUniqueId translateModuleDeviceId(DeviceUniqueId localId, ARemoteModule *module) const;
    // 0 moved, 1 not possible (the device stays where it is), 3 the target owns it already.
    int moveDeviceToRemoteModule(const quint16 &id, ARemoteModule *target);
    // Fills list with (RemId value, count) for RemIds shared by found devices; the sum.
    int detectOverallRemIdConflicts(QList<QPair<quint16, int>> &list) const;

    // --- device properties and monitoring ---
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
    // Each run of properties of one device goes to its module in one call, under the
    // module's own id; a device that is not mapped answers false for its properties.
    QVector<bool> monitorDeviceProperties(bool on,
                                          const QList<CDeviceProperty> &properties) override;
    bool monitorDevicePropertyInfo(const CDeviceProperty &property,
                                   CMonitorPropertyInfo &info) override;
    // Routed like monitorDeviceProperties: one call per run of one device's properties.
    QVector<bool> monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                              QVector<CMonitorPropertyInfo> &infos) override;
    bool setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property) override;
    bool setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                  SpeakerId speaker) override;
    // Routed like monitorDeviceProperties: one call per run of one device's entries.
    QVector<bool> setDevicePropertiesPolling(PollingMode mode,
                                             const PropertyPollList &polls) override;
    // Routed like monitorDeviceProperties: one call per run of one device's entries.
    QVector<bool> takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes) override;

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
    CanDataRate canDataRate() const override;
    bool closeInterface(const QString &name, bool mode) override;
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
    // Moves the map entry of oldName to newName (false when oldName is unmapped or newName
    // is taken).
    bool renameInterface(const QString &oldName, const QString &newName);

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

    // --- added hooks ---
    // Module type for a device added without one (empty: no preference). The library never
    // calls the text form.
    virtual QString preferredModuleType(const QString &key) const;
    virtual QString preferredModuleType(const CDeviceGuid &guid) const;

public slots:
    int deviceScanInterval() const override;
    int deviceScanIntervalStreaming() const override;
    bool isDeviceAutoScanning() const override;
    bool isDeviceAutoScanningStreaming() const override;
    // Stored; passed to every module only when the value changes.
    void setDeviceAutoScanning(bool on) override;
    void setDeviceAutoScanningStreaming(bool on) override;
    void setDeviceScanInterval(int seconds) override;
    void setDeviceScanIntervalStreaming(int seconds) override;
    void scanDevices() override;
    void scanForFirmwareUpdateBrokenDevices() override;
    void scanInterfaces() override;

    // Module reports (sender = the module); ids are translated before they are relayed.
    virtual void onScanningInterfaces(bool finished,
                                      QList<quorvel::RemLib::CRemoteInterface> interfaces);
    virtual void onInterfaceAdded(const QString &name);
    virtual void onInterfaceRemoved(const quorvel::RemLib::CRemoteInterface &info);
    virtual void onDeviceAdded(quint16 localId, const quorvel::RemLib::CDeviceInfo &info);
    virtual void onDeviceInterfaceChanged(quint16 localId, const QString &interfaceName);
    virtual void onDevicePresetCleared(quint16 localId, const QString &presetId);
    virtual void onDevicePresetIdRead(quint16 localId, const QString &presetId, bool modified);
    virtual void onDevicePresetLoaded(quint16 localId, const QString &presetId);
    virtual void onDevicePresetSaved(quint16 localId, const QString &presetId);
    virtual void onDevicePropertyChanged(
        const quorvel::RemLib::RemoteDriver::CDeviceProperty &property);
    void onDevicePropertyWriteFailed(
        const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int status,
        const QString &reason);
    virtual void onDeviceRemoved(quint16 localId);
    virtual void onDeviceSourceChanged(quint16 localId, const quorvel::RemLib::CDeviceInfo &info,
                                       quorvel::RemLib::DeviceSource oldSource);
    virtual void onDeviceSourceChanging(quint16 localId,
                                        const quorvel::RemLib::CDeviceInfo &info,
                                        quorvel::RemLib::DeviceSource newSource, bool &accept);
    virtual void onDeviceSpeakerChanged(quint16 localId, int channel, quint16 newSpeakerId,
                                        quint16 oldSpeakerId);
    virtual void onDeviceSpeakerChanging(quint16 localId, int channel, quint16 newSpeakerId,
                                         quint16 oldSpeakerId);
    virtual void onDeviceTimeout(quint16 localId, bool timeout, int seconds);
    void onDeviceConnectFailure(quint16 localId, quorvel::RemLib::DeviceConnectFailure failure);

    // The device under id is now (newLocalId, newModule): the same device seen on the other
    // network; its references follow it.
    void onDeviceRemoteModuleChanged(const quint16 &id, ARemoteModule *newModule,
                                     const quint16 &newLocalId,
                                     const quorvel::RemLib::CDeviceInfo &info);

signals:
    // A new vector of (RemId << 16 | count); the receiver owns and deletes it. Emitted only
    // while a receiver is connected; one receiver at most.
    void overallRemIdConflicts(QVector<quint32> *remIds);
    // Asks for the removal of a module's device once control is back in the event loop.
    void requestRemoveDevice(quint16 deviceId, quorvel::RemLib::ARemoteModule *rm);

protected:
    // For tests and tools: the given modules (owned from now on, in this order) and a driver
    // that stays the caller's (it may be null); no CAN or OCA module of its own.
    ARemLib(RemoteDriver::CRemoteDriver *driver, const QList<ARemoteModule *> &modules,
            QObject *parent);

protected slots:
    void onRequestRemoveDevice(quint16 localId, quorvel::RemLib::ARemoteModule *module);
    int checkForOverallRemIdConflicts();

protected:
    // Whether every module counts its found devices in m_remIdTally.
    bool remIdTallyComplete() const;

    QList<ARemoteModule *> m_scanningModules;
    QList<CRemoteInterface> m_scannedInterfaces;
    CanDataRate m_canDataRate = 100;
    CanLib::CCanRemote *m_canRemote = nullptr; // owned through m_ownedModules
    CanMaster m_masterId = 1;
    bool m_deviceAutoScanning = false;
    bool m_deviceAutoScanningStreaming = false;
    std::unique_ptr<CoreLib::Tools::CDeviceIdManager> m_deviceIdManager;
    // The found devices of every module by RemId, for the overall RemId check; a module that
    // keeps none (or no longer this one) makes the check walk the modules' lists.
    std::unique_ptr<CoreLib::Tools::CRemIdTally> m_remIdTally;
    int m_deviceScanInterval = 20;
    int m_deviceScanIntervalStreaming = 20;
    bool m_interfaceAutoScanning = true;
    QHash<QString, ARemoteModule *> m_interfaces;
    int m_interfaceScanInterval = 30;
    OcaLib::COcaRemote *m_ocaRemote = nullptr; // owned through m_ownedModules
    int m_pollingRefs = 0;
    std::unique_ptr<CModuleDeviceManager> m_moduleDeviceManager;
    RemoteDriver::CRemoteDriver *m_remoteDriver = nullptr;
    QList<ARemoteModule *> m_remoteModules;
    DeviceUniqueId m_presetDeviceId = 0;

private:
    // Deletes a module with its signals blocked, so nothing it says while it closes reaches
    // a library that is being torn down.
    struct ModuleDeleter
    {
        void operator()(ARemoteModule *module) const;
    };
    using OwnedModule = std::unique_ptr<ARemoteModule, ModuleDeleter>;

    // Wires every module; ocaModule (may be null) hands its scan reports and new interfaces
    // over queued and has no preset or streaming signals.
    void construct(ARemoteModule *ocaModule);
    // Connects a module's signals to the library; scanReports is the connection of the scan
    // reports and interfaceAdded, canSignals adds the presets and the streaming scan.
    void wireModule(ARemoteModule *module, Qt::ConnectionType scanReports, bool canSignals);
    // Stores value and tells every module when it differs from the stored one.
    template<typename T>
    void storeAndPass(T &stored, T value, void (ARemoteModule::*setter)(T));
    // Releases every polling and monitor reference of the listed properties at module.
    static void releaseReferences(ARemoteModule *module, const PropertyInfoList &properties);
    // Makes them again at module for localId.
    static void remakeReferences(ARemoteModule *module, DeviceUniqueId localId,
                                 PropertyInfoList properties);
    // addDevice at one module with the preset-id rule.
    int addDeviceAt(ARemoteModule *module, const CRemId &remId, const CDeviceInfo &info,
                    DeviceUniqueId requested, DeviceUniqueId &localId);
    // The next system-wide id for a new device (m_presetDeviceId when set).
    DeviceUniqueId allocateDeviceId() const;
    // The sender when it is one of the modules, else null.
    ARemoteModule *senderModule() const;
    // The system-wide id of the sending module's localId (0 when none).
    DeviceUniqueId senderDeviceId(DeviceUniqueId localId) const;

    std::vector<OwnedModule> m_ownedModules;
};

} // namespace quorvel::RemLib

Q_DECLARE_METATYPE(QVector<quint32> *)

#include "CModuleDeviceKey.h"
#include "CModuleDeviceManager.h"
