// Whether a project has a password depends on the project file alone: two installations
// whose settings differ (also in "Security/ProjectPasswordSalt", which earlier builds took the
// no-password digest's text from) read a project file alike. Each installation is a child
// process of this program with settings of its own.
#include "DataModel/projectInfo.h"
#include "DataModelTestEnvironment.h"
#include "ProjectDbFixture.h"

#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

using namespace P7742::DataModel;

namespace {

const char kInstallation[] = "--installation";
const QString kSaltKey = QStringLiteral("Security/ProjectPasswordSalt");

// The project's members that the digest takes, the same in every row.
void describe(CProjectInfo &entry)
{
    entry.setProjectName(QStringLiteral("Stage plan"));
    entry.setAuthorName(QStringLiteral("alice"));
    const QDateTime may4(QDate(2024, 5, 4), QTime(0, 0), Qt::UTC);
    entry.setProjectDateTimeUTC(may4);
    entry.setAuthorDateTimeUTC(may4);
}

// One installation: "<salt or -> save <file> <password or ->" writes a project file;
// "<salt or -> open <file> <password>" reads it and prints what it found.
int runInstallation(const QStringList &args)
{
    initDataModelTestEnvironment();
    if (args.at(0) != QLatin1String("-"))
        QSettings().setValue(kSaltKey, args.at(0));
    const QString connection = QStringLiteral("installation");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(args.at(2));
    if (!db.open())
        return 2;
    const QString password = args.at(3) == QLatin1String("-") ? QString() : args.at(3);
    if (args.at(1) == QLatin1String("save")) {
        CProjectInfo entry(1, 26);
        describe(entry);
        entry.setPasswordClearText(password);
        entry.recreatePassword();
        const bool saved = ProjectDbFixture::createSchema(connection, ProjectDbFixture::Created)
            && entry.serialize(true, CProjectInfoRecord::StoredMembers, connection);
        return saved ? 0 : 3;
    }
    CProjectInfo entry(0, 0);
    if (!entry.serialize(false, CProjectInfoRecord::StoredMembers, connection))
        return 4;
    const bool active = entry.passwordActive();
    const bool empty = entry.checkPassword(QString());
    const bool given = entry.checkPassword(password);
    std::printf("active=%d empty=%d password=%d\n", int(active), int(empty), int(given));
    return 0;
}

} // namespace

class TestPasswordSalt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        QSettings().setValue(kSaltKey, QStringLiteral("another salt"));
    }

    void noPasswordDigestIsTheFormats()
    {
        // The digest of a project without a password is the file format's, whatever this
        // installation's settings say.
        CProjectInfo entry(1, 26);
        entry.setProjectName(QStringLiteral("Untitled"));
        entry.setAuthorName(QStringLiteral("alice"));
        const QDateTime may4(QDate(2024, 5, 4), QTime(0, 0), Qt::UTC);
        entry.setProjectDateTimeUTC(may4);
        entry.setAuthorDateTimeUTC(may4);
        entry.recreatePassword();
        QCOMPARE(entry.passwordEncrypted(), QByteArray("a772331e9c116bd636a9c98c142087966c15098f2.0"));
        QVERIFY(!entry.passwordActive());
        QCOMPARE(entry.generatePassword(QStringLiteral("secret")), QByteArray("b1d9165cd27b97a1443ce0413540ac59a5608d722.0"));
    }

    void otherInstallationReadsAlike_data()
    {
        QTest::addColumn<QString>("savedUnder"); // the setting of the saving installation ("-": none)
        QTest::addColumn<QString>("openedUnder");
        QTest::addColumn<QString>("password"); // "-": none
        QTest::addColumn<QString>("tried");    // the password the opening installation tries
        QTest::addColumn<QString>("found");
        QTest::newRow("no password, two settings") << "salt A" << "salt B" << "-" << "stage" << "active=0 empty=1 password=0";
        QTest::newRow("no password, set only where opened") << "-" << "salt B" << "-" << "stage" << "active=0 empty=1 password=0";
        QTest::newRow("no password, set only where saved") << "salt A" << "-" << "-" << "stage" << "active=0 empty=1 password=0";
        QTest::newRow("password, two settings") << "salt A" << "salt B" << "stage" << "stage" << "active=1 empty=0 password=1";
        QTest::newRow("password, wrong one tried") << "salt A" << "salt B" << "stage" << "Stage" << "active=1 empty=0 password=0";
    }

    void otherInstallationReadsAlike()
    {
        QFETCH(QString, savedUnder);
        QFETCH(QString, openedUnder);
        QFETCH(QString, password);
        QFETCH(QString, tried);
        QFETCH(QString, found);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("project.teskp"));
        auto run = [&](const QStringList &args, QByteArray *out) {
            QProcess child;
            child.start(QCoreApplication::applicationFilePath(), QStringList{ QLatin1String(kInstallation) } + args);
            const bool ended = child.waitForFinished(20000);
            if (!ended)
                child.kill();
            *out = child.readAllStandardOutput().trimmed();
            return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
        };
        QByteArray out;
        QVERIFY2(run({ savedUnder, QStringLiteral("save"), file, password }, &out), out.constData());
        QVERIFY2(run({ openedUnder, QStringLiteral("open"), file, tried }, &out), out.constData());
        QCOMPARE(QString::fromLatin1(out), found);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args.at(1) == QLatin1String(kInstallation))
        return runInstallation(args.mid(2));
    TestPasswordSalt test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_passwordsalt.moc"
