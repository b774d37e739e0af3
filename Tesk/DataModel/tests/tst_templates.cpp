// Template databases: file schema and upgrade, the section entries and the tree.
#include "DataModel/templateItem.h"
#include "DataModel/templateRecord.h"
#include "DataModel/templatesFile.h"
#include "DataModel/templatesTree.h"
#include "CApplicationContext.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "PersistedTemplates.h"
#include "StatementTrace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/mount.h>
#include <unistd.h>

using namespace P7742::DataModel;
using namespace P7742::DataModel::Templates;
namespace Gui = quorvel::Gui;

namespace {
const QString kConnection = QStringLiteral("ImportExportTemplatesDatabase");

QStringList column(const QString &connection, const QString &statement)
{
    QStringList values;
    QSqlQuery query(QSqlDatabase::database(connection, false));
    if (!query.exec(statement))
        return {QStringLiteral("<failed>")};
    while (query.next())
        values << query.value(0).toString();
    return values;
}

bool run(const QString &connection, const QString &statement)
{
    QSqlQuery query(QSqlDatabase::database(connection, false));
    return query.exec(statement);
}

// Makes a folder read-only for this process for its lifetime: by its mode for a user, by a
// read-only bind mount for root (only inside the private namespace the test runs use).
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder(const QString &folder)
        : m_folder(folder)
    {
        if (geteuid() != 0) {
            m_done = QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::ExeOwner);
            return;
        }
        if (qEnvironmentVariableIsEmpty("TESK_TEST_NETNS"))
            return;
        const QByteArray path = QFile::encodeName(m_folder);
        m_mounted = ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0;
        m_done = m_mounted
            && ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        else
            QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;
    bool done() const { return m_done; }

private:
    QString m_folder;
    bool m_mounted = false;
    bool m_done = false;
};

QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

CTemplateItemRecord section(quint64 parent, const QString &name, quint16 joined, quint64 id = 0)
{
    CTemplateItemRecord r;
    if (id)
        r.setUniqueId(QVariant::fromValue(id));
    if (parent)
        r.setParentId(parent);
    r.setDisplayName(name);
    r.setDescription(name + QStringLiteral(" text"));
    r.setJoinedId(joined);
    return r;
}

CRemoteControlRecord item(quint64 id, quint16 joined, quint64 picture = 0)
{
    CRemoteControlRecord r;
    r.setUniqueId(QVariant::fromValue(id));
    r.setControlType(Gui::RCT_Switch);
    r.setDisplayName(QStringLiteral("Item %1").arg(id));
    r.setGeometry(QRectF(1, 2, 30, 40));
    r.setJoinedId(joined);
    r.setPictureIdDayMode(picture);
    r.setPictureIdNightMode(picture);
    return r;
}

// A template with two items showing one picture.
CTemplateItemRecord templateWithItems(quint64 parent, const QString &name, quint64 pictureId = 7,
                                      const QString &pictureName = QStringLiteral("logo"))
{
    CTemplateItemRecord r = section(parent, name, 1);
    r.addRemoteItem(item(0, 1, pictureId));
    r.addRemoteItem(item(0, 1, 0));
    r.addPicture(PersistedTemplates::picture(pictureId, pictureName, qRgb(10, 20, 30)));
    return r;
}

CTemplateItemRecord readBack(const CTemplatesTree &tree, quint64 id, unsigned long long mask)
{
    CTemplateItemRecord r(mask);
    r.setUniqueId(QVariant::fromValue(id));
    if (!tree.record(&r))
        r.setValidMembers(0);
    return r;
}
} // namespace

class TestTemplates : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // A new import/export file with a tree on it and its root.
    std::unique_ptr<CImportExportTemplatesFile> newFile(const QString &name, CTemplatesTree &tree)
    {
        auto file = std::make_unique<CImportExportTemplatesFile>(path(name));
        if (file->open(true) != CTemplatesFile::OR_Created)
            return nullptr;
        tree.setDatabaseConnectionName(file->connectionName());
        CTemplateItemRecord root = section(0, QStringLiteral("My templates"), 0, 1);
        root.setParentId(0);
        if (tree.addNode(&root, true) != 1)
            return nullptr;
        return file;
    }

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        QVERIFY(m_dir.isValid());
    }

    void sectionRecordRules()
    {
        CTemplateItemRecord r = templateWithItems(3, "t");
        r.setIcon(QIcon(QPixmap(2, 2)));
        QVERIFY(!r.addRemoteItem(item(9, 2)));
        QCOMPARE(r.remoteItems().size(), 2);
        r.clear();
        QCOMPARE(r.validMembers(), (unsigned long long)VM_ParentId);
        QCOMPARE(r.parentId(), 1ull);
        QCOMPARE(r.joinedId(), quint16(0));
        QCOMPARE(r.table(), 0);
        QVERIFY(r.description().isEmpty() && r.remoteItems().isEmpty() && r.icon().isNull());
        QCOMPARE(r.type(), ARecord::RT_TemplateItem);
    }

    void newFileHasTheSchema()
    {
        CImportExportTemplatesFile file(path("new.tkt"));
        QCOMPARE(file.open(false), 0);
        QVERIFY(!QFile::exists(path("new.tkt")));
        QCOMPARE(file.open(true), 2);
        QCOMPARE(column(kConnection, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' "
                                     "ORDER BY rowid"),
                 CTemplatesFile::createStatements());
        QCOMPARE(column(kConnection, "SELECT Name || ' ' || VersionMajor || '.' || VersionMinor FROM TableVersions ORDER BY Id"),
                 QStringList({"Sections 1.0", "Controls 3.0", "Pictures 1.1"}));
        QCOMPARE(column(kConnection, "SELECT count(*) FROM Sections"), QStringList({"0"}));
        QCOMPARE(file.open(false), 1);
        file.close();
        QVERIFY(!file.isOpen());
        QCOMPARE(file.open(false), 1);
        QVERIFY(file.filePath().endsWith(QStringLiteral("new.tkt")));
    }

    void olderFiles_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<int>("result");
        QTest::newRow("sections and controls only")
            << QStringList{"CREATE TABLE Sections(Id INTEGER PRIMARY KEY ASC AUTOINCREMENT, Name VARCHAR, ParentId INTEGER, "
                           "JoinedId INTEGER, Description VARCHAR)",
                           "INSERT INTO Sections VALUES (1, 'root', 0, 0, NULL)",
                           "INSERT INTO Sections VALUES (2, 'kept', 1, 3, 'old')",
                           CTemplatesFile::createStatements().at(1), "INSERT INTO Controls (Id, JoinedId) VALUES (5, 3)"}
            << 1;
        QTest::newRow("sections at 2.0")
            << QStringList{CTemplatesFile::createStatements().at(0), CTemplatesFile::createStatements().at(3),
                           "INSERT INTO TableVersions (Name, VersionMajor, VersionMinor) VALUES ('Sections', 2, 0)",
                           "INSERT INTO Sections VALUES (1, 'root', 0, 0, NULL)"}
            << 0;
    }
    void olderFiles()
    {
        QFETCH(QStringList, setup);
        QFETCH(int, result);
        const QString file = path(QStringLiteral("older-%1.tkt").arg(QTest::currentDataTag()).replace(' ', '-'));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "setup");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            for (const QString &s : setup)
                QVERIFY2(run("setup", s), qPrintable(s));
            db.close();
        }
        QSqlDatabase::removeDatabase("setup");
        const QByteArray before = fileHash(file);

        CImportExportTemplatesFile templates(file);
        QCOMPARE(templates.open(false), result);
        if (result == 0) {
            QVERIFY(!templates.isOpen());
            QCOMPARE(fileHash(file), before);
            return;
        }
        QCOMPARE(column(kConnection, "SELECT name FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' "
                                     "ORDER BY name"),
                 QStringList({"Controls", "Pictures", "Sections", "TableVersions"}));
        QCOMPARE(column(kConnection, "SELECT Name FROM TableVersions ORDER BY Id"),
                 QStringList({"Sections", "Controls", "Pictures"}));
        QCOMPARE(column(kConnection, "SELECT Name || ParentId || JoinedId || Description FROM Sections WHERE Id = 2"),
                 QStringList({"kept13old"}));
        QCOMPARE(column(kConnection, "SELECT JoinedId FROM Controls"), QStringList({"3"}));
    }

    void systemFileIsReadOnly()
    {
        {
            CImportExportTemplatesFile made(path("system.tkt"));
            QCOMPARE(made.open(true), 2);
        }
        const QByteArray before = fileHash(path("system.tkt"));
        CTemplatesFile system(path("system.tkt"), QStringLiteral("SystemTemplatesDatabase"), true);
        QCOMPARE(system.open(true), 1);
        QVERIFY(!run(system.connectionName(), "INSERT INTO Sections (Name) VALUES ('x')"));
        system.close();
        QCOMPARE(fileHash(path("system.tkt")), before);
        CTemplatesFile missing(path("no-system.tkt"), QStringLiteral("SystemTemplatesDatabase"), true);
        QCOMPARE(missing.open(true), 0);
        QVERIFY(!QFile::exists(path("no-system.tkt")));
    }

    // A templates file that cannot be written opens read-only, says so, and a write to it
    // fails at once; the file stays as it was.
    void unwritableFileOpensReadOnly()
    {
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/user.tkt");
        {
            CImportExportTemplatesFile made(file);
            QCOMPARE(made.open(true), 2);
            QVERIFY(made.isWritable());
        }
        const QByteArray before = fileHash(file);
        ReadOnlyFolder locked(folder);
        if (!locked.done())
            QSKIP("No way to make a folder read-only here (root outside the test namespace)");
        CImportExportTemplatesFile exchange(file);
        MessageCapture capture;
        QCOMPARE(exchange.open(false), 1);
        QVERIFY(!exchange.isWritable());
        QCOMPARE(capture.count(QtWarningMsg, "The templates file %s cannot be written: opened read-only in %s %d",
                               {QDir::toNativeSeparators(file), "DataModel/templatesFile"}),
                 1);
        QCOMPARE(column(kConnection, "SELECT count(*) FROM Sections"), QStringList({"0"}));
        QVERIFY(!run(kConnection, "INSERT INTO Sections (Name) VALUES ('x')"));
        exchange.close();
        QCOMPARE(fileHash(file), before);
    }

    void fileNamesAndPaths()
    {
        CUserTemplatesFile user;
        QCOMPARE(user.connectionName(), QStringLiteral("UserTemplatesDatabase"));
        QCOMPARE(user.filePath(), QDir::toNativeSeparators(P7742::Controller::CApplicationContext::dataLocationPath() + "/templates.tkt"));
        CSystemTemplatesFile system;
        QCOMPARE(system.connectionName(), QStringLiteral("SystemTemplatesDatabase"));
        QCOMPARE(system.filePath(), QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/templates.tkt"));
        CImportExportTemplatesFile exchange(path("x.tkt"));
        QCOMPARE(exchange.connectionName(), kConnection);
        QCOMPARE(exchange.filePath(), QDir::toNativeSeparators(path("x.tkt")));
        // The build puts the shipped, empty file beside the programs.
        QCOMPARE(system.open(false), 1);
        QCOMPARE(system.sectionIds(0), QList<quint64>());
    }

    void readCodesAndSectionQuery()
    {
        CImportExportTemplatesFile file(path("codes.tkt"));
        QHash<quint64, CTemplatesRemoteControlData *> items;
        QHash<quint64, CTemplatesPicture *> pictures;
        QCOMPARE(file.readRemoteItems(items), -1);
        QCOMPARE(file.open(true), 2);
        QCOMPARE(file.readRemoteItems(items), 0);
        {
            StatementTrace trace(file.connectionName());
            QVERIFY(file.sectionIds(1).isEmpty());
            QVERIFY(trace.statements().contains("SELECT Id FROM 'Sections' WHERE ParentId = :id"));
        }
        QVERIFY(run(kConnection, "INSERT INTO Pictures (Id, Name, PictureData) VALUES (3, 'p', X'00')"));
        QCOMPARE(file.readPictures(pictures), 0);
        QCOMPARE(pictures.size(), 1);
        QVERIFY(pictures.value(3)->picture().isNull()); // a broken blob reads as null
        QVERIFY(run(kConnection, "INSERT INTO Controls (Id, Type, JoinedId, Font) VALUES (4, 1, 2, 'broken,,')"));
        QCOMPARE(file.readRemoteItems(items), 0);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.value(4)->joinedId(), quint16(2));
        QVERIFY(run(kConnection, "DROP TABLE Controls"));
        QCOMPARE(file.readRemoteItems(items), -2);
        QVERIFY(items.isEmpty());
        QVERIFY(run(kConnection, "DROP TABLE Pictures"));
        QCOMPARE(file.readPictures(pictures), -2);
        QVERIFY(pictures.isEmpty());
    }

    void addNodeRules()
    {
        CTemplatesTree tree;
        MessageCapture capture;
        CTemplateItemRecord child = section(1, "child", 0);
        QCOMPARE(tree.addNode(&child, false), 0u);
        QCOMPARE(capture.count(QtWarningMsg, "No root node available for CTreeNode in %s %d", {"*"}), 1);
        CTemplateItemRecord root = section(0, "root", 0);
        QCOMPARE(tree.addNode(&root, false), 1u);
        QCOMPARE(tree.addNode(&child, false), 2u);
        CTemplateItemRecord second = section(1, "second", 0);
        QCOMPARE(tree.addNode(&second, false), 3u);
        QCOMPARE(tree.listChildNodes(1, false), QList<quint64>({2, 3}));
        CTemplateItemRecord taken = section(1, "taken", 0, 2);
        QCOMPARE(tree.addNode(&taken, false), 0u);
        CTemplateItemRecord orphan = section(99, "orphan", 0);
        QCOMPARE(tree.addNode(&orphan, false), 0u);
        CTemplateItemRecord tooLarge = section(1, "large", 0, 0x100000000ull);
        QCOMPARE(tree.addNode(&tooLarge, false), 0u);
        CTemplateItemRecord ownId = section(1, "own", 0, 40);
        QCOMPARE(tree.addNode(&ownId, false), 40u);
        QCOMPARE(tree.count(), 4);
    }

    void joinedIds()
    {
        CTemplatesTree tree;
        CTemplateItemRecord root = section(0, "root", 0);
        QCOMPARE(tree.addNode(&root, false), 1u);
        CTemplateItemRecord a = section(1, "a", 1), b = section(1, "b", 1), folder = section(1, "f", 0);
        const quint64 ida = tree.addNode(&a, false), idb = tree.addNode(&b, false), idf = tree.addNode(&folder, false);
        QCOMPARE(readBack(tree, ida, VM_JoinedId).joinedId(), quint16(1));
        QCOMPARE(readBack(tree, idb, VM_JoinedId).joinedId(), quint16(2));
        QCOMPARE(readBack(tree, idf, VM_JoinedId).joinedId(), quint16(0));
        CTemplateItemRecord kept = section(1, "kept", 9);
        QCOMPARE(readBack(tree, tree.addNode(&kept, false), VM_JoinedId).joinedId(), quint16(9));
        CTemplateItemRecord top = section(1, "top", 0xFFFF);
        QCOMPARE(readBack(tree, tree.addNode(&top, false), VM_JoinedId).joinedId(), quint16(0xFFFF));
        CTemplateItemRecord next = section(1, "next", 1);
        QCOMPARE(readBack(tree, tree.addNode(&next, false), VM_JoinedId).joinedId(), quint16(3));
    }

    void storedTemplateReadsBack()
    {
        CTemplatesTree tree;
        auto file = newFile("stored.tkt", tree);
        QVERIFY(file);
        CTemplateItemRecord folder = section(1, "folder", 0);
        const quint64 folderId = tree.addNode(&folder, true);
        CTemplateItemRecord templ = templateWithItems(folderId, "templ");
        const quint64 id = tree.addNode(&templ, true);
        QCOMPARE(id, 3u);
        const unsigned long long mask = CTemplateItemRecord::CopyMembers | VM_Icon;
        const CTemplateItemRecord back = readBack(tree, id, mask);
        QCOMPARE(back.displayName(), QStringLiteral("templ"));
        QCOMPARE(back.parentId(), folderId);
        QCOMPARE(back.remoteItems().size(), 2);
        QCOMPARE(back.remoteItems().at(0).controlType(), Gui::RCT_Switch);
        QVERIFY(back.remoteItems().at(0).uniqueId().toULongLong() != 0);
        QCOMPARE(back.pictures().size(), 1);
        CPictureRecord p;
        QVERIFY(back.pictureRecord(7, p));
        QCOMPARE(p.name(), QStringLiteral("logo"));
        QVERIFY(!back.pictureRecord(8, p));
        QVERIFY(!back.icon().isNull());
        QVERIFY(readBack(tree, folderId, mask).icon().isNull());
        QVERIFY(readBack(tree, folderId, mask).remoteItems().isEmpty());
    }

    void failedStoreChangesNothing()
    {
        CTemplatesTree tree;
        auto file = newFile("trigger.tkt", tree);
        QVERIFY(file);
        QVERIFY(run(kConnection, "CREATE TRIGGER refuse BEFORE INSERT ON Controls BEGIN SELECT RAISE(ABORT, 'no'); END"));
        CTemplateItemRecord templ = templateWithItems(1, "templ");
        QCOMPARE(tree.addNode(&templ, true), 0u);
        QCOMPARE(tree.count(), 1);
        QVERIFY(tree.listChildNodes(1, true).isEmpty());
        QCOMPARE(column(kConnection, "SELECT count(*) FROM Sections"), QStringList({"1"}));
        QCOMPARE(column(kConnection, "SELECT count(*) FROM Pictures"), QStringList({"0"}));
    }

    void listingAndRemoval()
    {
        CTemplatesTree tree;
        auto file = newFile("remove.tkt", tree);
        QVERIFY(file);
        CTemplateItemRecord f = section(1, "f", 0);
        const quint64 fId = tree.addNode(&f, true);
        CTemplateItemRecord t1 = templateWithItems(fId, "t1");
        const quint64 t1Id = tree.addNode(&t1, true);
        CTemplateItemRecord g = section(fId, "g", 0);
        const quint64 gId = tree.addNode(&g, true);
        CTemplateItemRecord t2 = templateWithItems(gId, "t2");
        const quint64 t2Id = tree.addNode(&t2, true);
        CTemplateItemRecord other = templateWithItems(1, "other");
        const quint64 otherId = tree.addNode(&other, true);
        QCOMPARE(tree.listChildNodes(1, true), QList<quint64>({fId, t1Id, gId, t2Id, otherId}));
        QCOMPARE(tree.listChildNodes(1, false), QList<quint64>({fId, otherId}));

        StatementTrace trace(kConnection);
        QVERIFY(tree.removeNode(fId, true));
        const QStringList deletes = trace.startingWith("DELETE FROM 'Sections'");
        QCOMPARE(deletes, QStringList({QStringLiteral("DELETE FROM 'Sections' WHERE Id = %1").arg(t1Id),
                                       QStringLiteral("DELETE FROM 'Sections' WHERE Id = %1").arg(t2Id),
                                       QStringLiteral("DELETE FROM 'Sections' WHERE Id = %1").arg(gId),
                                       QStringLiteral("DELETE FROM 'Sections' WHERE Id = %1").arg(fId)}));
        QCOMPARE(tree.listChildNodes(1, true), QList<quint64>({otherId}));
        QCOMPARE(column(kConnection, "SELECT Id FROM Sections ORDER BY Id"),
                 QStringList({"1", QString::number(otherId)}));
        QCOMPARE(column(kConnection, "SELECT count(*) FROM Controls"), QStringList({"2"}));
        QCOMPARE(column(kConnection, "SELECT count(*) FROM Pictures"), QStringList({"1"}));
        QVERIFY(!tree.removeNode(999, true));

        tree.clear(false);
        QVERIFY(tree.isEmpty());
        QCOMPARE(column(kConnection, "SELECT count(*) FROM Sections"), QStringList({"2"}));
    }

    void nodeEntryRoundTrip()
    {
        CTemplatesTree tree;
        auto file = newFile("node.tkt", tree);
        QVERIFY(file);
        CTemplateItemRecord in = section(1, "entry", 4, 5);
        CTreeNode<CTemplateItem> node(5);
        QCOMPARE(node.fillEntry(&in), 0x1202ull | VM_ParentId);
        QVERIFY(node.serialize(true, 0x209303, kConnection));
        CTreeNode<CTemplateItem> fresh(5);
        QVERIFY(fresh.serialize(false, 0x209303, kConnection));
        CTemplateItemRecord out(0x209303);
        QVERIFY(fresh.fillRecord(&out));
        in.setValidMembers(0x209303);
        QCOMPARE(out.uniqueId().toULongLong(), 5ull);
        QVERIFY(out.sameMembersIn(in, 0x9202));
        QCOMPARE(out.parentId(), 1ull);

        CTemplateItemRecord renamed;
        renamed.setDisplayName("renamed");
        QCOMPARE(fresh.fillEntry(&renamed), (unsigned long long)(VM_Name));
        StatementTrace trace(kConnection);
        QVERIFY(fresh.serialize(true, VM_Name, kConnection));
        QCOMPARE(trace.startingWith("UPDATE"), QStringList({"UPDATE 'Sections' SET Name = :name WHERE Id = 5"}));

        MessageCapture capture;
        QVERIFY(!fresh.serialize(true, 0, kConnection));
        QVERIFY(!fresh.serialize(true, VM_Name, QString()));
        QCOMPARE(capture.count(QtWarningMsg, "Trying to serialze in unknown database connection in %s %d", {"*"}), 1);
        QVERIFY(fresh.serialize(true, VM_Name, QStringLiteral("closedConnection")));
    }

    void copyBetweenFiles()
    {
        CTemplatesTree exchange;
        auto exchangeFile = newFile("exchange.tkt", exchange);
        QVERIFY(exchangeFile);
        CTemplateItemRecord templ = templateWithItems(1, "shared", 7, "logo");
        const quint64 exchangedId = exchange.addNode(&templ, true);
        QVERIFY(exchangedId);
        CTemplateItemRecord copy = readBack(exchange, exchangedId, CTemplateItemRecord::CopyMembers);
        exchangeFile.reset();

        CTemplatesFile user(path("user.tkt"), QStringLiteral("UserTemplatesDatabase"), false);
        QCOMPARE(user.open(true), 2);
        CTemplatesTree userTree;
        userTree.setDatabaseConnectionName(user.connectionName());
        CTemplateItemRecord root = section(0, "My templates", 0);
        QCOMPARE(userTree.addNode(&root, true), 1u);
        CTemplateItemRecord existing = templateWithItems(1, "existing", 7, "another");
        QVERIFY(userTree.addNode(&existing, true));

        CTemplateItemRecord moved(copy.validMembers());
        moved.setDisplayName(copy.displayName());
        moved.setParentId(1);
        moved.setJoinedId(copy.joinedId());
        for (CRemoteControlRecord i : copy.remoteItems()) {
            i.setUniqueId(QVariant::fromValue(0ull));
            moved.addRemoteItem(i);
        }
        for (const CPictureRecord &p : copy.pictures())
            moved.addPicture(p);
        const quint64 newId = userTree.addNode(&moved, true);
        QCOMPARE(newId, 3u);
        const CTemplateItemRecord back = readBack(userTree, newId, CTemplateItemRecord::CopyMembers);
        QCOMPARE(back.joinedId(), quint16(2));
        QCOMPARE(back.remoteItems().size(), 2);
        QCOMPARE(back.pictures().size(), 1);
        QCOMPARE(back.pictures().at(0).name(), QStringLiteral("logo"));
        const quint64 pictureId = back.pictures().at(0).uniqueId().toULongLong();
        QVERIFY(pictureId != 7);
        QCOMPARE(back.remoteItems().at(0).pictureIdDayMode(), pictureId);
        const QStringList itemIds = column(user.connectionName(), "SELECT Id FROM Controls");
        QCOMPARE(QSet<QString>(itemIds.begin(), itemIds.end()).size(), 4);
    }
};

QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
