#pragma once

// CFileManagerTeskP: the reader of project files ("teskp", and the array-calculation
// program's "plx2" files of the same layout). It opens a file read-only under a connection of
// its own, decides from the versions stored in it whether it can be read and which repairs it
// needs, and copies its tables into the working project. Project files come from outside:
// the file is never written, every table name it offers is checked before it reaches SQL,
// and its stored schema runs only as one plain CREATE TABLE of that table's own name.

#include "Controller/AControllerManager.h"
#include "Controller/P7742Globals.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/UnitTypes.h"

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QPair>

#include <functional>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QFile;
class QSqlDatabase;
class QSqlQuery;

namespace P7742::DataModel {
class ADataModelEntry;
class ADeviceData;
class CDeviceChannel;
class CGroupRecord;
class CLoudspeakerRecord;
class CProjectInfoRecord;
class CProjectSettingsRecord;
class CRemoteControlRecord;
class CSnapshotEntry;
class CSourceGroupRecord;
class CTarvexDataRecord;
class CTarvexSlotRecord;
class CViewPropertiesRecord;
} // namespace P7742::DataModel

namespace P7742::Controller::FileManager {

class CFileManagerTeskP : public AControllerManager
{
    Q_OBJECT

public:
    // Result codes of the reader and its table copy.
    enum Result : ReturnValue {
        R_Ok = 0,
        R_Failed = -1,
        R_NoMatch = -3,         // array import: no source group of the file matches
        R_FileUnreadable = -9,  // the file does not exist or cannot be opened for reading
        R_VersionRefused = -10, // the database or application version was refused
        R_CopyRefused = -11,    // table copy: the table cannot be created or filled, or may not be replaced
        R_Connection = -12,     // a connection is not open, cannot be opened or serves another file
        R_CopyStatement = -13,  // table copy: a statement on the working database failed
    };

    // The connection of the file opened as a project.
    static const char *const kProjectConnection; // "ProjectToOpen"

    explicit CFileManagerTeskP(CController *controller);

    // What protects a checked file.
    struct FileProtection
    {
        bool passwordActive = false;
        // The stored start mode (CProjectSettingsRecord::StartMode); -1 when none is stored.
        int startMode = -1;
        // Whether a text is the file's password (false for a file without one).
        std::function<bool(const QString &)> matches;
    };
    // Tells, before anything of the project is closed, whether the file is a project file
    // this version reads: readable, an intact SQLite database with project information, its
    // database and application versions accepted. R_Ok with what protects it, else the codes
    // and texts openTeskPFile gives (R_Failed for a damaged database). A file that is no
    // database at all is told apart before any query, so nothing is logged for it.
    int checkProjectFile(const QString &fileName, FileProtection *protection);
    // Reads the project file into the current (freshly reset) project: R_Ok, R_Failed (a
    // load step failed), R_FileUnreadable, R_VersionRefused or R_Connection; the texts in
    // lastErrorString, the notices for the user in lastNotificationStrings.
    int openTeskPFile(const QString &fileName);
    // The checks and table loads in their fixed order, with status texts and progress, on
    // the open kProjectConnection: R_Ok, R_Failed or R_VersionRefused.
    int load();
    // Closes every file the reader still keeps, then clears.
    ~CFileManagerTeskP() override;
    // Hears no record added or changed notices: a batch of them is not walked.
    bool hearsEach(DataType, bool, quint64) const override { return false; }

    // Empties the error, the notices, the file's devices and channels and the item id map;
    // database version 0.0, group counter 0, every repair flag false. Open files stay.
    void clearMembers();

    // Opens the file read-only under the connection name: R_Ok, R_FileUnreadable or
    // R_Connection (the name is open on another file, or the database does not open).
    int openDatabaseAndFile(const QString &fileName, const QString &connectionName);
    // Closes the connection and the kept file; always R_Ok.
    int closeDatabaseAndFile(const QString &connectionName);

    // The file-level checks on kProjectConnection; false refuses the file (lastErrorString).
    bool checkDatabaseVersion();
    bool checkAppVersion();
    // Whether the connection's database has a user table of exactly that name.
    bool checkTableExistance(const QString &connectionName, const QString &tableName);
    // Whether the file's table has the entry's layout (same major, equal or newer minor),
    // so that it may be copied whole. The differences file minus current go to the pointers.
    bool checkTableVersion(const QString &connectionName, const QString &tableName,
                           const DataModel::ADataModelEntry *entry, int *majorDiff = nullptr,
                           int *minorDiff = nullptr);

    // Copies one whole table of the file (layout, rows, version row) into the working
    // database; replace allows dropping a working table of that name first. Result codes as
    // above; the file is attached read-only and always detached again.
    int copyTableToDataset(const QString &connectionName, const QString &tableName, bool replace);

    // The table loaders (true: loaded; false: lastErrorString tells why). Each reads the
    // table of kProjectConnection (or of the named connection), copies it whole when its
    // version allows, and hands every row's record to the manager that owns its kind.
    bool loadDevices();
    bool loadDeviceChannels();
    // Adds the file's devices through the device manager under new ids, with their
    // speakers, input mode and channel names; the channels are re-keyed to the new ids.
    bool addDevicesAndChannels();
    bool loadGroups();
    bool loadPictures();
    bool loadSnapshots();
    // The views: user views through the view manager, the state flags of system views;
    // then the file's home-view and navigation-bar positions, smallest index first.
    bool loadViews();
    bool loadProjectInformation(const QString &connectionName, DataModel::CProjectInfoRecord &record);
    bool loadProjectSettings(const QString &connectionName, DataModel::CProjectSettingsRecord &record);
    bool loadLoudspeakers(const QString &connectionName, QList<DataModel::CLoudspeakerRecord> &list, bool copy);
    bool loadAdditionalTables();
    // The remote-control items, re-created under new ids (file id to new id kept for the
    // snapshot entries), repaired on the way; progress 58 to 78.
    bool loadControls();
    // The snapshot values, re-targeted through the item id map, older files' unsupported
    // targets dropped and wrong units converted; one change notice per touched snapshot;
    // progress 78 to 98.
    bool loadSnapshotEntries();
    // Whether a snapshot value of an older file is to be dropped: a Stavik value on a channel
    // whose loudspeaker has no Stavik, a load-monitoring value on a device without it.
    bool targetIsInvalidStavik(DataModel::CSnapshotEntry entry) const;
    bool targetIsUnsupportedLMObject(DataModel::CSnapshotEntry entry) const;

    // Array data: the source groups, Tarvex slots and Tarvex data of a connection, appended
    // in id order; copy allows copying the table whole first when its version allows.
    bool loadSourceGroups(const QString &connectionName, QList<DataModel::CSourceGroupRecord> &list, bool copy);
    bool loadTarvexSlots(const QString &connectionName, QList<DataModel::CTarvexSlotRecord> &list, bool copy);
    bool loadTarvexData(const QString &connectionName, QList<DataModel::CTarvexDataRecord> &list, bool copy);
    // The failure text of every Tarvex slot and data load.
    static QString tarvexLoadFailure();
    // One table of another file, read-only under a connection of its own: R_Ok, R_Failed,
    // R_FileUnreadable or R_Connection.
    int listSourceGroupsOfFile(const QString &fileName, QList<DataModel::CSourceGroupRecord> &list);
    int listTarvexSlotsOfFile(const QString &fileName, QList<DataModel::CTarvexSlotRecord> &list);
    int listTarvexDataOfFile(const QString &fileName, QList<DataModel::CTarvexDataRecord> &list);
    // Merges the array data of another file into the project, matching source groups by
    // their remarkable-change date: R_Ok, R_Failed, R_NoMatch (the project unchanged),
    // R_FileUnreadable or R_Connection.
    int importTarvexFromFile(const QString &fileName);

    // Repairs of older files: a channel node of a 0.2 file gets the channel's new device id;
    // false when the file has no such channel.
    bool fixGroupTarget(DataModel::CGroupRecord &record);
    // Files before 2.15.0: the home view at navigation index 0, every other used view one on.
    void fixNaviBarIndex(DataModel::CViewPropertiesRecord &record);
    // Input modes above 4 become 4, named in one notice; whether a device changed.
    bool fixInputModesSettings();
    // The repairs of a remote-control item, in the order the loader runs them. The target
    // repair is false when the target cannot be resolved; the input-routing repair is true
    // when it replaced the item by its switches (false with lastErrorString when an add
    // failed); the others tell whether they changed something.
    bool fixTargetIdString(DataModel::CRemoteControlRecord &record);
    bool fixGeometry(DataModel::CRemoteControlRecord &record);
    bool fixInputRoutingSettings(DataModel::CRemoteControlRecord &record);
    bool fixMissingDefaultValues(DataModel::CRemoteControlRecord &record);
    bool fixThresholdMarker(DataModel::CRemoteControlRecord &record);
    bool fixDisplayName(DataModel::CRemoteControlRecord &record);
    // A snapshot value's target under the project's ids; false when it cannot be resolved.
    bool fixSnapshotEntryTargets(DataModel::CSnapshotEntry &entry);
    // Converts a stored length or delay from the project's unit to the base unit.
    bool fixSnapshotEntryUnits(DataModel::CSnapshotEntry &entry, quorvel::CoreLib::DataTypes::UnitDelay delayUnit,
                               quorvel::CoreLib::DataTypes::UnitLength lengthUnit);
    // The new id of an item of the file (0 when it was not loaded).
    quint64 remoteItemId(quint64 fileId) const { return m_remoteItemIdMap.value(fileId); }

    void reportError(const QString &message, ReturnValue code, const char *file, int line);
    static void reportDbError(const QSqlQuery &query, const char *file, int line);

    QString lastErrorString() const { return m_lastError; }
    QStringList lastNotificationStrings() const { return m_notifications; }

public slots:
    // After an open in a show start mode: activates the in-use user view with the smallest
    // navigation index (the first listed on a tie); nothing when none is in use.
    void onActivateFirstRemoteView();

public:
    // A table name the reader lets into SQL: letters, digits and "_", not "sqlite_...".
    static bool isPlainTableName(const QString &name);
    // The name as a quoted SQL identifier.
    static QString quotedIdentifier(const QString &name);
    // Whether sql is exactly one complete "CREATE TABLE <tableName> (...)" statement of a plain name.
    static bool isPlainCreateTable(const QString &sql, const QString &tableName);

    // The repair flags the application-version check set (read by the loaders and tests);
    // the repairs themselves carry the fix... names.
    bool fixesNaviBarIndex() const { return m_fixNaviBarIndex; }
    bool fixesDisplayName() const { return m_fixDisplayName; }
    bool fixesThresholdMarker() const { return m_fixThresholdMarker; }
    bool checkInvalidStavikTargets() const { return m_checkInvalidStavikTargets; }
    bool fixSnapshotUnits() const { return m_fixSnapshotUnits; }
    bool checkUnsupportedLMObjects() const { return m_checkUnsupportedLMObjects; }
    int dbVersionMajor() const { return m_dbVersionMajor; }
    int dbVersionMinor() const { return m_dbVersionMinor; }

private:
    // One table's load, as its loader declares it; loadTable runs the steps every loader
    // shares (table check, version check and copy, id query, one call of row per id).
    struct TableLoad
    {
        QString connection;
        QString table;
        bool missingFails = true;           // a missing table fails (else: success, nothing read)
        const DataModel::ADataModelEntry *versionReference = nullptr; // null: never copied whole
        bool *copiedWhole = nullptr; // set to whether the table was copied whole first
        QString idQuery;
        QString failureText;
        // Reads the row of the id (the id query's further columns in columns) and hands its
        // record on; false fails with failureText.
        std::function<bool(quint64 id, const QVariantList &columns)> row;
        // After each row, with its index and the number of rows (may be empty).
        std::function<void(int index, int count)> progress;
        // Reads every row itself, in one pass, instead of the id query and row (may be empty);
        // false fails with failureText, or as the id query's failure when that fails too.
        std::function<bool()> rows;
    };
    bool loadTable(const TableLoad &load);
    // The working project's connection, into which a table's rows are written as one batch
    // (a CEntryQueryScope); empty without a project.
    QString workingConnection() const;
    // Progress value and refresh of the progress handler.
    void setProgress(double value);
    // Between the rows of a table read in one pass: the progress dialog (and the window) keep
    // painting, the value unchanged.
    void keepPainting();
    // The progress dialog redrawn now (it lets the loop turn), the value unchanged: between two
    // long pieces of work that would otherwise share a turn.
    void turnNow();
    // addDevicesAndChannels' devices in file id order, as one batch whose notices the windows
    // hear in parts; the caller writes their rows after.
    bool addFileDevices(const QList<quint64> &fileIds);
    // One group node of the file: read, repaired and added (or the root renamed).
    bool loadGroupNode(quint64 id, int total);
    // Loads the subtrees under the parent depth first (parents before children, siblings in
    // query order) with an explicit stack, so a deep chain cannot exhaust the call stack.
    bool loadGroupsInternal(quint64 parentId, int total);
    // The ids of the file's group nodes under the parent, in query order.
    bool groupChildren(quint64 parentId, QList<quint64> *ids);

    // Reads every row of one of the reader's own tables (a fixed plain name), in id order,
    // into records with the mask; no table check, no copy.
    template<class Entry, class Record>
    bool loadRecords(const QString &connectionName, const char *table, unsigned long long mask,
                     const QString &failureText, QList<Record> &list);
    // The list family: opens the file under the connection, runs the reader, closes.
    template<class Record>
    int listOfFile(const QString &fileName, const char *connectionName, QList<Record> &list,
                   bool (CFileManagerTeskP::*reader)(const QString &, QList<Record> &, bool));
    // The import's slot and data step for the matched groups (file group id to project id).
    int importSlotsAndData(const QString &fileName, const QHash<quint64, quint64> &groups);

    // Runs a count query on the connection's database: false (logged, "General error
    // parsing project data.") when it does not execute; no result row counts 0.
    bool countRows(const QSqlDatabase &db, const QString &sql, int *count);

    // The open connection of that name; false with "Accessing the project file failed.".
    bool openConnection(const QString &connectionName, QSqlDatabase *db);
    // The stored database version of the connection's file; false, with "<file> is not a
    // project file or is damaged.", when it cannot be read.
    bool readFileDbVersion(const QString &connectionName, int *major, int *minor);
    // The text of a file that is no project file, or a damaged one.
    QString notAProjectFileText(const QString &connectionName) const;
    // Whether the connection's file is an intact SQLite database with a table of project
    // information; asked without an error of the database's being logged.
    bool isIntactProjectDatabase(const QString &connectionName);
    // The file's protection, read after its versions were accepted.
    bool readProtection(FileProtection *protection);
    // Sets the repair flags for an accepted application version (major 2 and higher).
    void setRepairFlags(int major, int minor, int bugfix, int plnMajor, int plnMinor, int plnBuild);
    void noteLaterVersion(int major, int minor, int bugfix, const QString &fileVersionText);
    // The copy's steps after the attach (the caller detaches).
    int copyAttached(QSqlDatabase &work, const QString &tableName, bool replace, bool exists);

    int m_dbVersionMajor = 0;
    int m_dbVersionMinor = 0;
    // Owned: deleted by clearMembers.
    QHash<quint64, DataModel::ADeviceData *> m_fileDevices;
    QMultiHash<quorvel::CoreLib::DataTypes::CDeviceChannelKey, DataModel::CDeviceChannel *> m_fileChannels;
    QString m_lastError;
    bool m_fixNaviBarIndex = false;
    bool m_fixDisplayName = false;
    bool m_fixThresholdMarker = false;
    bool m_checkInvalidStavikTargets = false;
    bool m_fixSnapshotUnits = false;
    bool m_checkUnsupportedLMObjects = false;
    int m_groupCounter = 0;
    QStringList m_notifications;
    // Owned: the file kept open read-only for each connection the reader opened.
    QHash<QString, QFile *> m_openFiles;
    QHash<quint64, quint64> m_remoteItemIdMap;
    // While the items of a file load: the step, decimals and unit of each function asked
    // (fixMissingDefaultValues), looked up once; the devices and groups do not change then.
    struct FunctionDefaults
    {
        bool hasStep = false;
        double step = 0;
        int decimals = 0;
        bool hasUnit = false;
        QString unit;
    };
    QHash<QPair<int, quorvel::CoreLib::DataTypes::CKey>, FunctionDefaults> *m_loadDefaults = nullptr;

    // A key of a 0.2 file names the device by its numeric remote id: the project's id of that
    // device, found through the file's channel (the key's channel, or 1 when it has none).
    bool projectDeviceOfRemIdKey(const quorvel::CoreLib::DataTypes::CKey &key, quint16 *deviceId) const;
    // A file of database version 0.2 keys devices by remote id.
    bool isRemIdFile() const { return m_dbVersionMajor == 0 && m_dbVersionMinor <= 2; }
    // The key of a file channel: by the device's file id, or in a 0.2 file by its remote id.
    quorvel::CoreLib::DataTypes::CDeviceChannelKey fileChannelKey(quint16 fileDeviceId, const DataModel::ADeviceData &device,
                                                                  int number) const;
};

} // namespace P7742::Controller::FileManager
