// Rows read straight from the SQLite statement: every value, type and null as a query of
// Qt's SQLite driver gives it, for each declared column type and stored value.
#include "DataModel/sqliteRows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace P7742::DataModel;

namespace {
const char kConnection[] = "sqliterows";

// Every declared type a project's tables use (and none), each column holding in turn every
// kind of value SQLite stores.
const char *const kDeclared[] = {"INTEGER", "REAL", "TEXT", "BLOB", "NUMERIC", "BOOLEAN", "DATETIME", "VARCHAR(16)", ""};
const char *const kValues[] = {"NULL", "0", "42", "-7", "1099511627776", "9223372036854775807", "1.5", "-0.25", "1e300",
                               "'abc'", "''", "'12'", "'3.5'", "'Grüße ✓'", "x'00ff10'", "x''", "1"};
} // namespace

class TestSqliteRows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kConnection));
        db.setDatabaseName(m_dir.filePath(QStringLiteral("rows.db")));
        QVERIFY(db.open());
        QStringList columns;
        for (int c = 0; c < int(std::size(kDeclared)); ++c)
            columns << QStringLiteral("c%1 %2").arg(c).arg(QLatin1String(kDeclared[c]));
        QSqlQuery q(db);
        QVERIFY2(q.exec(QStringLiteral("CREATE TABLE T (Id INTEGER, %1)").arg(columns.join(QLatin1Char(',')))),
                 qPrintable(q.lastError().text()));
        for (int v = 0; v < int(std::size(kValues)); ++v) {
            QStringList values(QString::number(v));
            for (int c = 0; c < int(std::size(kDeclared)); ++c)
                values << QLatin1String(kValues[v]);
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO T VALUES (%1)").arg(values.join(QLatin1Char(',')))),
                     qPrintable(q.lastError().text()));
        }
    }
    void cleanupTestCase() { QSqlDatabase::removeDatabase(QLatin1String(kConnection)); }

    void sameAsDriverQuery_data()
    {
        QTest::addColumn<int>("policy");
        QTest::newRow("default") << -1;
        QTest::newRow("int32") << int(QSql::LowPrecisionInt32);
        QTest::newRow("int64") << int(QSql::LowPrecisionInt64);
        QTest::newRow("double") << int(QSql::LowPrecisionDouble);
        QTest::newRow("high") << int(QSql::HighPrecision);
    }
    void sameAsDriverQuery()
    {
        QFETCH(int, policy);
        const QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConnection));
        // Stored columns and expressions (no declared type).
        const QString sql = QStringLiteral("SELECT *, c0 + 0, c1 || '' FROM T ORDER BY Id");
        QSqlQuery driver(db);
        driver.setForwardOnly(true);
        QSqlQuery raw;
        QVERIFY(SqliteRows::select(db, sql, &raw));
        if (policy >= 0) {
            driver.setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy(policy));
            raw.setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy(policy));
        }
        QVERIFY(driver.exec(sql));
        QVERIFY(raw.isActive() && raw.isSelect());
        const int columns = int(std::size(kDeclared)) + 3;
        int rows = 0;
        while (driver.next()) {
            QVERIFY(raw.next());
            for (int c = 0; c < columns; ++c) {
                const QVariant want = driver.value(c);
                const QVariant got = raw.value(c);
                const QByteArray where = QByteArray("row ") + QByteArray::number(rows) + " column " + QByteArray::number(c);
                QVERIFY2(got.userType() == want.userType(), where + " type " + got.typeName() + " not " + want.typeName());
                QVERIFY2(got.isNull() == want.isNull(), where);
                QVERIFY2(got == want, where + " " + got.toString().toUtf8() + " not " + want.toString().toUtf8());
                QVERIFY2(raw.isNull(c) == driver.isNull(c), where);
            }
            ++rows;
        }
        QCOMPARE(rows, int(std::size(kValues)));
        QVERIFY(!raw.next());
        QVERIFY(!raw.next());
        QVERIFY(!raw.lastError().isValid());
    }

    void unpreparedSelectLeavesQuery()
    {
        const QSqlDatabase db = QSqlDatabase::database(QLatin1String(kConnection));
        QSqlQuery raw;
        QVERIFY(!SqliteRows::select(db, QStringLiteral("SELECT nothing FROM NoTable"), &raw));
        QVERIFY(!raw.isActive());
        QVERIFY(!SqliteRows::select(QSqlDatabase(), QStringLiteral("SELECT 1"), &raw));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestSqliteRows)
#include "tst_sqliterows.moc"
