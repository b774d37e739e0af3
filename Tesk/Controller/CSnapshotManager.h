#pragma once

// CSnapshotManager: the project's snapshots. Adds and removes snapshots and their entries,
// stores the values that the write controls of chosen remote views stand at (control
// settings, CSnapshotManager.cpp), recalls a snapshot through the remote manager's action
// path, and keeps the stored entries consistent while devices, channels and remote items
// change (CSnapshotManagerRecall.cpp). One instance, made by the controller; main thread only.
// The system-settings storing (CSnapshotManagerSystem.cpp) gathers the devices' configuration
// values: those the project holds as loaded at once, the others as the devices answer.

#include "Controller/AControllerManager.h"
#include "Controller/ASingleManager.h"
#include "Controller/ASnapshotRecall.h"

#include "dataTypes/CKey.h"

#include "dataTypes/CDevicePropertyKey.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <random>
#include <vector>

class QTimer;

namespace quorvel::RemLib::RemoteDriver {
class CDeviceProperty;
}

namespace P7742::DataModel {
class CRemoteControlRecord;
class CSnapshotEntry;
class CSnapshotEntryRecord;
class CSnapshotRecord;
} // namespace P7742::DataModel

namespace P7742::Controller {

class CSnapshotManager : public AControllerManager,
                         public ASnapshotRecall,
                         public ASingleManager<CSnapshotManager>
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;

    explicit CSnapshotManager(CController *controller);
    ~CSnapshotManager() override;


    // --- records ---
    // The new id, 0 when refused. Marks the project modified; announced unless this
    // manager's signals are blocked.
    quint64 addSnapshot(const DataModel::CSnapshotRecord &record);
    // As addSnapshot; with notifySnapshot the entry's snapshot is announced as changed too.
    quint64 addSnapshotEntry(const DataModel::CSnapshotEntryRecord &record, bool notifySnapshot);
    // All the entries in list order or none, their rows written many per statement: their
    // ids, empty when one is refused. Marks the project modified once; then, unless this
    // manager's signals are blocked, each entry is announced as added, in list order.
    QList<quint64> addSnapshotEntries(const QList<DataModel::CSnapshotEntryRecord> &records);
    // The same for entries already made (a project file's read), handed to the project as they are.
    QList<quint64> addSnapshotEntries(std::vector<std::unique_ptr<DataModel::CSnapshotEntry>> entries);
    // The snapshot with its entries; false for 0 or an unknown id.
    bool removeSnapshot(quint64 snapshotId);
    // One entry; the project's modified flag is left alone.
    bool removeSnapshotEntry(quint64 entryId, bool notifySnapshot);

    // --- storing ---
    // Adds the snapshot and fills it by its type; 0 (and no snapshot) when the fill fails.
    quint64 createSnapshot(const DataModel::CSnapshotRecord &record, const QList<quint64> &viewIds);
    // Fills an existing snapshot again. The new values are gathered first: when that fails
    // the snapshot keeps its entries and creation time and the answer is false.
    bool replaceSnapshot(quint64 snapshotId, const QList<quint64> &viewIds);
    // Stores the views' write controls into the snapshot; false (nothing stored) when an
    // item cannot be stored or two items hold different values for one property.
    bool fillControlSettingsSnapshot(quint64 snapshotId, const QList<quint64> &viewIds);
    // 0 stored, 1 not concerned, -7 the record lacks members, -8 its state forbids storing.
    int isSupportedForControlSettings(const DataModel::CRemoteControlRecord &item) const;
    // Starts storing the configuration values of the project's devices; false (with a
    // message) when the project has no device, and false when the user cancelled during the
    // preparation (the snapshot is gone then). The storing goes on from the event loop.
    bool fillSystemSettingsSnapshot(quint64 snapshotId);

    // --- system settings (CSnapshotManagerSystem.cpp) ---
    using CDeviceProperty = quorvel::RemLib::RemoteDriver::CDeviceProperty;
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    // The 107 configuration property names a system-settings snapshot covers, in order.
    static QStringList propertiesForMonitoring();
    // Builds the devices' property list, stores the loaded values and requests the others.
    void CreatePropertiesList(const QList<CKey> &devices);
    // Drops the properties of the later channels of a multi-way group.
    void RemoveMultiWayProperties(QList<CDeviceProperty> &properties) const;
    // Drops the properties that a device's model object does not support.
    void RemoveUnsupportedProperties(QList<CDeviceProperty> &properties) const;
    bool startMonitoring(const CDevicePropertyKey &key);
    bool stopMonitoring(const CDevicePropertyKey &key);
    // A reported value; heard before anything else the controller does with a change.
    void devicePropertyChanged(const CDeviceProperty &property) override;
    void restartTimer();
    void updateGuiProgress();
    void initProgressDialog();
    void clearMemberData();
    // One time-out pass; true when nothing is awaited any more.
    bool loadingProgress();
    bool raisePropertyTimeoutCounter(const CDevicePropertyKey &key);
    // The seed of the order in which values are requested (tests make it repeatable).
    void seedRandom(quint32 seed) { m_random.seed(seed); }
    // What the storing awaits and what it gave up, for the views and tests.
    QList<CDevicePropertyKey> awaitedProperties() const { return m_pendingProperties.keys(); }
    QList<CDevicePropertyKey> timedOutProperties() const { return m_timedOutProperties; }
    bool isSavingTimerActive() const;

    // --- recall and upkeep ---
    // Deletes the remote-item entries of the item; the number deleted.
    int removeRemoteItemFromSnapshots(quint64 itemId);
    // Deletes the device-property entries of the device; the number deleted.
    int removeDeviceFromSnapshots(unsigned short deviceId);
    // Flags a snapshot (0: every snapshot) conflicted when one of its device-property
    // entries can no longer be applied, and clears the flag when they all can.
    void validateSnapshots(quint64 snapshotId);
    QList<quint64> listSnapshots() const;
    QList<quint64> listSnapshotEntries(const CKey &key) const;

public slots:
    // The progress dialog's Cancel: stops every request, erases the snapshot.
    void onAbortSavingSystemSettings();
    // The progress dialog's Ok after a complete storing.
    void onAcceptSavingSystemSettings();
    // Writes the stored values through the remote manager's action path; false for an
    // unknown or conflicted snapshot and at an entry that cannot be read.
    bool sendSnapshot(quint64 snapshotId) override;
    void onDataAboutToBeRemoved(DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    bool hearsEach(DataType dataType, bool added, quint64 changes) const override;

protected slots:
    void onSavingTimer();

private:
    // After a batch of entries joined (ids empty: none did): the project marked modified once
    // and each id announced as added, in order, unless signals are blocked.
    QList<quint64> entriesAdded(const QList<quint64> &ids);
    // The entries one item contributes, gathered into the run's tables (nothing is stored);
    // true when the item's values can be stored or it is not concerned.
    bool fillControlSettingsSnapshotHelper(quint64 snapshotId, DataModel::CRemoteControlRecord &item,
                                           QHash<CKey, DataModel::CSnapshotEntryRecord> &entriesByKey,
                                           QList<DataModel::CSnapshotEntryRecord> &entries);
    // One entry of a system-settings value (its snapshot notice left out).
    void addSystemEntry(const CDevicePropertyKey &key, const QVariant &value);
    // Processes pending events; false when the user aborted meanwhile (the preparation stops).
    bool processEventsUnlessAborted();
    void dropSavingTimer();
    // Removes the snapshot's entries, announcing the snapshot once when there were any.
    bool removeOldEntries(quint64 snapshotId);
    // Removes the given entries of the snapshot, announcing it once when there were any.
    bool removeEntries(quint64 snapshotId, const QList<quint64> &entryIds);

    // Gathers the entries of every write control on the views; false at the first item that
    // cannot be stored. The progress dialog shows while it runs and closes on every path.
    bool gatherControlSettings(quint64 snapshotId, const QList<quint64> &viewIds,
                               QList<DataModel::CSnapshotEntryRecord> &entries);
    // Adds the gathered entries without their own snapshot notices; false at the first
    // refusal.
    bool storeEntries(const QList<DataModel::CSnapshotEntryRecord> &entries);
    void announceEntries(quint64 snapshotId);
    void setCreatedNow(quint64 snapshotId);
    // The entries of one key, each snapshot they belonged to announced once.
    int removeEntriesOf(const CKey &key);

    // The system-settings storing in progress.
    quint64 m_snapshotId = 0;
    QHash<CDevicePropertyKey, int> m_pendingProperties;
    QList<CDevicePropertyKey> m_timedOutProperties;
    int m_propertyCount = 0;
    QElapsedTimer m_progressTime;
    bool m_listComplete = false;
    QPointer<QTimer> m_savingTimer;
    // Counts the aborts: the preparation stops when it changed at an event-processing point.
    int m_abortCount = 0;
    std::mt19937 m_random;
};

} // namespace P7742::Controller
