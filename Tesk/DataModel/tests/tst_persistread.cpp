// Second step of a pair: reads in a new process, under another connection, the project
// that tst_persistwrite wrote.
#include "DataModelTestEnvironment.h"
#include "PersistedProject.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;

class TestPersistRead : public QObject
{
    Q_OBJECT

    const QString m_connection = QStringLiteral("reader");

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        const QString path = PersistedProject::databasePath();
        QVERIFY2(QFile::exists(path), "the first step wrote no database");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
    }

    void cleanupTestCase()
    {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    void projectInformationAndPassword()
    {
        CProjectInfo info(1, 26);
        QVERIFY(info.serialize(false, CProjectInfoRecord::StoredMembers, m_connection));
        const CProjectInfoRecord expected = PersistedProject::information();
        CProjectInfoRecord back(expected.validMembers());
        QVERIFY(info.fillRecord(&back));
        QVERIFY(back.sameMembers(expected));
        QCOMPARE(info.dbVersion(), VersionPair(1, 26));

        QVERIFY(info.passwordActive());
        QVERIFY(info.locked());
        QVERIFY(!info.checkPassword(QStringLiteral("guess")));
        QVERIFY(info.locked());
        QVERIFY(info.checkPassword(PersistedProject::password()));
        QVERIFY(!info.locked());
    }

    void settings()
    {
        CProjectSettings settings;
        QVERIFY(settings.serialize(false, CProjectSettingsRecord::StoredMembers, m_connection));
        const CProjectSettingsRecord expected = PersistedProject::settings();
        CProjectSettingsRecord back(expected.validMembers());
        QVERIFY(settings.fillRecord(&back));
        QVERIFY(back.sameMembers(expected));
    }

    void groupNodes()
    {
        for (const CGroupRecord &expected : PersistedProject::groups()) {
            CGroupNode node;
            node.setUniqueId(expected.uniqueId().toULongLong());
            QVERIFY(node.serialize(false, 0xC9041, m_connection));
            CGroupRecord back(expected.validMembers());
            QVERIFY(node.fillRecord(&back));
            QVERIFY2(back.sameMembers(expected), qPrintable(expected.displayName()));
        }
    }

    // Entries made from the stored model text, as the project loader makes them.
    void devicesAndChannels()
    {
        QSqlQuery rows(QSqlDatabase::database(m_connection));
        QVERIFY(rows.exec(QStringLiteral("SELECT Id, Model FROM Devices ORDER BY Id")));
        QList<CDeviceRecord> read;
        while (rows.next()) {
            const auto model = quorvel::CoreLib::deviceStringToEnum(rows.value(1).toString());
            std::unique_ptr<ADeviceData> device(ADeviceData::createDevice(model));
            QVERIFY(device);
            device->setDeviceId(ADeviceData::DeviceKey(quint16(rows.value(0).toUInt())));
            QVERIFY(device->serialize(false, 0x4c081001, m_connection));
            CDeviceRecord back(0x4c081000);
            QVERIFY(device->fillRecord(&back));
            back.setDeviceId(device->deviceId().deviceId());
            read.append(back);
        }
        const QList<CDeviceRecord> expected = PersistedProject::devices();
        QCOMPARE(read.size(), expected.size());
        for (int i = 0; i < read.size(); ++i)
            QVERIFY2(read.at(i).sameMembers(expected.at(i)), qPrintable(expected.at(i).name()));

        for (const CDeviceChannelRecord &expected : PersistedProject::channels()) {
            CDeviceChannel channel;
            channel.setDeviceChannelId(expected.deviceChannelId());
            QVERIFY(channel.serialize(false, 0x2001001, m_connection));
            CDeviceChannelRecord back(0x2001000);
            QVERIFY(channel.fillRecord(&back));
            back.setDeviceChannelId(expected.deviceChannelId());
            QVERIFY2(back.sameMembers(expected), qPrintable(expected.uniqueId().toString()));
        }
    }
};

QTEST_GUILESS_MAIN(TestPersistRead)
#include "tst_persistread.moc"
