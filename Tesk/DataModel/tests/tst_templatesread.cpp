// Second step of a pair: reads the templates file that tst_templateswrite left, in a new
// process, into a tree parents first, and compares every section.
#include "DataModel/templatesFile.h"
#include "DataModel/templatesTree.h"
#include "DataModelTestEnvironment.h"
#include "PersistedTemplates.h"

#include <QtTest>

using namespace P7742::DataModel;
using namespace P7742::DataModel::Templates;

class TestTemplatesRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void readFile()
    {
        const QString written = PersistedTemplates::filePath();
        QVERIFY2(!written.isEmpty(), "TESK_DM_PERSIST_DIR is not set");
        // The check below adds a node to the file it reads: it reads a copy, so that the file the
        // writer left reads the same at every run (a repeated or re-run reader).
        QTemporaryDir copies;
        QVERIFY(copies.isValid());
        const QString path = copies.filePath(QStringLiteral("templates.tkt"));
        QVERIFY(QFile::copy(written, path));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        CTemplatesFile file(path, QStringLiteral("UserTemplatesDatabase"), false);
        QCOMPARE(file.open(false), 1);
        CTemplatesTree tree;
        tree.setDatabaseConnectionName(file.connectionName());
        QCOMPARE(PersistedTemplates::readIntoTree(file, tree), 0);
        QCOMPARE(tree.listChildNodes(1, true), QList<quint64>({2, 3, 4}));

        const QList<CTemplateItemRecord> sections = PersistedTemplates::sections();
        for (int i = 0; i < sections.size(); ++i) {
            const CTemplateItemRecord &expected = sections.at(i);
            CTemplateItemRecord read(CTemplateItemRecord::CopyMembers);
            read.setUniqueId(QVariant::fromValue(PersistedTemplates::expectedIds().at(i)));
            QVERIFY(tree.record(&read));
            QCOMPARE(read.displayName(), expected.displayName());
            QCOMPARE(read.description(), expected.description());
            QCOMPARE(read.parentId(), expected.parentId());
            QCOMPARE(read.joinedId(), PersistedTemplates::expectedJoinedIds().at(i));
            QCOMPARE(read.remoteItems().size(), expected.remoteItems().size());
            for (int k = 0; k < expected.remoteItems().size(); ++k) {
                const CRemoteControlRecord &e = expected.remoteItems().at(k);
                const CRemoteControlRecord &r = read.remoteItems().at(k);
                QVERIFY(r.sameMembersIn(e, e.validMembers() & ~(VM_UniqueId | VM_JoinedId)));
                QCOMPARE(r.joinedId(), read.joinedId());
            }
            QCOMPARE(read.pictures().size(), expected.pictures().size());
            for (const CPictureRecord &p : expected.pictures()) {
                CPictureRecord got;
                QVERIFY(read.pictureRecord(p.uniqueId().toULongLong(), got));
                QCOMPARE(got.name(), p.name());
                QCOMPARE(got.comment(), p.comment());
                QCOMPARE(got.picture().toImage(), p.picture().toImage());
            }
        }

        CTemplateItemRecord further = sections.at(2);
        further.setParentId(1);
        QCOMPARE(tree.addNode(&further, true), 5u);
        CTemplateItemRecord back(CTemplateItemRecord::CopyMembers);
        back.setUniqueId(QVariant::fromValue(quint64(5)));
        QVERIFY(tree.record(&back));
        QCOMPARE(back.joinedId(), quint16(3));
        QCOMPARE(back.remoteItems().size(), 2);
    }
};

QTEST_MAIN(TestTemplatesRead)
#include "tst_templatesread.moc"
