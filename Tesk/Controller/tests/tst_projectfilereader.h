#pragma once

// The project-file reader's suite, one program in two sources: the reader rig, the helpers
// the sources share and the test class.
#include "ControllerFixture.h"
#include "ProjectFileBuilder.h"
#include "ApplicationTestMain.h"

#include "AppIdentity.h"
#include "Controller/FileManager/CFileManagerTeskP.h"
#include "DataModel/device.h"
#include "DataModel/project.h"
#include "DataModel/projectInfo.h"
#include "MessageCapture.h"

#include "Controller/CDeviceManager.h"
#include "Controller/CGroupManager.h"
#include "Controller/P7742Text.h"
#include "DataModel/deviceChannel.h"
#include "Controller/CProgressHandler.h"
#include "Controller/CSourceManager.h"
#include "Controller/CTarvexManager.h"
#include "DataModel/sourceGroup.h"
#include "DataModel/tarvex.h"
#include "Controller/CViewManager.h"
#include "DataModel/group.h"
#include "DataModel/loudspeaker.h"
#include "DataModel/picture.h"
#include "DataModel/projectSettings.h"
#include "DataModel/snapshot.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"

#include <QApplication>
#include <QDir>
#include <QDataStream>
#include <QPixmap>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QtTest>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <tuple>

#include <sys/resource.h>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::Controller::FileManager;
using namespace P7742::DataModel;

namespace ProjectFileReaderTests {

inline const QString kOpen = QStringLiteral("ProjectToOpen");
inline const QString kGeneral = QStringLiteral("General error parsing project data.");
inline const QString kNotAProject = QStringLiteral("<file> is not a project file or is damaged.");

// The reader on a controller with a fresh working project.
struct ReaderRig
{
    // realDevices: the application's remote library on the driver database beside the
    // program, which adds offline devices of every model.
    explicit ReaderRig(bool realDevices = false) : fixture(options(realDevices)) {}
    static ControllerFixture::Options options(bool realDevices)
    {
        ControllerFixture::Options o;
        o.realRemoteLibrary = realDevices;
        return o;
    }
    ControllerFixture fixture;
    CFileManagerTeskP reader{ fixture.controller.get() };
    ~ReaderRig() { reader.closeDatabaseAndFile(kOpen); }

    QSqlDatabase work() const
    {
        return QSqlDatabase::database(fixture.controller->currentProject()->connectionName(), false);
    }
    QVariant workValue(const QString &sql) const
    {
        QSqlQuery q(work());
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }
    // Everything the working database holds in its schema, as text.
    QStringList workSchema() const
    {
        QStringList rows;
        QSqlQuery q(work());
        q.exec(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name"));
        while (q.next())
            rows << QStringList{ q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString() }
                        .join(QLatin1Char('|'));
        return rows;
    }
    int open(const ProjectFileBuilder &file) { return reader.openDatabaseAndFile(file.path(), kOpen); }
};

constexpr qint64 kDateA = 1600000000000; // ms since the epoch
constexpr qint64 kDateB = 1600000500000;

// The working project's array-data tables, as text.
QString arrayTables(ReaderRig &rig);
// A project source group with the remarkable-change date (ms since the epoch); its id.
quint64 projectGroup(quint64 id, qint64 date);
// File source groups 7 (dated) and 8 (undated) with their Tarvex slots and data.
bool fileArrayData(ProjectFileBuilder &file, qint64 date);
// Two Kelo amplifiers: file row 5 at 1.03 (input mode 6), row 9 at 1.04, and their channels.
bool addKelos(ProjectFileBuilder &file);

} // namespace ProjectFileReaderTests

using namespace ProjectFileReaderTests;

class TestProjectFileReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void databaseVersions_data();
    void databaseVersions();
    void appVersions_data();
    void appVersions();
    void laterVersionNotice();
    void infoWithoutRows();
    void tableVersions_data();
    void tableVersions();
    void connections();

    void copyMissingAndExisting();
    void copyNewerMinorAndInformation();
    void copyWithoutVersionRow();
    void hostileTableNames_data();
    void hostileTableNames();
    void hostileStoredSchema_data();
    void hostileStoredSchema();
    void untrustedFunctionsNeverRun();

    void devices_data();
    void devices();
    void deviceFailures_data();
    void deviceFailures();
    void views_data();
    void views();
    void arrayListsOfMissingFile();
    void arraySlotsWithoutSlots();
    void arrayImportWithoutMatch();
    void arrayImportMerges();
    void activateFirstRemoteView_data();
    void activateFirstRemoteView();
    void groupsTree_data();
    void groupsTree();
    void groupHeldAlready();
    void deepGroupChain();
    void groupRootReachedTwice();
    void picturesAndSnapshots();
    void pictureThatDoesNotDecode();
    void projectInformationAndSettings_data();
    void projectInformationAndSettings();
    void loudspeakerTables();
    void additionalTables_data();
    void additionalTables();

    void openItemsAndEntries_data();
    void openItemsAndEntries();
    void openFailures_data();
    void openFailures();
    void notProjectFiles_data();
    void notProjectFiles();
    void emptySnapshotValues();
    void noJoinOption();
    void droppedSnapshotValues();
    void loadedDevicesWriteEachRowOnce();
    void openVersions_data();
    void openVersions();
    void snapshotUnits_data();
    void snapshotUnits();

private:
    // One reader on one controller for the checks that read files only (the working
    // project stays untouched): each case starts with the file closed and the reader cleared.
    ReaderRig &sharedRig()
    {
        if (!m_shared)
            m_shared = std::make_unique<ReaderRig>();
        return *m_shared;
    }
    std::unique_ptr<ReaderRig> m_shared;
};
