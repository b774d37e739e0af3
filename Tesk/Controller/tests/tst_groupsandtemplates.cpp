// The group manager's tree queries and the templates manager on temporary template files.
#include "tst_groupsandtemplates.h"

#include "ControllerFixture.h"
#include "DeviceRig.h"
#include "HeldDiskSync.h"
#include "Controller/CGroupManager.h"
#include "Controller/CTemplatesManager.h"
#include "DataModel/group.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/remoteControl.h"
#include "DataModel/templatesFile.h"
#include "RemoteControlTypes.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using namespace P7742::DataModel::Templates;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CKey;

namespace {

QStringList rows(const QString &path, const QString &statement)
{
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement)) {
                while (query.next()) {
                    QStringList cells;
                    for (int c = 0; c < query.record().count(); ++c)
                        cells << query.value(c).toString();
                    out << cells.join(QLatin1Char('|'));
                }
            } else {
                out << QStringLiteral("<failed>");
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return out;
}

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                        : QByteArray();
}

CTemplateItemRecord section(quint64 parent, const QString &name, quint16 joined)
{
    CTemplateItemRecord r;
    r.setParentId(parent);
    r.setDisplayName(name);
    r.setJoinedId(joined);
    if (joined != 0) {
        for (int i = 0; i < 2; ++i) {
            CRemoteControlRecord item;
            item.setUniqueId(QVariant::fromValue(quint64(0)));
            item.setControlType(quorvel::Gui::RCT_Switch);
            item.setDisplayName(QStringLiteral("%1 item %2").arg(name).arg(i));
            item.setJoinedId(joined);
            r.addRemoteItem(item);
        }
    }
    return r;
}

// Export file access that a test steers: the folder's write access, and a file whose
// writes fail once it is created.
class SteeredAccess : public CTemplatesManager::FileAccess
{
public:
    bool writable = true;
    bool failWrites = false;

    bool isDirectoryWritable(const QString &directory) const override
    {
        return writable && FileAccess::isDirectoryWritable(directory);
    }
    std::unique_ptr<CTemplatesFile> exportFile(const QString &path) const override
    {
        if (!failWrites)
            return FileAccess::exportFile(path);
        return std::make_unique<RefusingFile>(path);
    }

private:
    class RefusingFile : public CImportExportTemplatesFile
    {
    public:
        using CImportExportTemplatesFile::CImportExportTemplatesFile;
        int open(bool create) override
        {
            const int result = CImportExportTemplatesFile::open(create);
            QSqlQuery(QSqlDatabase::database(connectionName(), false)).exec(QStringLiteral("PRAGMA query_only = 1"));
            return result;
        }
    };
};

} // namespace


void TestGroupsAndTemplates::initTestCase()
{
    // A private home, and the driver that the source manager's projects need.
    m_driver = DeviceRig::driverBesideTheProgram(QStringLiteral(SHIPPING_DB));
    QVERIFY(m_driver);
    QVERIFY(m_dir.isValid());
}

QString TestGroupsAndTemplates::userFile() const
{
    return CUserTemplatesFile::defaultPath();
}

void TestGroupsAndTemplates::init()
{
    QDir().mkpath(QFileInfo(userFile()).absolutePath());
    QFile::remove(userFile());
}

void TestGroupsAndTemplates::groupQueriesWithoutProject()
{
    ControllerFixture::Options options;
    options.adjustSetup = [](AController::Setup &setup) { setup.managers.factories[MS_Project] = nullptr; };
    ControllerFixture f(options);
    QVERIFY(f.controller->currentProject() == nullptr);
    CGroupManager *groups = f.controller->groupManager();
    QVERIFY(groups);
    QCOMPARE(groups->rootGroupTreeId(), quint64(0));
    QVERIFY(groups->listGroupTreeChildNodes(1, true).isEmpty());
    QVERIFY(groups->listGroupTreeGroups(1, true).isEmpty());
    QVERIFY(groups->listGroupTreeDeviceChannels(1, true).isEmpty());
    QVERIFY(groups->listGroupTreeParentNodes(2).isEmpty());
    QVERIFY(groups->listGroupTreeGroupIds(QStringLiteral("1/1")).isEmpty());
}

void TestGroupsAndTemplates::groupQueries()
{
    ControllerFixture f;
    CProjectDataSet &set = f.controller->currentProject()->dataSet();
    auto add = [&](quint64 parent, const CDeviceChannelKey *channel) {
        CGroupRecord node;
        node.setParentId(parent);
        node.setDisplayName(QStringLiteral("node"));
        node.setGroupType(channel ? GT_DeviceChannel : GT_Group);
        if (channel)
            node.setDeviceChannel(*channel);
        return set.addGroupTreeNode(&node);
    };
    const CDeviceChannelKey ch1(5, 1), ch2(5, 2);
    CGroupManager *groups = f.controller->groupManager();
    const quint64 root = groups->rootGroupTreeId();
    QCOMPARE(root, quint64(1));
    // root: a (b: ch1, ch2), ch1; a: ch1
    const quint64 a = add(root, nullptr);
    const quint64 b = add(a, nullptr);
    const quint64 inB1 = add(b, &ch1), inB2 = add(b, &ch2);
    const quint64 inRoot = add(root, &ch1);
    const quint64 inA = add(a, &ch1);
    QVERIFY(a && b && inB1 && inB2 && inRoot && inA);

    QList<quint64> nodes = groups->listGroupTreeGroupIds(ch1.toDeviceChannelString());
    std::sort(nodes.begin(), nodes.end());
    QCOMPARE(nodes, (QList<quint64>{inB1, inRoot, inA}));

    QCOMPARE(groups->listGroupTreeParentNodes(inB1), (QList<quint64>{b, a, root}));
    QCOMPARE(groups->listGroupTreeParentNodes(inRoot), QList<quint64>{root});
    QVERIFY(groups->listGroupTreeParentNodes(root).isEmpty());
    QVERIFY(groups->listGroupTreeParentNodes(999).isEmpty());

    // Direct children against the subtree.
    QCOMPARE(groups->listGroupTreeGroups(root, false), QList<quint64>{a});
    QCOMPARE(groups->listGroupTreeGroups(root, true).size(), 2);
    QCOMPARE(groups->listGroupTreeDeviceChannels(a, false), QList<CKey>{ch1});
    // The subtree's channels, each once.
    const QList<CKey> below = groups->listGroupTreeDeviceChannels(a, true);
    QCOMPARE(below.size(), 2);
    QVERIFY(below.contains(ch1) && below.contains(ch2));
    QCOMPARE(groups->listGroupTreeChildNodes(a, false).size(), 2);
    QCOMPARE(groups->listGroupTreeChildNodes(a, true).size(), 4);
}

void TestGroupsAndTemplates::firstStartCreatesRoot()
{
    ControllerFixture f;
    {
        CTemplatesManager manager(f.controller.get());
        QCOMPARE(manager.onInitController(), 0);
        QCOMPARE(manager.listTreeChildNodes(0, TT_UserTemplates, false).size(), 0);
        QVERIFY(manager.templateTable(TT_UserTemplates).node(1));
        QVERIFY(manager.templateTable(TT_SystemTemplates).isEmpty());
    }
    QVERIFY(QFile::exists(userFile()));
    QCOMPARE(rows(userFile(), "SELECT Id, Name, ParentId, JoinedId FROM Sections"),
             QStringList{"1|My templates|0|0"});
    // A second start reads the file back without adding a root.
    CTemplatesManager again(f.controller.get());
    QCOMPARE(again.onInitController(), 0);
    QCOMPARE(again.templateTable(TT_UserTemplates).count(), 1);
}

// The first start makes the user's templates file and its root on a disk whose every sync takes
// 1.5 s: the thread of the start syncs nothing (the file reaches the disk from another one),
// and the file is whole.
void TestGroupsAndTemplates::firstStartWaitsForNoDisk()
{
    ControllerFixture f;
    QFile::remove(userFile());
    {
        HeldDiskSync disk(1500, QFileInfo(userFile()).absolutePath());
        CTemplatesManager manager(f.controller.get());
        QCOMPARE(manager.onInitController(), 0);
        QCOMPARE(disk.heldOnMakingThread(), 0);
        QVERIFY(manager.templateTable(TT_UserTemplates).node(1));
        // Writes after the start are synced as before.
        QVERIFY(manager.addTemplate(section(1, "F", 0), TT_UserTemplates, true));
        QVERIFY(disk.heldOnMakingThread() > 0);
    }
    QCOMPARE(rows(userFile(), "SELECT Id, Name, ParentId FROM Sections ORDER BY Id"),
             (QStringList{"1|My templates|0", "2|F|1"}));
}

void TestGroupsAndTemplates::removalDeepestFirst()
{
    ControllerFixture f;
    CTemplatesManager manager(f.controller.get());
    QCOMPARE(manager.onInitController(), 0);
    const unsigned folder = manager.addTemplate(section(1, "F", 0), TT_UserTemplates, true);
    const unsigned t1 = manager.addTemplate(section(folder, "T1", 1), TT_UserTemplates, true);
    const unsigned g = manager.addTemplate(section(folder, "G", 0), TT_UserTemplates, true);
    const unsigned t2 = manager.addTemplate(section(g, "T2", 2), TT_UserTemplates, true);
    QVERIFY(folder && t1 && g && t2);
    QCOMPARE(f.gui->lines("gui:dataAdded 17").last(), QStringLiteral("gui:dataAdded 17 %1 0").arg(t2));
    QCOMPARE(rows(userFile(), "SELECT count(*) FROM Controls"), QStringList{"4"});

    f.gui->log.clear();
    QVERIFY(!manager.removeTemplate(1, TT_UserTemplates));
    QVERIFY(f.gui->log.isEmpty());
    QVERIFY(manager.removeTemplate(folder, TT_UserTemplates));
    QStringList expected;
    for (unsigned id : {t1, t2, g, folder})
        expected << QStringLiteral("gui:dataAboutToBeRemoved 17 %1").arg(id) << QStringLiteral("gui:dataRemoved 17 %1").arg(id);
    QCOMPARE(f.gui->log.filter("17 "), expected);
    QCOMPARE(rows(userFile(), "SELECT Id FROM Sections"), QStringList{"1"});
    QCOMPARE(rows(userFile(), "SELECT count(*) FROM Controls"), QStringList{"0"});

    // Blocked signals: removed without announcements.
    const unsigned quiet = manager.addTemplate(section(1, "Q", 0), TT_UserTemplates, true);
    f.gui->log.clear();
    manager.blockSignals(true);
    QVERIFY(manager.removeTemplate(quiet, TT_UserTemplates));
    QVERIFY(f.gui->log.filter("17 ").isEmpty());
}

// An unknown id, and a database that refuses writes: removal false without endless retry,
// a section write changes nothing; nothing is lost.
void TestGroupsAndTemplates::refusedRemovalAndWrites()
{
    ControllerFixture f;
    CTemplatesManager manager(f.controller.get());
    QCOMPARE(manager.onInitController(), 0);
    const unsigned folder = manager.addTemplate(section(1, "F", 0), TT_UserTemplates, true);
    const unsigned g = manager.addTemplate(section(folder, "G", 0), TT_UserTemplates, true);
    QVERIFY(folder && g && manager.addTemplate(section(g, "T", 1), TT_UserTemplates, true));
    const int count = manager.templateTable(TT_UserTemplates).count();

    f.gui->log.clear();
    QVERIFY(!manager.removeTemplate(999, TT_UserTemplates));
    QVERIFY(f.gui->log.filter("17 ").isEmpty());

    QSqlQuery(QSqlDatabase::database(QStringLiteral("UserTemplatesDatabase"), false))
        .exec(QStringLiteral("PRAGMA query_only = 1"));
    QVERIFY(!manager.removeTemplate(folder, TT_UserTemplates));
    QCOMPARE(manager.templateTable(TT_UserTemplates).count(), count);
    QVERIFY(f.gui->lines("gui:dataRemoved 17").isEmpty());
    QCOMPARE(rows(userFile(), "SELECT count(*) FROM Sections"), QStringList{QString::number(count)});

    CTemplateItemRecord rename;
    rename.setTable(TT_UserTemplates);
    rename.setDisplayName(QStringLiteral("renamed"));
    QCOMPARE(manager.setRecord(QVariant::fromValue(folder), &rename, nullptr, nullptr), quint64(0));
    QCOMPARE(manager.templateTable(TT_UserTemplates).node(folder)->displayName(), QStringLiteral("F"));
    QCOMPARE(rows(userFile(), QStringLiteral("SELECT Name FROM Sections WHERE Id = %1").arg(folder)), QStringList{"F"});
}

void TestGroupsAndTemplates::exportAndImportTwice()
{
    ControllerFixture f;
    CTemplatesManager manager(f.controller.get());
    QCOMPARE(manager.onInitController(), 0);
    const unsigned a = manager.addTemplate(section(1, "A", 0), TT_UserTemplates, true);
    const unsigned ta = manager.addTemplate(section(a, "TA", 1), TT_UserTemplates, true);
    const unsigned b = manager.addTemplate(section(1, "B", 0), TT_UserTemplates, true);
    const unsigned tb = manager.addTemplate(section(b, "TB", 2), TT_UserTemplates, true);
    const unsigned inner = manager.addTemplate(section(b, "BB", 0), TT_UserTemplates, true);
    QVERIFY(a && ta && b && tb && inner);

    const QString path = m_dir.filePath("export.tkt");
    QCOMPARE(manager.exportTemplates({a, b}, path), 0);
    QCOMPARE(rows(path, "SELECT Name, ParentId FROM Sections ORDER BY Id"),
             (QStringList{"My templates|0", "TA|1", "TB|1", "BB|1"}));
    QCOMPARE(rows(path, "SELECT count(*) FROM Controls"), QStringList{"4"});
    QVERIFY(manager.templateTable(TT_ImportExportTemplates).isEmpty());
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files) == QStringList{"export.tkt"});

    const unsigned target = manager.addTemplate(section(1, "C", 0), TT_UserTemplates, true);
    const int before = manager.templateTable(TT_UserTemplates).count();
    QCOMPARE(manager.importTemplates(target, path), 0);
    QCOMPARE(manager.importTemplates(target, path), 0);
    QCOMPARE(manager.templateTable(TT_UserTemplates).count(), before + 6);
    QStringList names;
    for (quint64 id : manager.listTreeChildNodes(target, TT_UserTemplates, false))
        names << manager.templateTable(TT_UserTemplates).node(id)->displayName();
    QCOMPARE(names, (QStringList{"TA", "TB", "BB", "TA", "TB", "BB"}));
    // New ids for the sections and the items; each copy keeps its two items.
    QCOMPARE(rows(userFile(), "SELECT count(*), count(DISTINCT Id), count(DISTINCT JoinedId) FROM Controls"),
             QStringList{"12|12|6"});
    QVERIFY(manager.templatesFile(TT_ImportExportTemplates) == nullptr);
}

void TestGroupsAndTemplates::exportRefusals_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("failWrites");
    QTest::addColumn<QString>("message");
    const QString noPermission = "Save templates|Failed to save templates. No permission to write to directory %1.";
    QTest::newRow("folder refuses writes") << false << false << noPermission;
    QTest::newRow("writes fail") << true << true << QString();
}

void TestGroupsAndTemplates::exportRefusals()
{
    QFETCH(bool, writable);
    QFETCH(bool, failWrites);
    QFETCH(QString, message);
    ControllerFixture f;
    auto access = std::make_unique<SteeredAccess>();
    SteeredAccess *steer = access.get();
    CTemplatesManager manager(f.controller.get(), std::move(access));
    QCOMPARE(manager.onInitController(), 0);
    const unsigned a = manager.addTemplate(section(1, "A", 0), TT_UserTemplates, true);
    QVERIFY(manager.addTemplate(section(a, "TA", 1), TT_UserTemplates, true));

    QTemporaryDir folder(m_dir.filePath("refusalXXXXXX"));
    const QString path = folder.filePath("old.tkt");
    QCOMPARE(manager.exportTemplates({a}, path), 0);
    QVERIFY(manager.addTemplate(section(a, "more", 0), TT_UserTemplates, true));
    const QByteArray hash = fileHash(path);
    QVERIFY(!hash.isEmpty());

    steer->writable = writable;
    steer->failWrites = failWrites;
    QCOMPARE(manager.exportTemplates({a}, path), int(CTemplatesManager::R_ExportFailed));
    if (!writable) {
        // An existing file cannot be replaced in such a folder: that is said first.
        QCOMPARE(f.gui->messages.last(), QStringLiteral("Save project|Failed to save templates. Error removing existing file."));
        QFile::remove(path + ".none");
        QCOMPARE(manager.exportTemplates({a}, path + ".none"), int(CTemplatesManager::R_ExportFailed));
        QCOMPARE(f.gui->messages.last(), message.arg(QFileInfo(path).absolutePath()));
    } else {
        QVERIFY(f.gui->messages.isEmpty());
    }
    QCOMPARE(fileHash(path), hash);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"old.tkt"});
    QVERIFY(manager.templateTable(TT_ImportExportTemplates).isEmpty());
}

void TestGroupsAndTemplates::importOfUnopenableFile()
{
    ControllerFixture f;
    CTemplatesManager manager(f.controller.get());
    QCOMPARE(manager.onInitController(), 0);
    const int count = manager.templateTable(TT_UserTemplates).count();
    QCOMPARE(manager.importTemplates(1, m_dir.filePath("missing.tkt")), int(CTemplatesManager::R_FileNotOpened));
    QVERIFY(f.gui->messages.isEmpty());
    QVERIFY(!QFile::exists(m_dir.filePath("missing.tkt")));
    QCOMPARE(manager.templateTable(TT_UserTemplates).count(), count);
}

// A file read well but not taken by the user tree is not reported as imported; a file whose
// rows loop back to the top level (a section with id 0 under parent 0) is read once; one
// nested too deep is refused.
void TestGroupsAndTemplates::importOfOddFiles()
{
    ControllerFixture f;
    CTemplatesManager manager(f.controller.get());
    QCOMPARE(manager.onInitController(), 0);
    const unsigned a = manager.addTemplate(section(1, "A", 0), TT_UserTemplates, true);
    QVERIFY(manager.addTemplate(section(a, "TA", 1), TT_UserTemplates, true));
    const QString path = m_dir.filePath("odd.tkt");
    QCOMPARE(manager.exportTemplates({a}, path), 0);
    const int count = manager.templateTable(TT_UserTemplates).count();

    QCOMPARE(manager.importTemplates(999, path), int(CTemplatesManager::R_ImportIncomplete));
    QCOMPARE(manager.templateTable(TT_UserTemplates).count(), count);
    QVERIFY(manager.templateTable(TT_ImportExportTemplates).isEmpty());
    QVERIFY(manager.templatesFile(TT_ImportExportTemplates) == nullptr);

    QCOMPARE(rows(path, "INSERT INTO Sections (Id, Name, ParentId, JoinedId, Description) VALUES (0, 'loop', 0, 0, '')"),
             QStringList());
    QCOMPARE(rows(path, "SELECT count(*) FROM Sections WHERE ParentId = 0"), QStringList{"2"});
    QCOMPARE(manager.importTemplates(a, path), 0);
    QCOMPARE(manager.templateTable(TT_UserTemplates).count(), count + 1);

    // Sections nested 100,000 deep: refused as unreadable, nothing copied, no crash.
    QCOMPARE(rows(path, "WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < 100099) "
                        "INSERT INTO Sections (Id, Name, ParentId, JoinedId, Description) "
                        "SELECT i, 'deep', CASE i WHEN 100 THEN 1 ELSE i - 1 END, 0, '' FROM n"),
             QStringList());
    QCOMPARE(manager.importTemplates(a, path), int(CTemplatesManager::R_SectionUnreadable));
    QCOMPARE(manager.templateTable(TT_UserTemplates).count(), count + 1);
    QVERIFY(manager.templateTable(TT_ImportExportTemplates).isEmpty());
}

void TestGroupsAndTemplates::quotedNamesRoundTrip()
{
    const QString name = QStringLiteral("x'); DROP TABLE Sections;--");
    ControllerFixture f;
    unsigned id = 0;
    {
        CTemplatesManager manager(f.controller.get());
        QCOMPARE(manager.onInitController(), 0);
        id = manager.addTemplate(section(1, name, 0), TT_UserTemplates, true);
        QVERIFY(id);
        CTemplateItemRecord rename;
        rename.setTable(TT_UserTemplates);
        rename.setDisplayName(name + QStringLiteral(" 2"));
        QCOMPARE(manager.setRecord(QVariant::fromValue(id), &rename, nullptr, nullptr), quint64(VM_Name));
    }
    CTemplatesManager again(f.controller.get());
    QCOMPARE(again.onInitController(), 0);
    CTemplateItemRecord read(VM_UniqueId | VM_Name | VM_Type);
    read.setUniqueId(QVariant::fromValue(quint64(id)));
    read.setTable(TT_UserTemplates);
    QVERIFY(again.getRecord(&read, nullptr));
    QCOMPARE(read.displayName(), name + QStringLiteral(" 2"));
    // A read without table and id is refused.
    CTemplateItemRecord bare(VM_Name);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Invalid valid members: Need VM_Type and VM_UniqueId in "));
    QVERIFY(!again.getRecord(&bare, nullptr));
}

QTEST_MAIN(TestGroupsAndTemplates)
// The class is declared in the header; its meta-object code is compiled here.
#include "moc_tst_groupsandtemplates.cpp"
