// First step of a pair: writes a user templates file through a tree and exits. The second
// program (tst_templatesread) reads it back in a new process.
#include "DataModel/templatesFile.h"
#include "DataModel/templatesTree.h"
#include "DataModelTestEnvironment.h"
#include "PersistedTemplates.h"

#include <QDir>
#include <QFileInfo>
#include <QtTest>

using namespace P7742::DataModel;
using namespace P7742::DataModel::Templates;

class TestTemplatesWrite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void writeFile()
    {
        const QString path = PersistedTemplates::filePath();
        QVERIFY2(!path.isEmpty(), "TESK_DM_PERSIST_DIR is not set");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile::remove(path);
        CTemplatesFile file(path, QStringLiteral("UserTemplatesDatabase"), false);
        QCOMPARE(file.open(true), 2);
        CTemplatesTree tree;
        tree.setDatabaseConnectionName(file.connectionName());
        const QList<CTemplateItemRecord> sections = PersistedTemplates::sections();
        for (int i = 0; i < sections.size(); ++i) {
            QCOMPARE(tree.addNode(&sections.at(i), true), PersistedTemplates::expectedIds().at(i));
            CTemplateItemRecord back(VM_JoinedId);
            back.setUniqueId(QVariant::fromValue(PersistedTemplates::expectedIds().at(i)));
            QVERIFY(tree.record(&back));
            QCOMPARE(back.joinedId(), PersistedTemplates::expectedJoinedIds().at(i));
        }
    }
};

QTEST_MAIN(TestTemplatesWrite)
#include "tst_templateswrite.moc"
