#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "driverCache/CDriverCache.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;

namespace {

using TextPairs = QList<QPair<int, QString>>;

// Rows of a table of the installed database, read on a connection of its own.
int rowCount(const QString &table)
{
    int count = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("counter"));
        db.setDatabaseName(DriverFixture::installedPath());
        QSqlQuery query(db);
        if (db.open() && query.exec(QStringLiteral("SELECT count(*) FROM ") + table) &&
            query.next())
            count = query.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("counter"));
    return count;
}

} // namespace

class TestFiltersAndTexts : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_driver.reset(); }

    void propertyFilters()
    {
        open();
        const int objects = rowCount(QStringLiteral("objects"));
        QTest::ignoreMessage(QtWarningMsg,
                             "Database contains multiple entries of device property "
                             "filter Channel! Skipped second one.");
        QTest::ignoreMessage(QtWarningMsg,
                             "Device property filter Wipe: expression is no query, not run.");
        QTest::ignoreMessage(QtWarningMsg,
                             "Device property filter Attach: expression is no query, not run.");
        const int before = m_cache->queryCount();
        QCOMPARE(m_driver->enumDevicePropertyFilter(),
                 QStringList({ "Channel", "Broken", "Wipe", "Attach", "Chained" }));
        // The table, then the three queries that only read.
        QCOMPARE(m_cache->queryCount(), before + 4);

        const QStringList *channel = m_driver->devicePropertyFilter(QStringLiteral("Channel"));
        QVERIFY(channel);
        QVERIFY(channel->contains(QStringLiteral("Input_Mode")));
        QVERIFY(!channel->contains(QStringLiteral("Settings_DeviceName"))); // device-wide
        for (const char *empty : { "Broken", "Wipe", "Attach", "Chained" }) {
            const QStringList *members = m_driver->devicePropertyFilter(QLatin1String(empty));
            QVERIFY2(members && members->isEmpty(), empty);
        }
        QVERIFY(!m_driver->devicePropertyFilter(QStringLiteral("Service"))); // level 5
        QCOMPARE(m_cache->queryCount(), before + 4);
        QCOMPARE(rowCount(QStringLiteral("objects")), objects);
        QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("other.db3"))));

        // A higher level reads again and lists the service filter.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Channel|Wipe")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Wipe|Attach")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Attach|Channel")));
        m_cache->setDevicePropertyFilterAccessLevel(5);
        const QStringList *service = m_driver->devicePropertyFilter(QStringLiteral("Service"));
        QVERIFY(service);
        QCOMPARE(*service, QStringList { QStringLiteral("Service_Trim") });
    }

    void propertyFiltersWithoutAccessColumn()
    {
        open({ QStringLiteral("ALTER TABLE DevicePropertyFilter DROP COLUMN Access"),
               QStringLiteral("DELETE FROM DevicePropertyFilter WHERE FilterName NOT IN "
                              "('Broken', 'Service')") });
        QCOMPARE(m_driver->enumDevicePropertyFilter(), QStringList({ "Broken", "Service" }));
    }

    void filtersReadAgainWhileNoneIsVisible()
    {
        open({ QStringLiteral("DELETE FROM DevicePropertyFilter WHERE Access = 0") });
        const int before = m_cache->queryCount();
        QCOMPARE(m_driver->enumDevicePropertyFilter(), QStringList());
        QVERIFY(!m_driver->devicePropertyFilter(QStringLiteral("Service")));
        QCOMPARE(m_cache->queryCount(), before + 2);
    }

    void valueTexts()
    {
        open();
        CDriverCacheTextItemList *texts = m_cache->textItems();
        QCOMPARE(texts->language(), QStringLiteral("TextShort_en_US"));
        const int before = m_cache->queryCount();
        TextPairs pairs { { 9, QStringLiteral("old") } };
        QCOMPARE(texts->textList(100, pairs), 2);
        QCOMPARE(pairs, TextPairs({ { 1, QStringLiteral("On") }, { 0, QStringLiteral("Off") } }));
        QCOMPARE(texts->text(100, 1), QStringLiteral("On"));
        QCOMPARE(texts->text(100, 5), QString());
        QCOMPARE(m_cache->queryCount(), before + 1);
        QCOMPARE(texts->text(200, 1), QStringLiteral("Network")); // the last row of the value

        // Offsets without texts are asked for again.
        QCOMPARE(texts->textList(999, pairs), -1);
        QCOMPARE(texts->textList(999, pairs), -1);
        QVERIFY(pairs.isEmpty());
        QCOMPARE(m_cache->queryCount(), before + 4);

        texts->setLanguage(QStringLiteral("TextShort_en_US"));
        QCOMPARE(texts->text(100, 0), QStringLiteral("Off"));
        QCOMPARE(m_cache->queryCount(), before + 4);
    }

    void valueTextLanguages_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("offText");
        QTest::newRow("another column") << "Text_de"
                                        << "Aus";
        QTest::newRow("column needing quotes") << "Text de\"x"
                                               << "Aus!";
        QTest::newRow("no such column") << "Text_fr"
                                        << "";
        QTest::newRow("statement text") << "x; DROP TABLE TextsObjectValues"
                                        << "";
        QTest::newRow("expression") << "TextShort_en_US || 'x'"
                                    << "";
    }

    void valueTextLanguages()
    {
        open({ QStringLiteral("ALTER TABLE TextsObjectValues ADD COLUMN Text_de TEXT"),
               QStringLiteral("ALTER TABLE TextsObjectValues ADD COLUMN \"Text de\"\"x\" TEXT"),
               QStringLiteral("UPDATE TextsObjectValues SET Text_de = 'Aus', "
                              "\"Text de\"\"x\" = 'Aus!' WHERE Value = 0") });
        QFETCH(QString, language);
        QFETCH(QString, offText);
        CDriverCacheTextItemList *texts = m_cache->textItems();
        QCOMPARE(texts->text(100, 0), QStringLiteral("Off"));
        texts->setLanguage(language);
        QCOMPARE(texts->text(100, 0), offText);
        TextPairs pairs;
        QCOMPARE(texts->textList(100, pairs), offText.isEmpty() ? -1 : 2);
        texts->setLanguage(QStringLiteral("TextShort_en_US"));
        QCOMPARE(texts->text(100, 1), QStringLiteral("On"));
        QCOMPARE(rowCount(QStringLiteral("TextsObjectValues")), 5);
    }

private:
    void open(const QStringList &statements = QStringList())
    {
        QVERIFY(DriverFixture::install(statements));
        m_driver = std::make_unique<CRemoteDriver>();
        m_cache = m_driver->driverCache();
    }

    std::unique_ptr<CRemoteDriver> m_driver;
    CDriverCache *m_cache = nullptr;
};

QTEST_GUILESS_MAIN(TestFiltersAndTexts)
#include "tst_filtersandtexts.moc"
