// The shipping driver database, opened as the application opens it.
#include "CObjectDef.h"
#include "CRemoteDriver.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

namespace {

const char *const SqlConnection = "tst_shippingdb";

struct Model
{
    const char *name;
    int channels;
    quint16 speakerId; // the model's default speaker
    bool amplifier; // has level, mute, delay, filters, status and errors
    QVector<quint32> guids;
};

const QVector<Model> &models()
{
    static const QVector<Model> list = {
        {"Holma", 1, 8, true, {0xA7000004, 0xA7000104}},
        {"Mirra", 2, 7, true, {0xA7000005, 0xA7000105}},
        {"Kelo", 2, 7, true, {0xA7000006, 0xA7000106}},
        {"Tovan", 4, 71, true, {0xA7000007, 0xA7000307, 0xA7000607, 0xA7000707}},
        {"Lx", 4, 71, false, {0xA7000008, 0xA7000108}},
        {"Pessa", 4, 71, true, {0xA7000009, 0xA7000109, 0xA7000209}},
        {"Ulvo", 4, 71, true, {0xA700000A, 0xA700020A, 0xA700030A}},
        {"Wendo", 4, 71, true, {0xA700000B, 0xA700020B, 0xA700030B}},
        {"Vantor", 1, 6, false, {0xA70000A1, 0xA70001A1}},
    };
    return list;
}

QString guidText(quint32 guid)
{
    return QStringLiteral("%1").arg(guid, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

class TestShippingDb : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const QString path =
            QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
        QVERIFY2(QFile::exists(path), qPrintable(path));
        m_driver = std::make_unique<CRemoteDriver>();
        QCOMPARE(m_driver->openDatabase(), 0);
        m_driver->setDeviceAccessLevel(1);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QLatin1String(SqlConnection));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(db.open());
    }

    void cleanupTestCase()
    {
        m_driver.reset();
        QSqlDatabase::database(QLatin1String(SqlConnection)).close();
        QSqlDatabase::removeDatabase(QLatin1String(SqlConnection));
    }

    void catalogue()
    {
        for (const Model &model : models()) {
            for (quint32 guid : model.guids) {
                QCOMPARE(m_driver->deviceModelOnGuid(CDeviceGuid(guid)),
                         QString::fromLatin1(model.name));
                QCOMPARE(m_driver->deviceGuidAccessLevel(CDeviceGuid(guid)), quint8(0));
            }
        }
        const QVector<QPair<quint8, DeviceType>> can = {
            {2, DeviceType::Holma}, {3, DeviceType::Mirra}, {4, DeviceType::Kelo}};
        for (const auto &entry : can) {
            DeviceType type = DeviceType::Unknown;
            QCOMPARE(m_driver->deviceTypeOnHardwaretype(entry.first, type), 0);
            QCOMPARE(type, entry.second);
        }
    }

    void fixedNumbers_data()
    {
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<bool>("amplifier");
        for (const Model &model : models()) {
            for (quint32 guid : model.guids)
                QTest::newRow(qPrintable(guidText(guid)))
                    << guid << model.channels << int(model.speakerId) << model.amplifier;
        }
    }

    void fixedNumbers()
    {
        QFETCH(quint32, guid);
        QFETCH(int, channels);
        QFETCH(int, speakerId);
        QFETCH(bool, amplifier);
        struct Expected
        {
            const char *name;
            quint16 number;
            bool perChannel;
            bool onAll; // else amplifiers only / four channels only
        };
        QVector<Expected> expected = {
            {"Settings_DeviceName", 0x10D, false, true},
            {"Fixed_SerNr", 0x009, false, true},
            {"Config_SpeakerId", 0x214, true, true},
            {"Config_Filter1", 0x200, true, true},
            {"Config_Filter2", 0x201, true, true},
            {"Config_Filter3", 0x202, true, true},
        };
        if (channels == 4) {
            const char *eq[] = {"Eq_Fg", "Eq_Q", "Eq_Vdb", "Eq_Mode", "Eq_Enable",
                                "Eq_Order", "Eq_Fg2", "Eq_Q2", "Eq_Order2", "Eq_Vdb2"};
            for (int i = 0; i < 10; ++i)
                expected.append({eq[i], quint16(0x700 + i), true, true});
        }
        const CDeviceGuid device(guid);
        for (const Expected &e : expected) {
            const QString name = QString::fromLatin1(e.name);
            CObjectDef def;
            def.m_mask = ObjectDefMasks(ObjectDefAll);
            QVERIFY2(m_driver->object(device, quint16(speakerId), name, def) == 0, e.name);
            QCOMPARE(def.m_objectNumber, e.number);
            QCOMPARE(int(def.m_maxChannel), e.perChannel ? channels : 0);
            QCOMPARE(m_driver->objectNumber(device, name), e.number);
            QCOMPARE(m_driver->objectName(device, e.number), name);
        }
        if (channels == 4) {
            CObjectDef def;
            def.m_mask = ObjectDefMasks(ObjectDefAll);
            QCOMPARE(m_driver->object(device, quint16(speakerId), QStringLiteral("Eq_Fg"), def),
                     0);
            QCOMPARE(int(def.m_maxRecord), 64);
        }
        Q_UNUSED(amplifier);
    }

    // Per GUID: names and numbers once, box bits only in 8 to 12, 0x7FF free, flag 0x80.
    void numbersPerGuid()
    {
        QSqlQuery query(QSqlDatabase::database(QLatin1String(SqlConnection)));
        const QStringList checks = {
            QStringLiteral("SELECT g.guid, o.Name FROM guidsandobjects g JOIN objects o "
                           "ON o.id = g.objectid GROUP BY g.guid, o.Name HAVING COUNT(*) > 1"),
            QStringLiteral("SELECT g.guid, o.objectnumber FROM guidsandobjects g JOIN objects o "
                           "ON o.id = g.objectid GROUP BY g.guid, o.objectnumber "
                           "HAVING COUNT(*) > 1"),
            QStringLiteral("SELECT Name FROM objects WHERE (objectnumber & 0xE000) != 0 "
                           "OR objectnumber = 0x7FF OR (Flags & 0x80) = 0"),
            QStringLiteral("SELECT Name FROM objects WHERE Name LIKE 'X\\_%' ESCAPE '\\'"),
            QStringLiteral("SELECT id FROM objects WHERE id NOT IN "
                           "(SELECT objectid FROM guidsandobjects)"),
        };
        for (const QString &check : checks) {
            QVERIFY2(query.exec(check), qPrintable(check));
            QVERIFY2(!query.next(), qPrintable(check + QStringLiteral(": ") +
                                               query.value(0).toString() + QLatin1Char(' ') +
                                               query.value(1).toString()));
        }
        for (const Model &model : models()) {
            for (quint32 guid : model.guids) {
                QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM guidsandobjects "
                                                  "WHERE guid = '%1'")
                                       .arg(guidText(guid))));
                QVERIFY(query.next());
                QVERIFY2(query.value(0).toInt() > 0, qPrintable(guidText(guid)));
            }
        }
    }

private:
    std::unique_ptr<CRemoteDriver> m_driver;
};

QTEST_GUILESS_MAIN(TestShippingDb)
#include "tst_shippingdb.moc"
