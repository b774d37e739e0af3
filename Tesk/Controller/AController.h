#pragma once

// AController: the hub between GUI, data model and remote library. It owns the remote
// library, the user preferences, the power management and its managers (one slot table,
// CManagerSlots.h), fans the data and mode notifications out to them in a fixed order and
// last to the GUI facade, and carries the record API, the modes and the project-level
// operations. Main thread only. Failures are answered with false, an invalid value or a
// negative code and logged; nothing is thrown (but by the constructor, see there).

#include "AControllerAccess.h"
#include "ApplicationMode.h"
#include "Controller/AControllerManager.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CGatheredChanges.h"
#include "Controller/CManagerSlots.h"
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/CValueStrings.h"
#include "Controller/DeviceEditReturnCode.h"
#include "Controller/LibraryRelease.h"
#include "DataGroup.h"
#include "DataType.h"
#include "LoadingState.h"
#include "TableId.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/EAccessLevel.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <QPair>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace quorvel::CoreLib::PowerMgmt {
class CPowerMgmt;
}
namespace quorvel::CoreLib::DataTypes {
class CKey;
class CDevicePropertyKey;
}
namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
class CSpeakerSetupInfo;
}

namespace quorvel::RemLib {
class CRemoteInterface;
class CRemoteModuleErrorData;
}

namespace P7742::DataModel {
class ARecord;
class CDeviceRecord;
class CFirmwareRecord;
class CServicePortsRecord;
class CDevicePropertyRecord;
class CInterfaceRecord;
class CProject;
class CProjectInfoRecord;
class CViewPropertiesRecord;
class CUserPreferences;
} // namespace P7742::DataModel

namespace P7742::Controller {

class AFirmwareUpdateControl;
class AGuiInterface;
class AServiceFunctionsControl;
class ARemoteItemHooks;
class ASnapshotRecall;
class ATemplateRecords;
class AWebUpdateSettings;
class ADevice;
class CDeviceManager;
class CProgressHandler;
class CPropertyFilter;
class CProgressInformation;
class CProjectManager;
class CSettingsWriter;
class CRemLib;
class CHelpContentManager;
class CResourceManager;
class CViewManager;
class CGroupManager;
class CTemplatesManager;
class CRemoteManager;

class AController : public AControllerManager, public AControllerAccess
{
    Q_OBJECT

public:
    using EAccessLevel = quorvel::CoreLib::EAccessLevel;

    // Seconds between the end of one automatic device scan and the start of the next while
    // online. A CAN amplifier is shown gone at the second scan it misses.
    static constexpr int kOnlineDeviceScanIntervalS = 20;

    // Why a reset of the project is not possible.
    enum ResetProjectRejectCode : int {
        RPRC_None = 0,
        RPRC_Modified = 1,
    };

    // What the constructor builds: the remote library (the default throws the driver's
    // CException* when its database is missing), the web-update hub (an object with
    // AWebUpdateSettings; the standard one is WebUpdate::CWebUpdate) and the managers.
    struct Setup
    {
        std::function<std::unique_ptr<CRemLib>()> remLib;
        std::function<std::unique_ptr<QObject>(CController *controller)> webUpdate;
        CManagerFactories managers;
        // Writes the application's settings to disk, installed for CAppSettings while the
        // controller lives (empty: the standard writer).
        std::function<std::unique_ptr<CSettingsWriter>()> settingsWriter;

        static Setup standard();
    };

    ~AController() override;

    // --- accessors; null before the object exists or for an empty slot ---
    AGuiInterface *gui() const { return m_gui; }
    DataModel::CProject *currentProject() const;
    CProjectManager *projectManager() const;
    CProgressHandler *progressHandler() const;
    CViewManager *viewManager() const;
    CGroupManager *groupManager() const;
    CRemoteManager *remoteManager() const;
    CTemplatesManager *templatesManager() const;
    CResourceManager *resourceManager() const;
    CHelpContentManager *helpContentManager() const;
    CDeviceManager *deviceManager() const;
    // What the remote library reports of a device (found, source, interface, timeout, its
    // values and refused writes) is handled through here, in one order: at once while the
    // event loop's turn has budget left, otherwise in order in later slices, so that a rig's
    // worth of reports never holds the loop for long. A value or a refused write only waits
    // behind reports that wait already.
    void runDeviceWork(CSlicedWorkQueue::Job job)
    {
        m_sinceDeviceReport.start();
        m_deviceWork.run(std::move(job));
    }
    // The milliseconds since the last report through runDeviceWork (-1 before any): the windows
    // tell from it whether a listing streams in.
    qint64 msSinceDeviceReport() const { return m_sinceDeviceReport.isValid() ? m_sinceDeviceReport.elapsed() : -1; }
    void runDeviceWorkInOrder(CSlicedWorkQueue::Job job) { m_deviceWork.runInOrder(std::move(job)); }
    // The queue itself, for a CSlicedWorkQueue::CRunNow around a direct operation on a device
    // (what waits is worked first, the reports its calls cause are handled when they return).
    CSlicedWorkQueue &deviceWork() { return m_deviceWork; }
    // Works every waiting device report now (before the interfaces open or close, before a
    // reset or another device list).
    void finishDeviceWork() { m_deviceWork.flush(); }
    bool isDeviceWorkPending() const { return !m_deviceWork.isEmpty(); }
    // Whether an Offline still closes its interfaces (the mode changes once they are closed).
    bool isOfflinePending() const { return m_offlinePending; }
    // The milliseconds of one slice of device reports and of a device list's application
    // (CSlicedWorkQueue::DefaultBudgetMs by default; 0 yields after every item).
    void setSliceBudgetMs(int budgetMs) { m_deviceWork.setBudgetMs(budgetMs); }
    // The model object of the device; null without a device manager or for an unknown device.
    ADevice *deviceObject(quint16 deviceId) const;
    // The object of a slot (a manager or a control), null for an empty slot; the running
    // check for MS_SystemCheck.
    QObject *slotObject(ManagerSlot slot) const;
    AControllerManager *manager(ManagerSlot slot) const;
    AControllerManager *systemCheckManager() const { return m_systemCheck.data(); }
    DataModel::CUserPreferences *userPreferences() const { return m_userPreferences.get(); }
    // The settings writer, for the caller to wait for its writes after the controller has gone
    // (with a window that says so, where the controller's end would wait for the disk unseen).
    // It stays installed for CAppSettings, so the controller's own last writes reach it too,
    // until the caller removes it before it goes. Null when taken before.
    std::unique_ptr<CSettingsWriter> takeSettingsWriter();
    CRemLib *remLib() const { return m_remLib.get(); }
    // The web-update hub's settings; null without a hub.
    AWebUpdateSettings *webUpdateSettings() const { return m_webUpdateSettings; }
    // The remote manager's hooks, when the object in its slot has them; else null.
    ARemoteItemHooks *remoteItemHooks() const;

    // Links the controller to the GUI facade: disconnects a previous one, connects the
    // facade's requests to the controller's slots. Not owned.
    void setGui(AGuiInterface *gui);

    // --- notifications: managers in their fixed order, the controller, then the facade ---
    void emitDataAdded(DataType dataType, const QVariant &id, QVariant extra = QVariant());
    void emitDataChanged(DataType dataType, const QVariant &id, quint64 changes, QVariant extra = QVariant());
    void emitDataAboutToBeRemoved(DataType dataType, const QVariant &id, QVariant extra = QVariant());
    void emitDataRemoved(DataType dataType, const QVariant &id, QVariant extra = QVariant());
    // One notice for a batch of records of one type (the records of a monitoring pass): each
    // manager hears the ids in order (onDataAddedList, onDataChangedList), then the facade's
    // dataAddedList or dataChangedList carries them all. A lone id goes as its single notice
    // (emitDataAdded, emitDataChanged), an empty list not at all.
    void emitDataAddedList(DataType dataType, const QVariantList &ids);
    void emitDataChangedList(DataType dataType, const QVariantList &ids, quint64 changes);
    // While a gathering runs (a slice of a device list), the facade's changed notices of
    // amplifiers and channels wait and go as one dataChangedList per type and changed members
    // at its outermost end; the managers hear each at once. Any other data notice but a device
    // property's, and a mode notice, to the facade gives the waiting ones first, so the
    // facade's notices keep their order across kinds. A project's open gathers the same
    // (GS_DeviceRecords), and the adds of amplifiers and channels go meanwhile: its parts reach
    // the windows as one list of amplifiers and one of channels per kind of change.
    void beginGatheringChanges(CGatheredChanges::Scope scope = CGatheredChanges::GS_Slice)
    {
        m_gatheredChanges.begin(scope);
    }
    void endGatheringChanges(CGatheredChanges::Scope scope = CGatheredChanges::GS_Slice);

    // --- manager hooks the controller overrides: it passes them on ---
    // Creates the per-user data folder when missing, then every manager's hook.
    int onInitController() override;
    // The facade first, then the managers in the mode order.
    void onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode) override;
    // Project state 1, the group root named, the web-update hub started, the managers'
    // hooks, the hub told the remote library's version, then Offline and Configuration while
    // the modes are unset.
    void onMainWindowShow() override;
    // Hears no record added or changed notices: a batch of them is not walked.
    bool hearsEach(DataType, bool, quint64) const override { return false; }
    // After the command-line project: the hub's search at start-up, when it is due.
    void initialCheckForUpdates();

    // --- system check ---
    // Ends a running check first (with a warning); creates the check's manager.
    void startSystemCheck(const QVariantList &channels, SystemCheckAction action);
    // The running check is deleted once control is back in the event loop.
    void endSystemCheck();

    // --- record API ---
    // getRecord, setRecord, the password and mode-block questions, checkForValidInterface and
    // onRequestAppOpModeChange are virtual: the GUI's tests answer them from a controller
    // double where a state is hard to provoke.
    // Fills the record by its type and unique id; false without a project or record.
    // Template records are the templates manager's (false without one).
    virtual bool getRecord(DataModel::ARecord *record, void *context = nullptr) const;
    // The GUID a device record of the project holds, as getRecord gives it, without building
    // the record; false without a project or that device.
    virtual bool deviceGuid(quint16 deviceId, quorvel::CoreLib::DataTypes::CDeviceGuid *guid) const;
    // Whether the project holds the device and its record's flags say enabled, without
    // building the record (a table asks for every cell, a selection of all rows for each row).
    virtual bool deviceEnabled(quint16 deviceId) const;
    // A channel's speaker setup as one add to monitoring reads it: once, for the record's
    // first filling, its value texts and its polling.
    struct ChannelSpeaker
    {
        bool read = false; // the channel record exists
        bool held = false; // and holds a speaker setup
        quint16 id = 0;    // the record's speaker setup id, held or not
    };
    // The channel's speaker setup as getRecord gives it with M_SpeakerSetup, without building
    // the record (nothing read without a project or that channel).
    virtual ChannelSpeaker channelSpeaker(quint16 deviceId, int channel) const;
    // Writes the record's valid members after the per-type rules; the changed members.
    // Template records go to the templates manager and are announced as template items
    // with their table; they leave the project's modified flag alone. A channel whose
    // loudspeaker setup changes is announced to the remote manager before the write; a
    // remote item's notification carries its view id.
    virtual quint64 setRecord(const QVariant &id, const DataModel::ARecord *record, bool *modified = nullptr,
                      void *context = nullptr, bool notify = true);
    bool listValueRecordIdentifiers(DataGroup group, QStringList &ids) const;
    bool listValueRecordIdentifiers(DataGroup group, QList<quint64> &ids) const;
    // Appends the keys of the group's records (group 0: every device); false without a
    // project.
    bool listValueRecordIdentifiers(DataGroup group, QList<quorvel::CoreLib::DataTypes::CKey> &ids) const;
    // The property records of a device (0: every device) as text, group 5 only; fullKey 0
    // gives channel and name, else the whole key. False without a project.
    bool listPropertyRecordIdentifiers(DataGroup group, quint16 deviceId, QStringList &ids, int fullKey) const;
    int count(DataGroup group) const;
    void setProjectModified(bool modified);
    bool isProjectModified() const;
    // Counts the times the project was marked modified; a save that lets the event loop run
    // compares it to tell whether the project changed after its copy was taken.
    quint64 projectModifications() const { return m_projectModifications; }

    // --- modes ---
    bool isMonitoringOff() const { return m_monitoringOffCount > 0; }
    int monitoringOffCount() const { return m_monitoringOffCount; }
    // Stores a pending operation-mode change (mode 0..4, delay >= 0); else ignored.
    void onConfigDelayedAppOpModeChange(int delayMs, int mode);

    // --- access level, password and mode rules ---
    EAccessLevel accessLevelMax() const { return EAccessLevel::Developer; }
    // The level of the user preferences, at most accessLevelMax().
    EAccessLevel accessLevelSelected() const;
    // Refused (warning) while the project password protection stays active.
    void setAccessLevelSelected(EAccessLevel level);
    // True while the project's password protects the project (null view id) or the view;
    // with ask, the GUI is asked for the password once first.
    virtual bool isPasswordProtectionActive(bool ask, const QVariant &viewId);
    // Right password: unlocked, true; wrong: locked again, false. While askPasswordOf asks,
    // the try goes to its check instead, and the open project's lock stays as it is.
    bool unlockPassword(const QString &password);
    // Asks for the password of a project that is not the open one (a file about to be opened):
    // the GUI's password request, whose tries matches checks. The password that matched;
    // empty when none did (the request cancelled).
    QString askPasswordOf(const std::function<bool(const QString &)> &matches);
    // How many typed passwords unlockPassword has checked: unchanged over a password request
    // means the user typed none (the prompt was cancelled).
    int passwordChecks() const { return m_passwordChecks; }
    // Whether the text is the active project password; changes no lock state.
    bool checkProjectPassword(const QString &password);
    bool isPasswordUnlocked() const { return m_passwordUnlocked; }
    // Tells the GUI whether the project has a password and whether it is entered, when that
    // differs from what it was told last (a new project, an opened file, a mode that locks).
    void announcePasswordState();
    // Whether the current operation mode keeps the view from being shown; true for a view
    // that does not exist.
    virtual bool isViewBlockedByApplicationOperationMode(quint64 viewId) const;
    // Whether the user may write through a view (a null id: tables, which every view with
    // tables shares): false under active password protection or a mode that blocks it.
    bool checkUserWriteAccess(const QVariant &viewId);
    // The remote-control items marked as conflicted, in the remote views.
    QList<quint64> listConflictedRemoteItems() const;

    // --- interfaces ---
    // For an "IP=" port the interface id, "?" and the reported unique name; else that name.
    static QString createUniqueInterfaceName(const quorvel::RemLib::CRemoteInterface &info);
    bool isScanningInterfaces() const { return m_scanningInterfaces; }
    // Stores the flag and tells the facade that a scan started (true) or finished.
    void setScanningInterfaces(bool scanning);
    // Opens or closes one interface; a failed open is shown when asked. False without a
    // project or record, or when the interface could not be opened or closed.
    bool activateInterface(const QString &id, bool open, bool showError);
    // 0 when the project can go online; -7 when an interface marked for open is not
    // usable; -6 when none is marked (or there is no project).
    virtual int checkForValidInterface();
    // Codes 0 (nothing new), 1 (new), 2 (a further description), 4 (renamed: text gets the
    // old name), 8 (moved: text gets the new address).
    int checkForInterfaceUpdate(const quorvel::RemLib::CRemoteInterface *info, QString &text) const;
    // Removes the last session's placeholders shown under name; true when one matched.
    bool checkForLastSessionInterfaces(const QString &name, bool &markedForOpen);
    // Recomputes the address and host-name conflict flags; null: the current project.
    void checkForInterfaceConflicts(DataModel::CProject *project);
    // start: counts one more interface with a bus load (the first starts the timer); else
    // one less (force: none), the timer going with the last.
    void startInterfaceBusloadTimer(bool start, int periodMs, bool force);
    bool isBusloadTimerRunning() const { return m_busloadTimer != nullptr; }
    // The placeholders of the interfaces selected in the last session ("InterfaceSelection").
    void loadLastSessionInterfaces();
    // Writes the interfaces marked for open to "InterfaceSelection".
    void saveLastSessionInterfaces();
    // Connects the remote library's interface and property reports to the controller, then
    // the device manager's; safe to call again.
    void connectSignals();
    // Removes what connectSignals made (the device manager's first); the destructor's first
    // step, so no report reaches a controller that is going.
    void disconnectSignals();

    // --- progress dialog: the GUI's side ---
    void progressAccept();
    void progressAbort();
    void progressInformation(CProgressInformation &information) const;

    // --- user preferences ---
    // Takes over the preferences and acts on their changed members; the access level only
    // through setAccessLevelSelected.
    void updateUserPreferences(const DataModel::CUserPreferences *preferences);
    // Makes the library's dedicated "Ostra" scan addresses those of the preferences.
    void updateRemLibDedicatedOstraAddr();

    // --- device properties ---
    // A property value as if a device reported it: the snapshot manager first, then the
    // record (when the project holds one and the application is offline), then the other
    // managers. A property with its key only stores nothing. reportedByDevice: the value is
    // the device's own (the record is marked loaded); false for the local echo of a write.
    void processDevicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property,
                                      bool reportedByDevice = false);
    // The record part of the above alone: the property's value into the project's record where
    // the device manager lets it in (online) or always (offline).
    void takeDevicePropertyValue(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property,
                                 bool reportedByDevice);

    // --- property writes ---
    // The central write of a device property: it goes through the device object of the
    // amplifier's model, which the device manager holds; a device without one is not
    // written (false).
    bool setProperty(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key, const QVariant &value);
    // A device's values written as setProperty writes each one, in the list's order: its
    // record, the device's own write, the local echo with its notices. The device object and
    // the library's view of the device (whether it holds it, its GUID) are looked up once for
    // the list, and one record and one echo serve every value. A key of another device is not
    // written. The number of values whose record changed.
    using PropertyValues = QVector<QPair<quorvel::CoreLib::DataTypes::CDevicePropertyKey, QVariant>>;
    int setProperties(quint16 deviceId, const PropertyValues &values);
    // A cell of the property tables (group 5 only): the id is the property key's text;
    // column 1 gives the channel, 2 the record, 3 (and 0, the name) only the value. A user
    // write: refused where checkUserWriteAccess refuses it.
    bool setProperty(const QVariant &value, DataGroup group, int column, const QString &uniqueId);
    // A cell of the device (group 0) and channel (group 1) tables written as the property
    // it shows; any other cell false. A user write, as above.
    bool setValue(const QVariant &value, DataGroup group, int column, const QString &uniqueId);
    // The record's key and value.
    bool setProperty(const DataModel::CDevicePropertyRecord &record);
    // Group 5: the column of the property record; QVariant(false) without a project.
    QVariant getProperty(DataGroup group, int column, const QString &text, const QString &uniqueId) const;
    // Group 2 only (interfaces); warns on every call.
    QVariant value(DataGroup group, int column, const QString &uniqueId) const;
    // First filling of a property record: driver description, value (the device's, or the
    // model default), value texts, flags, then the device manager's rules.
    bool initializeDeviceProperty(DataModel::CDevicePropertyRecord &record, bool useDefault);
    bool devicePropertyInfo(quorvel::RemLib::RemoteDriver::CDeviceProperty &property) const;
    bool listDevicePropertyIds(quint16 deviceId, QStringList &ids, bool fullKey) const;
    bool listDevicePropertyIds(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &pattern,
                               QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> &keys, bool prefix) const;
    // Warns on every call; 0.
    int propertyCount(DataGroup group, const QString &text) const;
    // The value-text list of a record or a driver property (CValueStrings).
    int stringValueIndex(quint16 deviceId, const DataModel::CDevicePropertyRecord &record);
    int stringValueIndex(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property);
    QString valueToString(double index, const QVariant &value) const;
    const CValueStrings &valueStrings() const { return m_valueStrings; }
    // Only templates and loudspeakers are removed here: templates by the templates manager
    // (extra: the template table; its answer), loudspeakers by the source manager (false all
    // the same). Every other group names the operation to use and answers false.
    bool removeRecord(DataGroup group, const QVariant &id, bool *removed = nullptr, QVariant *extra = nullptr);

    // --- monitoring and polling of device properties ---
    // Adds and removals in pairs: mode 2 (cyclic) is undone by 0, mode 1 (once) by 1. The
    // forms of one property answer whether the add took a monitor reference that a removal is
    // to give back: the remote library counted it, or it has a record but keeps no counts.
    bool addToMonitoring(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int mode);
    void addToMonitoring(quint16 deviceId, const QStringList &names, int mode);
    void addToMonitoring(const QList<quint16> &deviceIds, const QStringList &names, int mode);
    void addToMonitoring(const QString &key, int mode);
    bool addToMonitoring(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key, int mode);
    void addToMonitoring(const QStringList &keys, int mode);
    // A list of properties in one pass, in its order, each as its single add: the device
    // objects and the channels' speaker setups read once per device and channel, and the new
    // records and loaded values announced together once every property of the list is in
    // place. taken (when given) gets the single add's answer per property; returns how many
    // answered true. With VN_MadeInPass the loaded value of a record held before the pass is
    // not announced again (for a caller that reads the values it shows; every window heard
    // them when they came), those of the records the pass makes as with VN_EachAdd.
    enum ValueNotices : int { VN_EachAdd, VN_MadeInPass };
    int addToMonitoring(const QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> &properties, int mode,
                        QList<bool> *taken = nullptr, ValueNotices notices = VN_EachAdd);
    int addToMonitoring(const QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> &keys, int mode,
                        QList<bool> *taken = nullptr, ValueNotices notices = VN_EachAdd);
    // The keys of several lists in turn, as one list of them all would add them (and none is
    // made): taken gets the answers in that order.
    using KeyLists = QVector<const QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> *>;
    int addToMonitoring(const KeyLists &keyLists, int mode, QList<bool> *taken = nullptr,
                        ValueNotices notices = VN_EachAdd);
    // Several lists, each with its mode, in one pass: each list's adds and remote library
    // calls as its own pass makes them, in the lists' order; the device objects, the channels'
    // speaker setups and the library's answers per device read once for all the lists, and
    // their new records and loaded values announced together once every list is in place.
    // Returns how many adds answered true.
    struct MonitoringList
    {
        QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> properties;
        int mode = 0;
    };
    int addToMonitoring(const QVector<MonitoringList> &lists);
    void removeFromMonitoring(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int mode);
    void removeFromMonitoring(quint16 deviceId, const QStringList &names, int mode);
    void removeFromMonitoring(const QList<quint16> &deviceIds, const QStringList &names, int mode);
    void removeFromMonitoring(const QString &key, int mode);
    void removeFromMonitoring(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key, int mode);
    void removeFromMonitoring(const QStringList &keys, int mode);
    // A list of removals in one pass, each key as its single removal in the same mode leaves
    // it (a key listed twice is removed twice): the uses counted per key, the remote library's
    // polls, monitors and counts in one list call each for the whole list (its keys taken
    // device by device), then the records' uses lowered and their removals announced, in the
    // order of each key's first place. A key listed more often than its record is used goes
    // one removal at a time after the others.
    void removeFromMonitoring(const QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> &keys, int mode);
    // Drops every monitored property of the device; the number of properties it had. The
    // remote library's counts are read and its monitors released in one call for all of them
    // (then what it still knows of those whose last use went), its polls only as far as they
    // are held; the records go and are announced as one release at a time would leave them.
    int removeDeviceFromMonitoring(quint16 deviceId);
    // The devices in list order, each in its own pass; the number of properties they had.
    // With LR_WithDevice the library is not asked: each device's records go in one pass, each
    // announced once, in the order the device lists them.
    int removeDevicesFromMonitoring(const QList<quint16> &deviceIds, LibraryRelease release = LR_PerProperty);
    // The devices whose removal notices go out before removeDevicesFromMonitoring drops them
    // with LR_WithDevice (none: an empty list). Meanwhile a give-back of their properties
    // (a view letting go of a leaving device) asks the library nothing and leaves their
    // records be: they go, announced, with the device right after.
    void setLeavingWithDevice(const QList<quint16> &deviceIds) { m_leavingWithDevice = deviceIds; }
    bool isLeavingWithDevice(quint16 deviceId) const { return m_leavingWithDevice.contains(deviceId); }
    // announced: where an add announces the loaded value, the id it announced it with;
    // counted: whether the remote library took the add (false without one); notify false:
    // the loaded value is left for the caller to announce.
    bool monitorDeviceProperty(bool add, const quorvel::RemLib::RemoteDriver::CDeviceProperty &property,
                               bool *loaded = nullptr, bool final = false, QVariant *announced = nullptr,
                               bool *counted = nullptr, bool notify = true);
    bool setPollDeviceProperty(int mode, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key,
                               const ADevice *device = nullptr);
    bool setPollDeviceProperty(int mode, const QString &key, const ADevice *device = nullptr);
    bool setPollDeviceProperty(int mode, const quorvel::RemLib::RemoteDriver::CDeviceProperty &property,
                               const ADevice *device = nullptr);
    int startPolling();
    int stopPolling(bool final = false);
    int pollingRefs() const;
    bool isPolling() const { return pollingRefs() > 0; }
    // Module error reports are taken and dropped.
    void onRemoteErrorMessage(const quorvel::RemLib::CRemoteModuleErrorData &data);

    // --- firmware updates and service functions, by data group (0 amplifiers, 2 interface
    // boxes, 7 service ports); another group is logged and refused ---
    virtual void serviceFunctionRequest(DataGroup group, const QStringList &ids);
    virtual bool deviceFirmwareUpdate(DataGroup group, const QStringList &deviceIds, const QStringList &firmwareIds);
    virtual bool firmwareUpdatePossible(DataGroup group, const QStringList &deviceIds,
                                        const QStringList &firmwareIds);
    // Whether the project may be closed (new, open, close, application update): false with
    // code 1 while it is modified, else true with code 0.
    bool isResetProjectPossible(ResetProjectRejectCode &code) const;
    // The recent project files, most recent first.
    QStringList mruProjects() const;
    // Fills the record with the project information of the recent file at its path.
    void MRUProjectInfoRecord(DataModel::CProjectInfoRecord *record) const;
    // Connects the web update's, the firmware control's, the service-port control's and the
    // project manager's reports, where those objects have them; safe to call again.
    void connectServiceControls();
    // Hands the facade's port-detail requests to the service-port watch (from the old facade
    // to the new one).
    void connectServicePortGui(AGuiInterface *oldGui, AGuiInterface *newGui);
    // The web-update hub's requests from the GUI and its reports to it (the standard hub only).
    void connectWebUpdateGui(AGuiInterface *gui);

    // --- device record lists (the device editor) ---
    // The OR of the rows' DeviceEditReturnCode flags; a list is accepted at 0 or 1. With
    // codes, every row gets its entry in row order; without, the check stops at the first
    // row after which the OR exceeds 1.
    unsigned int checkDeviceRecordList(const QList<DataModel::CDeviceRecord> &rows,
                                       QList<DeviceEditReturnCodes> *codes) const;
    // Applies an accepted list under the progress dialog (continuing one that runs): devices
    // put into or out of the project, added offline, moved to new remote ids (swaps in a
    // second pass, a row deferred there again is dropped with a warning), names and modes
    // written. False, nothing changed, when the user may not write or the check refuses.
    // A list still being applied ends first. Inside a running event loop the rows are applied
    // in slices of the device work (the loop has its turns between them, the progress dialog
    // ends with the last row); what acts on the devices in the meantime waits for them.
    bool setDeviceRecordList(const QList<DataModel::CDeviceRecord> &rows);

    // --- amplifier property filters ---
    // The driver's filters (type 0), at the user's access level from the settings.
    void initFilterList();
    QStringList ampPropertyFilterList(int type) const;
    // False when the name is taken; else a user-defined filter.
    bool addAmpPropertyFilter(const QString &name, const QStringList &properties);
    // 0 no such filter; a null property name deletes the filter: 2; else the name leaves it: 1.
    int removeAmpPropertyFilter(const QString &filterName, const QString &propertyName);
    // Owned by the controller; null when none.
    CPropertyFilter *propertiesFilter(const QString &name) const;
    // User-defined filters live in memory only: nothing to read.
    void readUserDefinedPropertyFilter() {}

    // --- developer view ---
    // On: adds the Developer view (999, never stored) once; off: removes it.
    void enableDeveloperView(bool on);
    // The Developer view's icon for the day (true) or night colour mode.
    static QString developerViewIconPath(bool day);

    // --- project ---
    // Closes the current project step by step (progress between from and to) and resets
    // the working project; project state 2 while it runs. Devices on the network stay,
    // outside the project; the others go.
    void reset(int from, int to);
    // The system views a project lacks, then the first user view.
    void createUserViews();
    // The system views a project lacks: a project file's view states are written onto them.
    void createSystemViews();

    // --- access, power, driver ---
    bool devicePropertyEx(unsigned short deviceId, const QString &key, int &flags, int &address,
                          QString &unit) const override;
    bool speakerSetupInfo(unsigned short id, quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo &info) const;
    bool blockAutoSleep();
    bool allowAutoSleep();
    bool isAutoSleepBlocked() const;

    void setIsSendingDeviceInit(bool sending) { m_isSendingDeviceInit = sending; }
    bool isSendingDeviceInit() const { return m_isSendingDeviceInit; }

public slots:
    void onScanningInterfaces(bool finished, QList<quorvel::RemLib::CRemoteInterface> allScannedIfcs);
    void onInterfaceAdded(const QString &name);
    void onInterfaceRemoved(const quorvel::RemLib::CRemoteInterface &info);
    void onInterfaceError(const QString &name, int errorCode, const QString &errorString);
    // Keeps on the interface's record the number of services its DNS-SD daemon dropped while
    // their amplifiers still answer.
    void onServicesDropped(const QString &name, int count);
    void onRequestInterfaceOpenChange(const QString &uniqueId, bool open);
    void onScanInterfaces();
    // A value the remote library reports stands for the device's own: it arrives loaded.
    void onDevicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property);
    // A write the device refused or that failed on the way: logged, the device's value (when
    // the property carries it, else when it follows) taken as reported, also for a setting the
    // project keeps (read from the device when nothing says what it holds), and the user told
    // (AGuiInterface's propertyWriteRefused) with the reason in the module's words; a refused
    // name whose value is not known is told once the device's own comes (or after
    // kRefusedNameWaitMs), so that the notice names the amplifier as it holds it.
    void onDevicePropertyWriteFailed(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int status,
                                     const QString &reason = QString());
    void onUpdateBusload();
    virtual void onRequestAppOpModeChange(P7742::ApplicationOperationMode newMode);
    void onRequestAppOnlineModeChange(P7742::ApplicationOnlineOperationMode newMode);
    void clearProjectModified() { setProjectModified(false); }
    void onConfigDelayedAppOpModeChangeTrigger();
    void onConfigDelayedAppOpModeChangeSlot();
    void onRequestAppOnlineModeChangeToOnline() { onRequestAppOnlineModeChange(AOOM_Online); }
    void onRequestAppOnlineModeChangeToOffline() { onRequestAppOnlineModeChange(AOOM_Offline); }
    // The devices simulate themselves offline (the device objects); these slots stay empty.
    void startDeviceSimulation() {}
    void stopDeviceSimulation() {}
    // The system-information report (CSystemInfoReport) replaces the text's contents; the
    // facade's systemInfoRequest reaches it directly, so the text is complete on return.
    virtual void onSystemInfoRequest(QString &sysInfoString);

    // --- firmware records, downloads and service ports (the firmware, service-port and
    // web-update objects report here; the GUI's download requests arrive here) ---
    // Hands the web update's firmware list to the firmware control; also at the end of reset.
    void onWebUpdateFirmwareListChanged();
    // Amplifier firmware (type 1) only; nothing when the record or its download is missing.
    void onDownloadFirmwareNow(P7742::GUI::FirmwareType type, const QString &uniqueId);
    void onDownloadFirmwareCancel(P7742::GUI::FirmwareType type, const QString &uniqueId);
    // Table 1 only.
    void onClickedInfoButton(P7742::GUI::TableId table, const QString &uniqueId);
    // Keeps the record's action, availability and progress (states 1 to 3), then tells the
    // GUI; nothing without a project.
    void onAmplifierFirmwareLoadingStateChanged(P7742::GUI::LoadingState state, const QString &uniqueId, int param);
    void onInterfaceFirmwareLoadingStateChanged(P7742::GUI::LoadingState state, const QString &uniqueId, int param);
    void onErrorMsgDownload(const QString &uniqueId, const QString &message);
    // Stores a copy (a known id takes the new values), connects it once, tells the GUI.
    void onAmplifierFirmwareAdded(const P7742::DataModel::CFirmwareRecord &record);
    void onAmplifierFirmwareRemoved(const QString &uniqueId);
    void onServicePortAdded(const P7742::DataModel::CServicePortsRecord &record);
    void onServicePortRemoved(const QString &portName);
    void onMRUProjectAdded(const QString &path);
    void onMRUProjectRemoved(const QString &path);

signals:
    void mruProjectAdded(QString path);
    void mruProjectRemoved(QString path);

protected:
    // self: the concrete controller under construction (stored by the managers, not used
    // before the constructor returns). Throws what setup.remLib throws.
    AController(CController *self, Setup setup);

private:
    // The facade hears the changed notices a gathering holds, as batches (see
    // beginGatheringChanges).
    void emitGatheredChanges();
    // The same before a notice of dataType that is not held (see CGatheredChanges::passes).
    void emitGatheredChangesBefore(DataType dataType,
                                   CGatheredChanges::Notice notice = CGatheredChanges::N_Added);

    // What the remote library answers for a device when its properties are described: asked
    // once for a pass of adds, each channel's speaker when a property first needs it.
    struct LibraryLookups
    {
        bool read = false;
        bool contained = false;
        quorvel::CoreLib::DataTypes::CDeviceGuid guid;
        QHash<int, quint16> speakers; // by channel; 1 where the library has none
        int inProject = -1;           // the device's place in the project; -1 not read yet
    };
    // speaker: the channel as read for this property, or nullptr to read it here; device: the
    // record's device object as already found, or nullptr to find it here; lookups: the
    // library's answers for the device kept for a pass, or nullptr to ask for each property.
    bool initializeDeviceProperty(DataModel::CDevicePropertyRecord &record, bool useDefault,
                                  const ChannelSpeaker *speaker, ADevice *device = nullptr,
                                  LibraryLookups *lookups = nullptr);
    // The record described as ADevice::devicePropertyInfo(record, false) describes it, through
    // the lookups.
    bool describeWith(ADevice &device, DataModel::CDevicePropertyRecord &record, LibraryLookups &lookups);
    // The records the take reads the stored value into and writes the change from.
    struct PropertyTake;
    // The change processing of processDevicePropertyChanged, and its record part, with the
    // take's records given (a list of values reuses them) or, for null, made where needed.
    void processDevicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property,
                                      bool reportedByDevice, PropertyTake *take);
    void takeDevicePropertyValue(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property,
                                 bool reportedByDevice, PropertyTake *take);
    int stringValueIndex(quint16 deviceId, const DataModel::CDevicePropertyRecord &record,
                         const ChannelSpeaker &speaker);
    bool pollDeviceProperty(int mode, const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key,
                            const ADevice &device, const ChannelSpeaker &speaker);
    // What a pass of adds to monitoring has read (device objects, channels' speaker setups)
    // and has still to announce.
    struct MonitoringPass;
    // The add of KEY; PROPERTY, when given, the added property (its unit fills a new record).
    void addInPass(const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key,
                   const quorvel::RemLib::RemoteDriver::CDeviceProperty *property, int mode, MonitoringPass &pass);
    // The remote library's monitors and polls that the pass holds for the device in hand, in
    // one take call; the adds' answers follow.
    void setUpInRemoteLibrary(MonitoringPass &pass);
    void announce(const MonitoringPass &pass);
    // Whether the channel, in its speaker setup, has the property (true with nothing to tell).
    static bool isSupportedOn(const ADevice *device, const ChannelSpeaker &speaker, const QString &name);
    // One removal from monitoring of a property whose device object (or nullptr), channel
    // speaker setup (as read when there is a device object) and support are known: polling
    // and monitoring released, one use less, the removal announced.
    void releaseMonitoring(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int mode, ADevice *device,
                           const ChannelSpeaker &speaker, bool supported);
    // One monitored property of a device that leaves monitoring, as its counts were read.
    struct MonitorRelease;
    // The device's properties that leave monitoring, in the order KEYS holds them: each in
    // PROPERTIES with its release at the same place in RELEASES.
    void listMonitorReleases(quint16 deviceId, const QList<quorvel::CoreLib::DataTypes::CDevicePropertyKey> &keys,
                             QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> &properties,
                             std::vector<MonitorRelease> &releases);
    // The releases' counts read, their polls and monitors released in the remote library
    // (the monitors in one call) and what it still knows after each last release noted.
    void releaseInRemoteLibrary(const QList<quorvel::RemLib::RemoteDriver::CDeviceProperty> &properties,
                                std::vector<MonitorRelease> &releases);

    template<typename Call>
    void forEachDataManager(Call call);
    template<typename Call>
    void forEachModeManager(Call call);

    // Refusals of an operation-mode request; true when the request may be carried out.
    bool checkOpModeRequest(ApplicationOperationMode newMode);
    // Asks the facade; NoButton without a facade.
    unsigned int askUser(const QString &text, const QString &title, unsigned int buttons, int type);
    void setAppOpMode(ApplicationOperationMode newMode);
    void setAppOnlineMode(ApplicationOnlineOperationMode newMode);

    // Through the view manager when there is one.
    quint64 addView(DataModel::CViewPropertiesRecord &view);
    // Reads the preferences and hands them to the remote library.
    void applyUserPreferencesAtStart();
    // The web-update hub's schedule and local firmware folder into the preferences.
    void takeWebUpdatePreferences();
    // Removes the records of the group that which accepts (all without it), announced.
    void removeAll(DataGroup group, DataType type, const std::function<bool(const QVariant &)> &which);
    // The steps of reset: remote items and user views through their managers where there
    // are any; devices known from the project only are removed, those on the network leave
    // the project.
    void removeRemoteItems();
    void removeUserViews();
    // Source groups, loudspeakers and Tarvex slots and data: dependents first, announced.
    void removeSourceData();
    void releaseProjectDevices();
    bool readInterface(const QString &name, DataModel::CInterfaceRecord &record, quint64 members) const;
    quint64 writeInterface(DataModel::CInterfaceRecord &record, bool notify = true);
    QStringList interfaceIds() const;
    void takeInScanResult(const QList<quorvel::RemLib::CRemoteInterface> &scanned);
    void renameScannedInterface(const quorvel::RemLib::CRemoteInterface &info, const QString &oldName);
    void updateInterfacePolling();
    // Opens the interfaces marked for open in record order; one failure closes again what
    // was opened and answers false.
    bool openMarkedInterfaces();
    // Offline's close of the open interfaces, in steps of a few devices from the device work,
    // so that a rig's worth of devices going offline leaves the event loop its turns (outside
    // a running loop all at once). The mode follows once the last interface is closed.
    void closeOpenInterfaces();
    // The open interfaces' steps from the first one left: sliced, the rest queued once the
    // turn's budget is spent, or whole.
    void closeInterfacesInSteps(bool sliced);
    // One step of an interface's close: answers true while its devices are left; its record
    // is written once it is closed (or failed to close).
    bool closeInterfaceStep(const QString &id);
    // The record of the interface NAME whose close answered CLOSED (read with its state and
    // bus load): closed, its bus load count given back, written; a failure is logged and
    // leaves it open. Answers CLOSED.
    bool takeInInterfaceClose(DataModel::CInterfaceRecord &record, const QString &name, bool closed);
    // Offline's end once the interfaces are closed: the mode and the timeout sweep.
    void finishOffline();
    // A running Offline finished now (before a mode change, a reset, the end).
    void finishPendingOffline();

    // Gives every amplifier property record of a known device the control type the driver
    // names at the current access level.
    void refreshPropertyControlTypes();
    // Whether a view of the type, in use or not, is blocked in the current mode.
    static bool isViewTypeBlocked(int viewType, bool inUse);
    // The per-type rules of setRecord.
    void applyViewRules(const QVariant &id, DataModel::ARecord &record);
    QByteArray groupParentChange(quint64 nodeId, quint64 oldParent, quint64 newParent) const;
    // The templates manager's record interface, when the object in its slot has it.
    ATemplateRecords *templateRecords() const;
    quint64 setTemplateRecord(const QVariant &id, const DataModel::ARecord *record, bool *modified,
                              void *context, bool notify);
    // The remote library's value reports and refused writes, handled through the device work
    // in the order of the device reports that wait.
    void relayDevicePropertyChanged(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property);
    void relayDevicePropertyWriteFailed(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int status,
                                        const QString &reason);
    // The words of a refusal: the amplifier as its record names it, the setting, the channel
    // as the windows name it and the reason; brief (when given) the setting and the amplifier
    // alone.
    QString writeRefusalText(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int status,
                             const QString &reason, bool nameKnown, QString *brief = nullptr) const;
    // Logs the refusal and tells the user (AGuiInterface::propertyWriteRefused).
    void tellWriteRefusal(const quorvel::RemLib::RemoteDriver::CDeviceProperty &property, int status,
                          const QString &reason, bool nameKnown);
    // A refused name of which the device has given no value yet: its notice waits for the name
    // the device holds, to name the amplifier by it (at most kRefusedNameWaitMs), by the key's
    // text. tellWaitingRefusal tells it, with the name the record then holds when nameKnown.
    struct WaitingRefusal
    {
        QString displayName;
        int status = 0;
        QString reason;
    };
    QHash<QString, WaitingRefusal> m_refusalsAwaitingName;
    static constexpr int kRefusedNameWaitMs = 3000;
    void tellWaitingRefusal(const QString &key, bool nameKnown);
    enum RowResult { RR_Done, RR_Deferred, RR_Failed };
    // A device list's application under way: its rows, the next one, the deferred second
    // pass and what to restore when it ends.
    struct CDeviceListRun;
    bool applyDeviceRecordList(const QList<DataModel::CDeviceRecord> &rows);
    // Applies rows of the list until they are done or the turn is spent (the rest then waits
    // in the device work for a later slice); ends the list after its last row.
    void applyDeviceRows(const std::shared_ptr<CDeviceListRun> &run);
    // The rows of one slice; false when the slice's time is spent before the list's end.
    bool applyDeviceRowsSlice(CDeviceListRun &run);
    void applyListedDevice(CDeviceListRun &run, const DataModel::CDeviceRecord &row);
    void finishDeviceList(CDeviceListRun &run);
    RowResult applyDeviceRow(const DataModel::CDeviceRecord &row, quint16 deviceId,
                             const DataModel::CDeviceRecord &present, bool deferredPass,
                             const std::function<void(const DataModel::CDeviceRecord &)> &defer);
    bool readEditedDevice(quint16 deviceId, DataModel::CDeviceRecord &present, quint64 members) const;
    AFirmwareUpdateControl *firmwareUpdateControl() const;
    AServiceFunctionsControl *serviceFunctionsControl() const;
    // The four connections of a stored firmware record, each made once; or undone.
    void connectFirmwareRecord(DataModel::CFirmwareRecord *record, bool on);
    // Tells the remote manager when the write changes a channel's loudspeaker setup.
    void announceSpeakerChange(const QVariant &id, const DataModel::ARecord &record) const;

    CController *const m_self;
    std::unique_ptr<DataModel::CUserPreferences> m_userPreferences;
    std::unique_ptr<CRemLib> m_remLib;
    QList<quint16> m_leavingWithDevice; // a removal pass's few devices
    std::unique_ptr<QObject> m_webUpdate;
    AWebUpdateSettings *m_webUpdateSettings = nullptr; // m_webUpdate's, when it has them
    std::unique_ptr<quorvel::CoreLib::PowerMgmt::CPowerMgmt> m_powerMgmt;
    std::array<std::unique_ptr<QObject>, MS_Count> m_slots;
    std::array<AControllerManager *, MS_Count> m_managers {};
    // The device manager and the sides of the snapshot and remote slots that hear property
    // changes, found once when their slots are filled (each property change asks for each).
    CDeviceManager *m_deviceManager = nullptr;
    ASnapshotRecall *m_snapshotRecall = nullptr;
    ARemoteItemHooks *m_remoteItemHooks = nullptr;
    SystemCheckFactory m_systemCheckFactory;
    QPointer<AControllerManager> m_systemCheck;
    QPointer<AGuiInterface> m_gui;
    QTimer m_showOnlineTimer;
    CSlicedWorkQueue m_deviceWork;
    QElapsedTimer m_sinceDeviceReport;
    CGatheredChanges m_gatheredChanges;
    std::unique_ptr<QTimer> m_busloadTimer;
    int m_busloadCount = 0;
    // Writes the application's settings to disk off the main thread (CAppSettings' writer).
    std::unique_ptr<CSettingsWriter> m_settingsWriter;
    bool m_scanningInterfaces = false;
    // The interfaces an Offline still closes, in order, and its run (a queued step of an
    // earlier run does nothing).
    QStringList m_closingInterfaces;
    bool m_offlinePending = false;
    int m_offlineRun = 0;
    // The sleep block that Online holds (released when the mode leaves Online).
    bool m_onlineSleepBlock = false;

    std::map<QString, std::unique_ptr<CPropertyFilter>> m_propertyFilters;
    int m_monitoringOffCount = 0;
    int m_delayedModeChangeDelay = -1;
    int m_delayedModeChangeMode = -1;
    bool m_passwordUnlocked = false;
    int m_passwordChecks = 0;
    // While askPasswordOf asks: the check of the tries, and the try that matched.
    std::function<bool(const QString &)> m_otherPassword;
    QString m_otherPasswordMatched;
    int m_announcedPasswordState = -1; // password active * 2 + unlocked; -1 before the first
    quint64 m_projectModifications = 0;
    bool m_isSendingDeviceInit = false;
    CValueStrings m_valueStrings;
};

} // namespace P7742::Controller
