#include "CError.h"
#include "CInvalidDatabaseException.h"
#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "DriverFunctions.h"
#include "driverCache/CDriverCache.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;

namespace {

const QString Connection = QStringLiteral("qvTreiber");

bool connectionOpen()
{
    return QSqlDatabase::contains(Connection) && QSqlDatabase::database(Connection, false).isOpen();
}

// Constructs a driver; on an exception returns null and its message.
std::unique_ptr<CRemoteDriver> construct(QString &message)
{
    try {
        return std::make_unique<CRemoteDriver>();
    } catch (CInvalidDatabaseException *e) {
        message = e->m_message;
        delete e;
    }
    return nullptr;
}

} // namespace

class TestRemoteDriver : public QObject
{
    Q_OBJECT

private slots:
    void missingFile()
    {
        DriverFixture::uninstall();
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Driverdatabase .*qvRemLib\\.db3 "
                                                               "not found!$")));
        QString message;
        QVERIFY(!construct(message));
        QCOMPARE(message, QStringLiteral("Driver file not found."));
        QVERIFY(!connectionOpen());
    }

    void version_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("accepted");
        auto version = [](const char *major, const char *minor) {
            return QStringList { QStringLiteral("UPDATE Version SET Major='%1', Minor='%2'")
                                     .arg(QLatin1String(major), QLatin1String(minor)) };
        };
        QTest::newRow("1.38") << version("1", "38") << true;
        QTest::newRow("2.0") << version("2", "0") << true;
        QTest::newRow("1.37") << version("1", "37") << false;
        QTest::newRow("0.99") << version("0", "99") << false;
        QTest::newRow("empty minor") << version("1", "") << false;
        QTest::newRow("non-numeric major") << version("one", "40") << false;
        QTest::newRow("empty table")
            << QStringList { QStringLiteral("DELETE FROM Version") } << false;
    }

    void version()
    {
        QFETCH(QStringList, statements);
        QFETCH(bool, accepted);
        QVERIFY(DriverFixture::install(statements));
        const QString expected = QStringLiteral("Unsupported qvRemLib.db3 driver database "
                                                "version. Version must be 1.38 or higher!");
        if (!accepted)
            QTest::ignoreMessage(QtCriticalMsg, expected.toLatin1().constData());
        QString message;
        std::unique_ptr<CRemoteDriver> driver = construct(message);
        QCOMPARE(bool(driver), accepted);
        if (accepted) {
            QCOMPARE(driver->openCount(), 1);
            QVERIFY(connectionOpen());
            QCOMPARE(QDir::fromNativeSeparators(driver->m_databasePath),
                     DriverFixture::installedPath());
        } else {
            QCOMPARE(message, expected);
            QVERIFY(!connectionOpen());
        }
        driver.reset();
        QVERIFY(!connectionOpen());
    }

    void emptyVersionTexts()
    {
        QVERIFY(DriverFixture::install());
        CRemoteDriver driver;
        QVERIFY(DriverFixture::makeCopy(m_dir.filePath(QStringLiteral("empty.db3")),
                                        { QStringLiteral("DELETE FROM Version") }));
        QCOMPARE(driver.reOpenDatabase(m_dir.filePath(QStringLiteral("empty.db3"))), 0);
        QString major, minor, info;
        driver.driverCache()->databaseVersion(major, minor, info);
        QCOMPARE(QStringList({ major, minor, info }),
                 QStringList({ "0", "0", "No version available." }));
    }

    void versionReadOnce()
    {
        QVERIFY(DriverFixture::install());
        CRemoteDriver driver;
        CDriverCache *cache = driver.driverCache();
        const int queries = cache->queryCount();
        QString major, minor, info;
        cache->databaseVersion(major, minor, info);
        QCOMPARE(QStringList({ major, minor, info }), QStringList({ "1", "38", "test fixture" }));
        QCOMPARE(cache->queryCount(), queries); // read while opening
    }

    void openCount_data()
    {
        QTest::addColumn<int>("opens");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("countAfter");
        QTest::addColumn<bool>("openAfter");
        QTest::newRow("mode 0 at 2") << 2 << 0 << 1 << true;
        QTest::newRow("mode 0 at 1") << 1 << 0 << 0 << false;
        QTest::newRow("mode 1 at 3") << 3 << 1 << 0 << false;
        QTest::newRow("mode 0 at 0") << 0 << 0 << 0 << false;
    }

    void openCount()
    {
        QFETCH(int, opens);
        QFETCH(int, mode);
        QVERIFY(DriverFixture::install());
        CRemoteDriver driver;
        const int fills = driver.driverCache()->fillCount();
        while (driver.openCount() < opens)
            QCOMPARE(driver.openDatabase(), 0);
        if (opens == 0)
            driver.closeDatabase(CRemoteDriver::CloseAll);
        QCOMPARE(driver.driverCache()->fillCount(), fills); // extra opens read nothing
        QCOMPARE(driver.openCount(), opens);
        driver.closeDatabase(CRemoteDriver::ClosingMode(mode));
        QTEST(driver.openCount(), "countAfter");
        QTEST(connectionOpen(), "openAfter");

        // A real open after a close registers the connection again and refills the cache.
        if (!connectionOpen()) {
            QCOMPARE(driver.openDatabase(), 0);
            QVERIFY(connectionOpen());
            QCOMPARE(driver.driverCache()->fillCount(), fills + 1);
        }
    }

    void openFailures()
    {
        QVERIFY(DriverFixture::install());
        CRemoteDriver driver;
        driver.closeDatabase(CRemoteDriver::CloseAll);
        QCOMPARE(driver.setDatabasePath(m_dir.filePath(QStringLiteral("gone.db3"))), 0);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("gone\\.db3 not found")));
        QCOMPARE(driver.openDatabase(), -32805);
        QCOMPARE(driver.openCount(), 0);
        QCOMPARE(driver.lastDatabaseError().type(), QSqlError::NoError);
    }

    void paths()
    {
        QVERIFY(DriverFixture::install());
        CRemoteDriver driver;
        const QString current = driver.m_databasePath;
        const QString other = m_dir.filePath(QStringLiteral("other.db3"));
        QVERIFY(
            DriverFixture::makeCopy(other, { QStringLiteral("UPDATE Version SET Minor='40'") }));

        QCOMPARE(driver.setDatabasePath(current), 0);
        QCOMPARE(driver.setDatabasePath(other), -32990);
        QCOMPARE(driver.m_databasePath, current);

        // Same path: nothing is opened again.
        const int fills = driver.driverCache()->fillCount();
        QCOMPARE(driver.reOpenDatabase(current), 0);
        QCOMPARE(driver.driverCache()->fillCount(), fills);

        // A missing file leaves the database open on the old one.
        QCOMPARE(driver.reOpenDatabase(m_dir.filePath(QStringLiteral("missing.db3"))), -32805);
        QCOMPARE(driver.m_databasePath, current);
        QVERIFY(connectionOpen());

        // A switch keeps the open count and reads the new file.
        QCOMPARE(driver.openDatabase(), 0);
        QCOMPARE(driver.driverSetPath(other), 0);
        QCOMPARE(driver.openCount(), 2);
        QCOMPARE(driver.m_databasePath, other);
        QString major, minor, info;
        driver.driverCache()->databaseVersion(major, minor, info);
        QCOMPARE(minor, QStringLiteral("40"));

        driver.closeDatabase(CRemoteDriver::CloseAll);
        QCOMPARE(driver.reOpenDatabase(current), -32991);
        QCOMPARE(driver.driverSetPath(current), 0);
        QCOMPARE(driver.m_databasePath, current);
    }

    void readOnly()
    {
        QVERIFY(DriverFixture::install());
        CRemoteDriver driver;
        QSqlQuery query(QSqlDatabase::database(Connection, false));
        QVERIFY(!query.exec(QStringLiteral("DELETE FROM Version")));
        QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM Version")) && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
    }

    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        const QList<QPair<int, const char *>> rows = {
            { 0, "No error." },
            { -32800, "Function is not implemented." },
            { -32801, "General error." },
            { -32802, "A parameter is invalid." },
            { -32803, "Out of memory." },
            { -32804, "Initialisation failed." },
            { -32805, "Not found." },
            { -32806, "Empty." },
            { -32807, "Too long -> truncated." },
            { -32990, "unknown errorcode" },
            { -32991, "unknown errorcode" },
            { 5, "unknown errorcode" },
        };
        for (const auto &row : rows)
            QTest::addRow("%d", row.first) << row.first << QString::fromLatin1(row.second);
    }

    void errorTexts()
    {
        QFETCH(int, code);
        QTEST(CError::errorText(RemError(code)), "text");
    }

    void libraryFunctions()
    {
        int major = 0, minor = 0, patch = 0;
        libVersion(major, minor, patch);
        QCOMPARE(QVector<int>({ major, minor, patch }), QVector<int>({ 12, 2, 1 }));

        QVERIFY(DriverFixture::install());
        CRemoteDriver driver;
        QSqlQuery query(QSqlDatabase::database(Connection, false));
        QVERIFY(!query.exec(QStringLiteral("SELECT Nothing FROM Nowhere")));
        QTest::ignoreMessage(QtCriticalMsg,
                             QRegularExpression(QStringLiteral(
                                 "^Error .+ \\(type: 2\\) accessing project database in "
                                 "somefile\\.cpp 42$")));
        reportDbError(query, "somefile.cpp", 42);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestRemoteDriver)
#include "tst_remotedriver.moc"
