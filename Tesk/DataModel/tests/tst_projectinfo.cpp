// Project information: versions, password digests and locking, the row and older files.
#include "DataModel/projectInfo.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include <QSqlDatabase>
#include <QtTest>

using namespace P7742::DataModel;
using R = CProjectInfoRecord;
using quorvel::CoreLib::DataTypes::UnitLength;

namespace {
const char kUnit[] = "DataModel/projectInfo";
const QByteArray kNoPassword = "a772331e9c116bd636a9c98c142087966c15098f2.0";
const QByteArray kSecret = "b1d9165cd27b97a1443ce0413540ac59a5608d722.0";
const QByteArray kSecretOlderFeet = "09c957511c42dc822a992ea2c63c47673dda7e66";
const QByteArray kSecretOlderMeter = "c4516260b5f783cdfd145401ce7ac27f53643efc";

QDateTime may4() { return QDateTime(QDate(2024, 5, 4), QTime(0, 0), Qt::UTC); }

// Name "Untitled", author "alice", both dates 2024-05-04 UTC, no password.
void setVectorMembers(CProjectInfo &entry)
{
    entry.setProjectName(QStringLiteral("Untitled"));
    entry.setAuthorName(QStringLiteral("alice"));
    entry.setProjectDateTimeUTC(may4());
    entry.setAuthorDateTimeUTC(may4());
    entry.recreatePassword();
}

// The record a loader builds from a stored project: name, author, dates and digest.
R loadedRecord(const QByteArray &digest)
{
    R record;
    record.setProjectName(QStringLiteral("Untitled"));
    record.setAuthorName(QStringLiteral("alice"));
    record.setProjectDateTimeUTC(may4());
    record.setAuthorDateTimeUTC(may4());
    record.setPasswordEncrypted(digest);
    return record;
}

R clearTextRecord(const QString &text)
{
    R record;
    record.setPasswordClearText(text);
    return record;
}
} // namespace

class TestProjectInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void versionTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("app");
        QTest::addColumn<bool>("db");
        QTest::newRow("2.20.2") << "2.20.2" << true << false;
        QTest::newRow("2.20") << "2.20" << false << true;
        QTest::newRow("1.26.0") << "1.26.0" << true << false;
        QTest::newRow("2.20.2.1") << "2.20.2.1" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("empty part") << "2..2" << false << false;
        QTest::newRow("not a number") << "2.x.2" << false << false;
        QTest::newRow("db not a number") << "1.x" << false << false;
    }
    void versionTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, app);
        QFETCH(bool, db);
        int a = 7, b = 7, c = 7;
        QCOMPARE(R::appVersionFromString(text, a, b, c), app);
        if (app)
            QCOMPARE(R::appVersionToString(a, b, c), text);
        else
            QVERIFY(a == 7 && b == 7 && c == 7);
        a = b = 7;
        QCOMPARE(R::dbVersionFromString(text, a, b), db);
        if (db)
            QCOMPARE(R::dbVersionToString(a, b), text);
        else
            QVERIFY(a == 7 && b == 7);

        R record;
        record.setAppVersion(1, 2, 3);
        record.clearValidMembers();
        QCOMPARE(record.setAppVersion(text), app);
        QCOMPARE(record.checkValidMembers(R::M_AppVersion), app);
        if (!app)
            QCOMPARE(record.appVersionString(), QStringLiteral("1.2.3"));
    }

    void recordBasics()
    {
        R record;
        QVERIFY(record.setAppVersionPlenaris(QStringLiteral("4.1.0")));
        QCOMPARE(record.validMembers(), 0x100000000ull);
        QCOMPARE(int(record.type()), int(ARecord::RT_ProjectInfo));
        record.setUniqueId(5);
        QCOMPARE(record.uniqueId(), QVariant(1));
        record.setComment(QStringLiteral("c"));
        const R copy(record);
        QVERIFY(copy.sameMembers(record));
        QVERIFY(QMetaType::type("CProjectInfoRecord") != QMetaType::UnknownType);
        QCOMPARE(QMetaType::type("CProjectInfoRecord"), QMetaType::type("P7742::DataModel::CProjectInfoRecord"));
    }

    void newAndClearedEntry()
    {
        CProjectInfo entry(1, 26);
        QCOMPARE(entry.projectName(), QStringLiteral("Untitled"));
        QVERIFY(entry.projectDateTimeUTC().isValid());
        QCOMPARE(entry.passwordEncrypted().size(), 43);
        QVERIFY(entry.passwordEncrypted().endsWith("2.0"));
        QVERIFY(!entry.passwordActive());
        QVERIFY(!entry.locked());
        QVERIFY(entry.checkPassword(QString()));

        entry.setAppVersion(2, 20, 2);
        entry.setAppVersionPlenaris(4, 0, 0);
        entry.setComment(QStringLiteral("x"));
        const R password = clearTextRecord(QStringLiteral("pw"));
        QVERIFY(entry.fillEntry(&password) & R::M_PasswordEncrypted);
        entry.clear();
        QCOMPARE(entry.appVersionString(), QStringLiteral("2.20.2"));
        QCOMPARE(entry.appVersionPlenarisString(), QStringLiteral("0.0.0"));
        QCOMPARE(entry.dbVersion(), VersionPair(1, 26));
        QVERIFY(entry.comment().isEmpty());
        QVERIFY(!entry.passwordActive());
        QVERIFY(entry.passwordClearText().isEmpty());
    }

    void digestVectors()
    {
        CProjectInfo entry(1, 26);
        setVectorMembers(entry);
        QCOMPARE(entry.passwordEncrypted(), kNoPassword);
        QCOMPARE(entry.generatePassword(QString()), kNoPassword);
        QCOMPARE(entry.generatePassword(QStringLiteral("secret")), kSecret);
        QCOMPARE(entry.generatePasswordDeprecated_01_01(QStringLiteral("secret"), UnitLength::Feet), kSecretOlderFeet);
        QCOMPARE(entry.generatePasswordDeprecated_01_01(QStringLiteral("secret"), UnitLength::Meter), kSecretOlderMeter);
        QVERIFY(!entry.passwordActive());
        QVERIFY(entry.checkPassword(QString()));
        QVERIFY(!entry.checkPassword(QStringLiteral("secret")));
    }

    void olderDigestForms_data()
    {
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("unit 1") << kSecretOlderFeet;
        QTest::newRow("unit 0") << kSecretOlderMeter;
    }
    void olderDigestForms()
    {
        QFETCH(QByteArray, digest);
        CProjectInfo entry(1, 26);
        setVectorMembers(entry);
        QVERIFY(entry.setPasswordEncrypted(digest));
        QVERIFY(entry.passwordDeprecated());
        QVERIFY(entry.passwordActive());
        QVERIFY(!entry.checkPassword(QStringLiteral("other")));
        QVERIFY(entry.checkPassword(QStringLiteral("secret")));
        QVERIFY(entry.recreatePassword());
        QCOMPARE(entry.passwordEncrypted(), kSecret);
        QCOMPARE(entry.passwordEncrypted().size(), 43);
        QVERIFY(entry.checkPassword(QStringLiteral("secret")));
        QVERIFY(!entry.setPasswordEncrypted(QByteArray()));
    }

    void settingAndRenaming()
    {
        CProjectInfo entry(1, 26);
        setVectorMembers(entry);
        const R secret = clearTextRecord(QStringLiteral("secret"));
        QCOMPARE(entry.fillEntry(&secret), R::M_PasswordClearText | R::M_PasswordEncrypted | R::M_PasswordActive);
        QCOMPARE(entry.passwordEncrypted(), kSecret);
        QVERIFY(entry.passwordActive());
        QVERIFY(!entry.locked());
        QVERIFY(!entry.checkPassword(QStringLiteral("Secret")));
        QVERIFY(entry.checkPassword(QStringLiteral("secret")));

        R rename;
        rename.setProjectName(QStringLiteral("Arena"));
        QCOMPARE(entry.fillEntry(&rename), R::M_ProjectName | R::M_PasswordEncrypted | R::M_PasswordActive);
        QVERIFY(entry.passwordEncrypted() != kSecret);
        QVERIFY(entry.checkPassword(QStringLiteral("secret")));

        // A digest that comes with the record is stored as given.
        R loaded = loadedRecord("0123456789");
        loaded.setProjectName(QStringLiteral("Other"));
        entry.fillEntry(&loaded);
        QCOMPARE(entry.passwordEncrypted(), QByteArray("0123456789"));

        // Removing the password: an empty clear text.
        CProjectInfo fresh(1, 26);
        setVectorMembers(fresh);
        fresh.fillEntry(&secret);
        const R none = clearTextRecord(QString());
        QCOMPARE(fresh.fillEntry(&none), R::M_PasswordClearText | R::M_PasswordEncrypted | R::M_PasswordActive);
        QCOMPARE(fresh.passwordEncrypted(), kNoPassword);
    }

    void refusedMembersWarn()
    {
        CProjectInfo entry(1, 26);
        MessageCapture capture;
        R asks(R::M_PasswordClearText | R::M_PasswordActive | R::M_DbVersion);
        QVERIFY(entry.fillRecord(&asks));
        QCOMPARE(capture.count(QtWarningMsg, "%s Reading decrypted password is not allowed. In file %s line %d",
                               {"fillRecord", kUnit}),
                 1);
        QCOMPARE(asks.passwordActive(), false);
        QCOMPARE(asks.dbVersion(), VersionPair(1, 26));
        QVERIFY(!entry.fillRecord(nullptr));

        R changes;
        changes.setPasswordActive(false);
        changes.setDbVersion(3, 0);
        QCOMPARE(entry.fillEntry(&changes), 0ull);
        QCOMPARE(capture.count(QtWarningMsg,
                               "%s Disabling password is not allowed. Use ::setPasswordClearText(QString()) instead. "
                               "In file %s line %d",
                               {"fillEntry", kUnit}),
                 1);
        QCOMPARE(capture.count(QtWarningMsg, "%s Changing DBVersion is not allowed. In file %s line %d",
                               {"fillEntry", kUnit}),
                 1);
        QCOMPARE(entry.dbVersion(), VersionPair(1, 26));
    }

    void lockedEntryKeepsPassword()
    {
        CProjectInfo entry(1, 26);
        const R loaded = loadedRecord(kSecret);
        QCOMPARE(entry.fillEntry(&loaded) & R::M_PasswordEncrypted, quint64(R::M_PasswordEncrypted));
        QVERIFY(entry.locked());

        MessageCapture capture;
        R replace = clearTextRecord(QStringLiteral("mine"));
        replace.setComment(QStringLiteral("a comment still goes"));
        QCOMPARE(entry.fillEntry(&replace), quint64(R::M_Comment));
        const R digest = loadedRecord("ffff");
        QCOMPARE(entry.fillEntry(&digest), 0ull);
        R rename;
        rename.setProjectName(QStringLiteral("Renamed"));
        rename.setAuthorDateTimeNow();
        QCOMPARE(entry.fillEntry(&rename), 0ull);
        QCOMPARE(capture.count(QtWarningMsg, "%s Project is locked: password, name, author and dates are kept. In file %s line %d",
                               {"fillEntry", kUnit}),
                 3);
        QCOMPARE(entry.projectName(), QStringLiteral("Untitled"));
        QCOMPARE(entry.passwordEncrypted(), kSecret);

        QVERIFY(entry.checkPassword(QStringLiteral("secret")));
        QVERIFY(!entry.locked());
        QCOMPARE(entry.fillEntry(&rename), R::M_ProjectName | R::M_AuthorDateTime | R::M_PasswordEncrypted | R::M_PasswordActive);
        QVERIFY(entry.checkPassword(QStringLiteral("secret")));
    }

    void tooLongPasswordIsRefused()
    {
        CProjectInfo entry(1, 26);
        MessageCapture capture;
        const R longer = clearTextRecord(QString(17, QLatin1Char('p')));
        QCOMPARE(entry.fillEntry(&longer), 0ull);
        QVERIFY(!entry.passwordActive());
        QCOMPARE(capture.count(QtWarningMsg, "%s Password longer than %d characters is not taken. In file %s line %d",
                               {"fillEntry", kUnit}),
                 1);
        QVERIFY(!entry.setPasswordClearText(QString(17, QLatin1Char('p'))));
        const R sixteen = clearTextRecord(QString(16, QLatin1Char('p')));
        QVERIFY(entry.fillEntry(&sixteen) & R::M_PasswordClearText);
        QVERIFY(entry.checkPassword(QString(16, QLatin1Char('p'))));
    }

    void clearTextNeverLogged()
    {
        const QString clear = QStringLiteral("Zq8!clearText");
        ProjectDbFixture db;
        MessageCapture capture;
        CProjectInfo entry(1, 26);
        R record = clearTextRecord(clear);
        record.setPasswordActive(true);
        record.setDbVersion(9, 9);
        entry.fillEntry(&record);
        entry.checkPassword(clear);
        entry.checkPassword(QStringLiteral("wrong"));
        R asks(R::StoredMembers | R::M_PasswordClearText | R::M_PasswordActive);
        entry.fillRecord(&asks);
        QVERIFY(asks.passwordClearText().isEmpty());
        QVERIFY(!record.memberValue(R::M_PasswordClearText).isValid());
        record.dump(0);
        entry.printDebug();
        entry.serialize(true, R::StoredMembers, db.connection());
        entry.serialize(true, R::StoredMembers, QString());
        QVERIFY(capture.messages().size() >= 4);
        QVERIFY(!capture.allText().contains(clear));
    }

    void rowWriteAndUpdate()
    {
        ProjectDbFixture db(ProjectDbFixture::Empty);
        CProjectInfo entry(1, 26);
        setVectorMembers(entry);
        entry.setComment(QStringLiteral("first"));
        entry.setAppVersion(2, 20, 2);
        quint64 done = 0;
        QVERIFY(entry.serialize(true, R::M_Comment, db.connection(), &done));
        QCOMPARE(done, R::StoredMembers);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM ProjectInformation")).toInt(), 1);
        QCOMPARE(db.value(QStringLiteral("SELECT ProjectName || '|' || ProjectDateTime || '|' || AppVersion || '|' || "
                                         "AppVersionPlenaris || '|' || DbVersion || '|' || Password FROM ProjectInformation"))
                     .toString(),
                 QStringLiteral("Untitled|2024-05-04T00:00:00Z|2.20.2|0.0.0|1.26|") + QString::fromLatin1(kNoPassword));
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions "
                                         "WHERE Name = 'ProjectInformation'")).toString(),
                 QStringLiteral("2.0"));

        QVERIFY(db.exec(QStringLiteral("UPDATE ProjectInformation SET ProjectName = 'outside'")));
        entry.setComment(QStringLiteral("second"));
        QVERIFY(entry.serialize(true, R::M_Comment | R::M_Modified | 0x1, db.connection(), &done));
        QCOMPARE(done, quint64(R::M_Comment | R::M_Modified));
        QCOMPARE(db.value(QStringLiteral("SELECT ProjectName || '|' || Comment FROM ProjectInformation")).toString(),
                 QStringLiteral("outside|second"));

        // Nothing assignable in the mask: nothing written, true.
        done = 0xdead;
        QVERIFY(entry.serialize(true, R::M_DbVersion | 0x1, db.connection(), &done));
        QCOMPARE(done, quint64(0xdead));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM ProjectInformation")).toInt(), 1);
    }

    void readRefusals_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("warning");
        QTest::newRow("0.3") << "v03" << "Intermediate versions not supported in %s line %d";
        QTest::newRow("table major 3") << "v126major" << "No forward compatibility for higher major tableVersions. In %s line %d: table %s, %d rows not read";
    }
    void readRefusals()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, warning);
        ProjectDbFixture db(fixture);
        QVERIFY(db.isValid());
        CProjectInfo entry(1, 26);
        MessageCapture capture;
        QVERIFY(!entry.serialize(false, R::StoredMembers, db.connection()));
        QCOMPARE(capture.count(QtWarningMsg, qPrintable(warning), {kUnit, "*"}), 1);
        QVERIFY(entry.projectName() != QStringLiteral("Between") && entry.projectName() != QStringLiteral("Future"));
    }

    void readWithoutDatabaseVersion()
    {
        ProjectDbFixture db;
        CProjectInfo entry(1, 26);
        MessageCapture capture;
        QVERIFY(!entry.serialize(false, R::StoredMembers, db.connection()));
        QCOMPARE(capture.messages().size(), 0);
        db.closeConnection();
        QVERIFY(entry.serialize(false, R::StoredMembers, db.connection()));
    }

    void readsOlderLayout()
    {
        ProjectDbFixture db(QStringLiteral("v02"));
        CProjectInfo entry(1, 26);
        quint64 done = 0;
        QVERIFY(entry.serialize(false, R::StoredMembers | R::M_Path, db.connection(), &done));
        QCOMPARE(done, quint64(0x6b001012));
        QCOMPARE(entry.projectName(), QStringLiteral("Untitled"));
        QCOMPARE(entry.comment(), QStringLiteral("old project"));
        QCOMPARE(entry.appVersionString(), QStringLiteral("1.2.3"));
        QCOMPARE(entry.dbVersion(), VersionPair(0, 2));
        QCOMPARE(entry.passwordEncrypted(), kSecretOlderFeet);
        QVERIFY(entry.locked());
        QVERIFY(entry.checkPassword(QStringLiteral("secret")));
    }

    void externalFile()
    {
        CProjectInfo entry(1, 26);
        QVERIFY(!entry.serializeFromExternalFile(QStringLiteral("/nonexistent/project.tesk"), true));

        ProjectDbFixture db;
        {
            CProjectInfo writer(1, 26);
            setVectorMembers(writer);
            writer.setComment(QStringLiteral("from disk"));
            QVERIFY(writer.serialize(true, R::StoredMembers, db.connection()));
        }
        QVERIFY(entry.serializeFromExternalFile(db.path(), true));
        QCOMPARE(entry.comment(), QStringLiteral("from disk"));
        QCOMPARE(entry.passwordEncrypted(), kNoPassword);
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("loadExternalsDatabase")));
    }

    void roundTrip()
    {
        ProjectDbFixture db;
        CProjectInfo helper(1, 26);
        setVectorMembers(helper);
        R source;
        source.setProjectName(QStringLiteral("Open air"));
        source.setProjectDateTimeUTC(may4());
        source.setAuthorName(QStringLiteral("alice"));
        source.setAuthorDateTimeUTC(may4().addDays(3));
        source.setComment(QStringLiteral("stage left"));
        source.setAppVersion(2, 20, 2);
        source.setAppVersionPlenaris(4, 1, 7);
        source.setPasswordEncrypted(helper.generatePassword(QStringLiteral("secret")));

        CProjectInfo entry(1, 26);
        entry.fillEntry(&source);
        QVERIFY(entry.serialize(true, R::StoredMembers, db.connection()));
        CProjectInfo fresh(1, 26);
        quint64 done = 0;
        QVERIFY(fresh.serialize(false, R::StoredMembers, db.connection(), &done));
        QCOMPARE(done, R::StoredMembers & ~0x1ull);
        R back(source.validMembers());
        QVERIFY(fresh.fillRecord(&back));
        QVERIFY(back.sameMembers(source));
        QCOMPARE(fresh.dbVersion(), VersionPair(1, 26));
    }
};

QTEST_GUILESS_MAIN(TestProjectInfo)
#include "tst_projectinfo.moc"
