#pragma once

// CDeviceManager: keeps the project's devices in step with the remote library. Every device
// the library reports gets a device record with its channel records; the manager puts
// devices into and out of the project, removes them, forwards device commands to the
// library and owns the model objects (CDeviceList). Main thread only.

#include "CDeviceInfo.h"
#include "Controller/AControllerManager.h"
#include "Controller/CDeviceList.h"
#include "Controller/LibraryRelease.h"
#include "DriverTypes.h"
#include "RemLibTypes.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemId.h"
#include "ARemoteModule.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QStringList>
#include <QMetaObject>
#include <QVector>

#include <memory>
#include <vector>

class QTimer;

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
class CSpeakerSetupInfo;
}
namespace quorvel::Gui {
class CWaitCursor;
}
namespace quorvel::CoreLib::DataTypes {
class CKey;
}
namespace P7742::GUI {
class CChannelDetailsViewDefinition;
class CDeviceDetailsViewDefinition;
}

namespace P7742::DataModel {
class CDeviceRecord;
class CDevicePropertyRecord;
}

namespace P7742::Controller {

class ADevice;

// The kinds of the unknown-type dialog.
enum UnknownType : int {
    UT_DeviceType = 0,
    UT_SpeakerType = 1,
    UT_SpeakerNotSupported = 3,
};

// 0 puts a device or channel into the project, 1 takes it out; other values change nothing.
enum InProjectAction : int {
    IPA_Add = 0,
    IPA_Remove = 1,
};

class CDeviceManager : public AControllerManager
{
    Q_OBJECT

public:
    using DeviceUniqueId = quint16;
    using CDeviceInfo = quorvel::RemLib::CDeviceInfo;
    using CDeviceGuid = quorvel::CoreLib::DataTypes::CDeviceGuid;
    using CDeviceKey = quorvel::CoreLib::DataTypes::CDeviceKey;
    using CDeviceChannelKey = quorvel::CoreLib::DataTypes::CDeviceChannelKey;
    using CRemId = quorvel::CoreLib::DataTypes::CRemId;
    using OutputMode = quorvel::RemLib::RemoteDriver::OutputMode;
    using CSpeakerSetupInfo = quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo;

    // deviceFactory makes the model objects (ADevice::createDevice when empty).
    explicit CDeviceManager(CController *controller, CDeviceList::Factory deviceFactory = {});
    ~CDeviceManager() override;

    // The last constructed manager that still lives (the one before it once it goes).
    static CDeviceManager *getInstance() { return m_singleton; }

    // Connects the remote library's and the GUI facade's reports; safe to call again.
    void connectSignals();
    // Removes every connection connectSignals made.
    void disconnectSignals();

    CDeviceList *deviceList() const { return m_deviceList.get(); }
    // The model object of the device: a look-up in memory, no driver query once made.
    ADevice *deviceAt(DeviceUniqueId deviceId) const;
    // The model object of a reported device GUID, made on first use; null for a GUID
    // without a model class.
    ADevice *deviceAt(const CDeviceGuid &guid) const;
    // The property that holds the device's input mode (ADevice::inputModeProperty); the
    // family's "Settings_InputModes" for a device without a model object.
    QString inputModeProperty(DeviceUniqueId deviceId) const;
    // True for the name of the property that holds the device's input mode.
    bool isInputModeProperty(DeviceUniqueId deviceId, const QString &name) const;

    // --- look-ups ---
    CDeviceGuid deviceGUID(DeviceUniqueId deviceId) const;
    // The project device with the remote id; 0 when none (or no project).
    DeviceUniqueId deviceId(const CRemId &remId) const;
    CRemId remId(DeviceUniqueId deviceId) const;
    QList<quorvel::CoreLib::DeviceType> supportedDeviceModels() const;
    bool speakerSupported(const CDeviceChannelKey &channel, quint16 speakerId) const;

    // --- adding, placing and removing devices ---
    // The device id, 0 when refused.
    DeviceUniqueId addDevice(const CDeviceInfo &info, bool inProject, DeviceUniqueId deviceId);
    DeviceUniqueId addDeviceAndSpeakers(const CDeviceKey &key, const CDeviceInfo &info, OutputMode outputMode,
                                        const QList<CSpeakerSetupInfo> &speakers, bool inProject);
    void setDeviceChannelInProject(const CDeviceChannelKey &channel, InProjectAction action);
    void removeDevice(DeviceUniqueId deviceId) { removeDevices({ deviceId }); }
    // The devices removed in one pass, in list order at each step: every notice of the coming
    // removal (a device, then its channels), their monitoring released, their records and
    // remote-library devices removed, then every notice of the removal (a device with the data
    // set's device count after its own removal, then its channels). With
    // LR_WithDevice the library is not asked to release each property's monitors
    // and polls first: its removeDevice drops them with the device.
    void removeDevices(const QList<DeviceUniqueId> &deviceIds,
                       LibraryRelease release = LR_PerProperty);
    // Devices added as one batch (a project's open): from begin to end one wait cursor shows
    // for all of them, instead of one per device that comes and goes, and the facade hears the
    // devices' and their channels' record changes as lists at the end (AController::beginGatheringChanges with
    // GS_DeviceRecords). Pairs nest.
    void beginDeviceBatch();
    void endDeviceBatch();
    // The changes the running batch holds go out now as their lists, and the batch goes on: a
    // long batch hands them over in parts, so that the windows' reaction to them is not one
    // long turn at its end.
    void flushDeviceBatch();

    // --- project-held properties (device name, output mode, input mode, speaker id and
    // channel name live in the device and channel records) ---
    // Puts the project's value of a project-held property into the record, then the model's
    // initial rules; a device outside the project is left alone.
    void devicePropertyInit(DataModel::CDevicePropertyRecord &record) const;
    // The same, with the device's place in the project as already read (isInProject).
    void devicePropertyInit(DataModel::CDevicePropertyRecord &record, bool inProject) const;
    // Whether the device's record is there and marks it as in the project.
    bool isInProject(DeviceUniqueId deviceId) const;
    // Online: whether a reported value may reach the project. A project-held value that
    // differs from the project's is refused and the device initialised again, unless it is
    // the value the device went back to after refusing a write (writeRefused): that one is
    // what the device holds, and the project takes it.
    bool devicePropertyMatching(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property) const;
    // Whether the property is one the project keeps (device name, output mode, input mode,
    // speaker id, channel name).
    bool isProjectHeldProperty(DeviceUniqueId deviceId, const QString &name) const;
    // The device refused a write of a project-held property: the device's value that comes
    // with or after the refusal is taken by the project, and no init writes the property
    // again while the device stays connected. Other properties are left alone.
    void writeRefused(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key);
    // The value that came with the refusal has been taken: none is due any more.
    void refusedValueTaken(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key);
    // A value a device reported, kept for a project-held property (either input-mode name
    // for the other) while online; lastReportedValue gives it, invalid for none.
    void noteReportedValue(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property);
    QVariant lastReportedValue(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) const;
    // The default of a device property (key type 4) or of a group property (type 7, the
    // smallest number of its members, or the first member's text).
    bool devicePropertyDefaultValue(const quorvel::CoreLib::DataTypes::CKey &key, QVariant &value) const;
    // Devices found but not connected. Without an address list: true at the first one, ids
    // unchanged. With one: the ids become those whose information could be read, their
    // addresses (cut at ":" when addressOnly) appended.
    bool containsDeviceWithConnectionProblem(QList<quint16> &deviceIds, QStringList *addresses,
                                             bool addressOnly) const;
    // The manager's part of the controller's fan-out of reported property changes (a
    // property that carries only its key announces a change the project already holds);
    // nothing to do here yet.
    virtual void devicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property) const;

    // --- details views ---
    // The device's pages (type 2, target the device's channel 0) with its channel count,
    // output mode and model; the optional pages by the project settings' detail-view bits,
    // all hidden when the settings cannot be read. False, the definition untouched, when
    // the device record cannot be read.
    bool deviceDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CKey &key,
                                     GUI::CDeviceDetailsViewDefinition &definition) const;
    // The channel's pages (type 3, target the channel) with its name and loudspeaker setup;
    // "LM" by its bit, or when the settings cannot be read. False for channel 0, a channel
    // above the remote library's count, an unreadable record or an unknown setup; what was
    // written before the failing step stays.
    bool channelDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CKey &key,
                                      GUI::CChannelDetailsViewDefinition &definition) const;

    // --- device initialisation and monitoring ---
    // The property names monitored for every device, filled by the first manager made in
    // the process: read once, read continuously (both written at init), and continuously.
    QStringList deviceInitPropertiesPollOnce() const { return m_deviceInitPropertiesPollOnce; }
    QStringList deviceInitPropertiesPollOn() const { return m_deviceInitPropertiesPollOn; }
    QStringList devicePropertiesPollOn() const { return m_devicePropertiesPollOn; }
    // Starts (stops) the monitoring of the three lists for the device, 0 for every device;
    // nothing while monitoring is off.
    void startDeviceMonitoring(DeviceUniqueId deviceId);
    void stopDeviceMonitoring(DeviceUniqueId deviceId);
    // Writes the project-held values to the device; true when all were written (and for a
    // device outside the project, which gets nothing).
    bool sendDeviceInit(DeviceUniqueId deviceId);
    // Whether the name is one of the init lists: mode 1 the read-once list, 2 the
    // continuous one, any other mode either.
    bool isDeviceInitProperty(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key,
                              quorvel::RemLib::ARemoteModule::PollingMode mode) const;

    // --- remote ids ---
    using RemIdMode = CRemId::RemIdMode;
    static RemIdMode remIdMode(quorvel::CoreLib::DeviceType type);
    // first and last change only when the answer is true.
    static bool remIdRange(quorvel::CoreLib::DeviceType type, CRemId &first, CRemId &last);
    // The booleans change only when the answer is true.
    static bool supportedRemoteModes(quorvel::CoreLib::DeviceType type, bool &can, bool &network);
    // The first remote id of the type's (mode's) numbering that no device record uses.
    bool findUnusedRemId(CRemId &result, quorvel::CoreLib::DeviceType type) const;
    bool findUnusedRemId(CRemId &result, RemIdMode mode) const;

    // --- timeouts and absent devices ---
    // One sweep 250 ms after the first start; starting again while it runs does not
    // postpone it.
    void startDeviceTimeoutRemovalTimer();
    void stopDeviceTimeoutRemovalTimer();
    bool isDeviceTimeoutRemovalTimerRunning() const;
    // Removes every device (in the project or not) reached through the interface.
    void removeAllDevicesForInterface(const QString &interfaceName);

    // --- controller hooks ---
    void onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                ApplicationOnlineOperationMode newMode) override;
    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;
    void onMainWindowShow() override;

    // --- the device-conflict phase ---
    bool isDeviceConflictDialogActive() const { return m_deviceConflictDialogActive; }

    virtual void onScanForFirmwareUpdateBrokenDevices();

signals:
    void postDeviceInitRequest(quint16 deviceUniqueId);
    void resolveDeviceConflict(quint16 id, quint32 conflicts);
    void showUnknownTypeDialog(quint16 deviceId, P7742::Controller::UnknownType unknownType);

public slots:
    // Target type 2 (a channel) names a device-property key, 0 (a group) a group-property key.
    bool devicePropertyDefaultValue(int targetType, const QString &functionKey, QVariant &defaultValue) const;
    void setDeviceInProject(quint16 deviceId, P7742::Controller::InProjectAction action);
    bool deviceWink(quint16 deviceId, bool beep = false, int winkTime = 5);
    bool deviceReset(quint16 deviceId);
    bool rebootDevice(quint16 deviceId);
    bool setClock(quint16 deviceId, const QDateTime &dateTime);
    bool objectReset(quint16 deviceId, quorvel::RemLib::ARemoteModule::ObjectResetType type, int channel = 0);
    void onScanDevices();
    void onScanningDevicesStreaming(bool finished);

    void onDeviceAdded(quint16 deviceId, const quorvel::RemLib::CDeviceInfo &info);
    void onDeviceInterfaceChanged(quint16 deviceId, const QString &interfaceName);
    void onDeviceSourceChanged(quint16 deviceId, const quorvel::RemLib::CDeviceInfo &info,
                               quorvel::RemLib::DeviceSource oldSource);
    // Initialises the device (0: every device) when it is connected and not initialised
    // yet; nothing while monitoring is off.
    void sendDeviceInitIfNotDone(quint16 deviceId = 0);
    // Clears the initialised status of the device (0: every device) in the project.
    void resetDeviceInitFlag(quint16 deviceId);
    void onDeviceTimeout(quint16 deviceId, bool timeout, int seconds);
    // Keeps the module's reason why a found device is not connected in its record.
    void onDeviceConnectFailure(quint16 deviceId, quorvel::RemLib::DeviceConnectFailure failure);
    void onDeviceConflict(const quorvel::CoreLib::DataTypes::CRemId &remId,
                          quorvel::RemLib::DeviceConflicts conflicts);
    void onDeviceAddressConflict(int deviceCount);
    void onScanningDevices(bool finished);
    // Takes the vector over (null: nothing) and frees it.
    void onOverallRemIdConflicts(QVector<quint32> *remIds);
    void onResolveDeviceConflict(quint16 id, quint32 conflicts);
    void onDeviceTypeConflict(quint16 deviceId, bool conflict);
    void onDeviceFirmwareOutdatedConflict(quint16 deviceId, bool conflict);
    void onDeviceConflictWinkDevices(const QList<quorvel::CoreLib::DataTypes::CRemId> &remIds) const;
    // Asks the application to quit the way the user quits: the main window closes first and
    // may ask to save, or refuse.
    void onDeviceConflictQuit();
    void onDeviceConflictDialogClosed();
    void onDeviceTimeoutRemovalTimer();

protected slots:
    void onShowUnknownTypeDialog(quint16 deviceId, P7742::Controller::UnknownType type);
    void onInitDeviceConflictDialog();
    void onShowDeviceConflictDialog();

private:
    // Makes (on) or removes the manager's connections, each once.
    void wireSignals(bool on);
    // The remote library's device reports, handed to the matching slot through the
    // controller's sliced device work (in order, at once while the loop's turn has budget).
    void relayDeviceAdded(quint16 deviceId, const quorvel::RemLib::CDeviceInfo &info);
    void relayDeviceInterfaceChanged(quint16 deviceId, const QString &interfaceName);
    void relayDeviceSourceChanged(quint16 deviceId, const quorvel::RemLib::CDeviceInfo &info,
                                  quorvel::RemLib::DeviceSource oldSource);
    void relayDeviceTimeout(quint16 deviceId, bool timeout, int seconds);
    void relayDeviceConnectFailure(quint16 deviceId, quorvel::RemLib::DeviceConnectFailure failure);
    void relayDeviceConflict(const quorvel::CoreLib::DataTypes::CRemId &remId,
                             quorvel::RemLib::DeviceConflicts conflicts);
    // The checks and remote-library add shared by addDevice and addDeviceAndSpeakers: the
    // device id given out, 0 when refused.
    DeviceUniqueId addToRemLib(const CDeviceInfo &info, DeviceUniqueId deviceId, const char *function);
    // Reads the added device's record (false, with the warning, when it cannot), marks it
    // timed out when online, puts it into the project when asked and sends its name.
    bool settleAddedDevice(DeviceUniqueId deviceId, const CDeviceInfo &info, bool inProject,
                           DataModel::CDeviceRecord &record, const char *function);
    // The project's value of a project-held property; invalid for another name or when its
    // record cannot be read.
    QVariant projectHeldValue(DeviceUniqueId deviceId, int channel, const QString &name) const;
    // Fills the three property lists once in the process.
    static void fillDevicePropertyLists();
    // The device ids of data group 0, in data-set order.
    QList<DeviceUniqueId> allDeviceIds() const;
    // Monitoring of one device: add (true) or remove the three lists.
    void monitorDevice(DeviceUniqueId deviceId, bool on);
    void sendDeviceInitIfNotDoneFor(DeviceUniqueId deviceId);
    // An init asked for by a report, behind the device work that waits.
    void onDeviceInitRequest(quint16 deviceId);
    void resetDeviceInitFlagFor(DeviceUniqueId deviceId);
    // The init's values of one device that wait to be written together.
    struct InitWrites
    {
        DeviceUniqueId deviceId;
        QVector<QPair<quorvel::CoreLib::DataTypes::CDevicePropertyKey, QVariant>> values; // AController::PropertyValues
    };
    // Whether the device refused a write of the key since it connected (writeRefused).
    bool wasRefused(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key) const;
    // Adds one value of the init when the device supports the name and has not refused it.
    void addInitValue(InitWrites &writes, int channel, const QString &name, const QVariant &value) const;
    // Writes the waiting values as one list, in their order, and empties it.
    void writeInitValues(InitWrites &writes);
    // Adds a first or removes a last row of the type and firmware kinds.
    void trackConflict(QList<DeviceUniqueId> &devices, int kind, DeviceUniqueId deviceId, bool conflict);
    // Empties the address, firmware and type tables.
    void clearConflictTables();
    // Removes the tables' rows from the conflict dialog (emptied, it closes).
    void takeConflictsFromDialog();
    // The remote library's overall conflict, taken over when it is reported and handled once
    // the report has finished; a vector still pending when the manager goes is freed with it.
    void takeOverallRemIdConflicts(QVector<quint32> *remIds);
    void deliverOverallRemIdConflicts();
    // Stops, disconnects and lets go of the removal timer; inside the timer's own signal it is
    // deleted once that has returned.
    void dropDeviceTimeoutRemovalTimer(bool fromItsSignal);
    // Removes those of the devices that timed out or are gone and are not in the project (all
    // of them outside the project while offline), in slices of the device work.
    void sweepTimedOutDevices(QList<DeviceUniqueId> ids);

    static CDeviceManager *m_singleton;
    // The living managers, oldest first.
    static QList<CDeviceManager *> m_living;
    static QStringList m_deviceInitPropertiesPollOnce;
    static QStringList m_deviceInitPropertiesPollOn;
    static QStringList m_devicePropertiesPollOn;

    bool m_monitoringStopped = false;
    // Per device, the keys (as text) of project-held properties it refused a write of since
    // it connected: an init leaves them out, so a refusal is reported once per connection.
    QHash<DeviceUniqueId, QSet<QString>> m_refusedWrites;
    // The keys whose next reported value is the device's own after a refusal (taken by the
    // project once, not answered with an init).
    mutable QSet<QString> m_refusalValuesDue;
    // The last reported value of each device's project-held properties, per device by
    // reportedValueKey.
    QHash<DeviceUniqueId, QHash<QString, QVariant>> m_reportedValues;
    QString reportedValueKey(int channel, const QString &name) const;
    // A connection that ended: the device's refused writes and the values due after them go,
    // with reportedValuesToo (offline) its reported values as well.
    void forgetRefusals(DeviceUniqueId deviceId, bool reportedValuesToo);
    int m_deviceBatchDepth = 0;
    std::unique_ptr<quorvel::Gui::CWaitCursor> m_batchCursor;
    std::unique_ptr<QTimer> m_deviceTimeoutRemovalTimer;
    QMetaObject::Connection m_deviceTimeoutRemovalConnection;
    static constexpr int m_deviceTimeoutRemovalPeriod = 250;
    static constexpr int m_deviceConflictDialogDelay = 200;
    bool m_deviceConflictDialogActive = false;
    int m_deviceScanInterval = 0;
    // Keyed by (device id, remote id): conflicts outside the project all have device id 0.
    QHash<QPair<DeviceUniqueId, quint16>, int> m_addressConflicts;
    QList<DeviceUniqueId> m_firmwareOutdatedDevices;
    QList<DeviceUniqueId> m_typeConflictDevices;
    std::vector<std::unique_ptr<QVector<quint32>>> m_pendingOverallRemIdConflicts;
    std::unique_ptr<CDeviceList> m_deviceList;
};

} // namespace P7742::Controller

Q_DECLARE_METATYPE(P7742::Controller::UnknownType)
