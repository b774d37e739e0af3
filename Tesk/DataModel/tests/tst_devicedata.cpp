// Device entries: the model classes, firmware and output-mode rules, record exchange and
// the "Devices" rows.
#include "DataModel/device.h"
#include "DataModel/entryQueryCache.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"
#include "StatementTrace.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;
using Rec = CDeviceRecord;
using RemId = CDeviceRecord::RemId;
using DeviceKey = ADeviceData::DeviceKey;

namespace {
const char kUnit[] = "DataModel/device";

std::unique_ptr<ADeviceData> create(quint32 code)
{
    return std::unique_ptr<ADeviceData>(ADeviceData::createDevice(DeviceType(code)));
}

// A record of every member an entry takes.
Rec fullRecord(const QString &name)
{
    Rec record;
    record.setRemId(RemId(3, 12));
    record.setName(name);
    record.setFirmwareString(QStringLiteral("3.1.4"));
    record.setInterfaceId(QStringLiteral("IFC_Virtual"));
    record.setFlags(DF_InProject | DF_Editable);
    record.setStatus(DS_Found | DS_Connected | DS_Initialized);
    record.setOutputMode(OutputMode(5));
    record.setInputMode2(2);
    return record;
}
} // namespace

class TestDeviceData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void createDevice_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("inputMode");
        QTest::addColumn<QString>("modelString");
        auto row = [](quint32 code, const char *cls, int channels, int input, const char *model) {
            QTest::newRow(cls) << code << QString::fromLatin1(cls) << channels << input << QString::fromLatin1(model);
        };
        row(0xA7000004, "CDeviceDataHolma", 1, 0, "Holma");
        row(0xA7000005, "CDeviceDataMirra", 2, 1, "Mirra");
        row(0xA7000006, "CDeviceDataKelo", 2, 1, "Kelo");
        row(0xA7000007, "CDeviceDataTovan", 4, 1, "Tovan");
        row(0xA7000008, "CDeviceDataLx", 0, 0, "Lx");
        row(0xA7000009, "CDeviceDataPessa", 4, 1, "Pessa");
        row(0xA700000A, "CDeviceDataUlvo", 4, 0, "Ulvo");
        row(0xA700000B, "CDeviceDataWendo", 4, 0, "Wendo");
        row(0xA70000A1, "CDeviceDataVantor", 1, 0, "Vantor");
        row(0xA7000000, "CDeviceDataUnknown", 0, 0, "Unknown");
    }
    void createDevice()
    {
        QFETCH(quint32, code);
        QFETCH(QString, className);
        QFETCH(int, channels);
        QFETCH(int, inputMode);
        QFETCH(QString, modelString);
        QObject parent;
        ADeviceData *device = ADeviceData::createDevice(DeviceType(code), &parent);
        QVERIFY(device);
        QCOMPARE(device->parent(), &parent);
        QCOMPARE(QString::fromLatin1(device->metaObject()->className()), QStringLiteral("P7742::DataModel::") + className);
        QCOMPARE(quint32(device->model()), code);
        QCOMPARE(device->channelCount(), channels);
        QCOMPARE(device->inputMode2(), inputMode);
        QCOMPARE(device->modelString(), modelString);
        QCOMPARE(int(device->status()), 0x20);
        QCOMPARE(int(device->flags()), 0);
        QCOMPARE(int(device->outputMode()), 0);
        QVERIFY(!device->isFound());
        QVERIFY(!device->isTimeout());
        QVERIFY(device->isFirmwareSupported());
        QVERIFY(device->speakersSupported());
        QCOMPARE(device->tableName(), QStringLiteral("Devices"));
        QCOMPARE(device->tableVersion(), VersionPair(1, 1));
        if (QByteArray(device->metaObject()->className()).endsWith("Pessa"))
            QVERIFY(qobject_cast<CDeviceDataTovan *>(device));
    }

    void createUnsupported()
    {
        MessageCapture capture;
        QVERIFY(!create(0xA7000003));
        QCOMPARE(capture.messages().size(), 1);
        QCOMPARE(capture.count(QtCriticalMsg, "ADevice::createDevice: Unsupported devicetype"), 1);
    }

    void firmwareSupport_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<bool>("supported");
        QTest::newRow("Holma version 3") << quint32(0xA7000004) << quint32(0xA7000304) << false;
        QTest::newRow("Holma version 4") << quint32(0xA7000004) << quint32(0xA7000404) << true;
        QTest::newRow("Mirra version 11") << quint32(0xA7000005) << quint32(0xA7000B05) << false;
        QTest::newRow("Mirra version 12") << quint32(0xA7000005) << quint32(0xA7010C05) << true;
        QTest::newRow("Kelo version 6") << quint32(0xA7000006) << quint32(0xA7000606) << false;
        QTest::newRow("Kelo version 7") << quint32(0xA7000006) << quint32(0xA7000706) << true;
        QTest::newRow("Tovan version 0") << quint32(0xA7000007) << quint32(0xA7000007) << true;
        QTest::newRow("Tovan version 255") << quint32(0xA7000007) << quint32(0xA700FF07) << true;
        QTest::newRow("Tovan with model byte 9") << quint32(0xA7000007) << quint32(0xA7000109) << false;
        QTest::newRow("Pessa") << quint32(0xA7000009) << quint32(0xA7000109) << true;
        QTest::newRow("Vantor") << quint32(0xA70000A1) << quint32(0xA70001A1) << true;
        QTest::newRow("foreign maker") << quint32(0xA7000007) << quint32(0xA6000107) << false;
        QTest::newRow("unknown never") << quint32(0xA7000000) << quint32(0xA7000000) << false;
    }
    void firmwareSupport()
    {
        QFETCH(quint32, model);
        QFETCH(quint32, guid);
        QFETCH(bool, supported);
        auto device = create(model);
        device->setStatus(DS_Connected);
        device->setGuid(guid);
        QCOMPARE(device->isFirmwareSupported(), supported);
        // No other status bit changes.
        QCOMPARE(int(device->status() & ~DeviceStatusFlags(DS_FirmwareNotSupported)), int(DS_Connected));
    }

    void outputModes_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<QList<int>>("classes");
        const QList<int> tovanChannels{1, 2, 3, 4, 5, -1, 0};
        QTest::newRow("Tovan 6") << quint32(0xA7000007) << 6 << tovanChannels << QList<int>{2, 2, 1, 1, -1, -1, 2}
                                 << QList<int>{4, 4, 1, 2, 0, 0, 4};
        QTest::newRow("Tovan 9") << quint32(0xA7000007) << 9 << tovanChannels
                                 << QList<int>{-1, -1, -1, -1, -1, -1, -1} << QList<int>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("Wendo 7") << quint32(0xA700000B) << 7 << QList<int>{1, 2, 3, 4} << QList<int>{1, 1, 2, 2}
                                 << QList<int>{1, 2, 4, 4};
        QTest::newRow("Ulvo 0") << quint32(0xA700000A) << 0 << QList<int>{1, 4} << QList<int>{0, 0} << QList<int>{3, 3};
        QTest::newRow("Mirra 1") << quint32(0xA7000005) << 1 << QList<int>{1, 2, 7} << QList<int>{1, 1, 1}
                                 << QList<int>{1, 2, 1};
        QTest::newRow("Holma 2") << quint32(0xA7000004) << 2 << QList<int>{1, 9} << QList<int>{2, 2} << QList<int>{4, 4};
        QTest::newRow("unknown") << quint32(0xA7000000) << 0 << QList<int>{1} << QList<int>{-1} << QList<int>{0};
    }
    void outputModes()
    {
        QFETCH(quint32, model);
        QFETCH(int, mode);
        QFETCH(QList<int>, channels);
        QFETCH(QList<int>, modes);
        QFETCH(QList<int>, classes);
        auto device = create(model);
        device->setOutputMode(OutputMode(mode));
        for (int i = 0; i < channels.size(); ++i) {
            QCOMPARE(int(device->outputModeOnChannel(channels.at(i))), modes.at(i));
            QCOMPARE(device->speakerClassOnChannel(channels.at(i)), classes.at(i));
        }
    }

    void fillEntryStatus_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<quint64>("changed");
        QTest::newRow("two bits") << 0x20 << 0x26 << (0x20000ull | (0x6ull << 48));
        QTest::newRow("equal") << 0x26 << 0x26 << 0ull;
        QTest::newRow("high bits") << 0x0 << 0xC0 << (0x20000ull | (0xC0ull << 48));
    }
    void fillEntryStatus()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(quint64, changed);
        auto device = create(0xA7000005);
        device->setStatus(DeviceStatusFlags(QFlag(before)));
        Rec record(0);
        record.setStatus(DeviceStatusFlags(QFlag(after)));
        QCOMPARE(device->fillEntry(&record), changed);
        QCOMPARE(int(device->status()), after);
    }

    void fillEntryGuid()
    {
        auto device = create(0xA7000005);
        device->setGuid(0xA7010C05);
        QVERIFY(device->isFirmwareSupported());
        Rec record(0);
        record.setGuid(0xA7010B05);
        QCOMPARE(device->fillEntry(&record), 0x2020000ull);
        QVERIFY(!device->isFirmwareSupported());
        // Still unsupported: only the GUID changed.
        record.setGuid(0xA7010A05);
        QCOMPARE(device->fillEntry(&record), 0x2000000ull);
        QCOMPARE(device->fillEntry(nullptr), 0ull);
    }

    void fillEntryAndRecord()
    {
        auto device = create(0xA7000007);
        Rec record = fullRecord(QStringLiteral("Delay 1"));
        record.setModel(DeviceType::Mirra); // never taken
        record.setChannelCount(9);
        record.setInterfaceName(QStringLiteral("Net"));
        record.setDriverGuid(0xA7000107);
        const quint64 changed = device->fillEntry(&record);
        QCOMPARE(changed, 0x5C421040ull | (0x3ull << 48));
        QCOMPARE(device->fillEntry(&record), 0ull);
        QCOMPARE(device->model(), DeviceType::Tovan);
        QCOMPARE(device->channelCount(), 4);

        Rec back(Rec::M_RemId | Rec::M_Name | Rec::M_FirmwareString | Rec::M_InterfaceId | Rec::M_Flags | Rec::M_Status
             | Rec::M_OutputMode | Rec::M_InputMode | Rec::M_Guid | Rec::M_Model | Rec::M_ChannelCount);
        QVERIFY(device->fillRecord(&back));
        QCOMPARE(back.remId(), record.remId());
        QCOMPARE(back.name(), record.name());
        QCOMPARE(back.firmwareString(), record.firmwareString());
        QCOMPARE(back.interfaceId(), record.interfaceId());
        QCOMPARE(back.flags(), record.flags());
        QCOMPARE(back.status(), record.status());
        QCOMPARE(back.outputMode(), record.outputMode());
        QCOMPARE(back.inputMode2(), record.inputMode2());
        QCOMPARE(back.model(), DeviceType::Tovan);
        QCOMPARE(back.channelCount(), 4);
        QVERIFY(back.interfaceName().isEmpty());
        QVERIFY(!device->fillRecord(nullptr));
    }

    void flagOperations()
    {
        auto device = create(0xA7000004);
        device->setFlags(DF_Editable | DF_Disabled);
        device->modifyFlags(DF_InProject, DF_Disabled);
        QCOMPARE(int(device->flags()), 0x11);
        device->modifyStatus(DS_Found, DS_Initialized);
        QCOMPARE(int(device->status()), 0x1);
    }

    void timeoutClock()
    {
        auto device = create(0xA7000005);
        QCOMPARE(device->timeoutElapsed(), 0);
        QVERIFY(!device->timeoutTime().isValid());
        device->setTimeout(true);
        QVERIFY(device->isTimeout());
        QThread::msleep(20);
        QVERIFY(device->timeoutElapsed() >= 20);
        device->setTimeout(false);
        QCOMPARE(device->timeoutElapsed(), 0);
        QVERIFY(device->timeoutTime().isValid()); // left as it was
        QVERIFY(device->timeoutTime().isMonotonic());
    }

    void fileDeviceTouchesNoDatabase()
    {
        auto device = create(0xA7000005);
        device->setFileDevice(true);
        MessageCapture capture;
        quint64 done = 77;
        QVERIFY(device->serialize(true, 0x4c081001, QString(), &done));
        QVERIFY(device->serialize(false, 0x4c081001, QString(), &done));
        QCOMPARE(done, 77ull);
        QCOMPARE(capture.messages().size(), 0);
    }

    void insertAndUpdate()
    {
        ProjectDbFixture db;
        QVERIFY(db.isValid());
        QVERIFY(db.exec(QStringLiteral("DELETE FROM TableVersions WHERE Name = 'Devices'")));
        auto device = create(0xA7000005);
        device->setDeviceId(DeviceKey(7));
        device->setName(QStringLiteral("Front"));
        device->setRemId(RemId(1, 9));
        device->setOutputMode(OutputMode(2));
        device->setInputMode2(1);
        StatementTrace trace(db.connection());
        QVERIFY(trace.isValid());

        quint64 done = 0;
        QVERIFY(device->serialize(true, VM_Name, db.connection(), &done));
        QCOMPARE(done, 0x4c081001ull);
        QCOMPARE(trace.startingWith(QStringLiteral("INSERT into 'Devices'")),
                 QStringList{QStringLiteral("INSERT into 'Devices' (Id,Name,Model,SubnetId,DeviceId,Inputmode,Outputmode) "
                                            "VALUES(:id,:Name,:Model,:SubnetId,:DeviceId,:Inputmode,:Outputmode)")});
        QCOMPARE(db.value(QStringLiteral("SELECT Id || '|' || Name || '|' || Model || '|' || SubnetId || '|' || DeviceId "
                                         "|| '|' || InputMode || '|' || OutputMode FROM Devices"))
                     .toString(),
                 QStringLiteral("7|Front|Mirra|1|9|1|2"));
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions WHERE Name = 'Devices'"))
                     .toString(),
                 QStringLiteral("1.1"));

        trace.clear();
        device->setName(QStringLiteral("Front 'L'"));
        done = 0;
        QVERIFY(device->serialize(true, VM_Name | 0x8000000, db.connection(), &done));
        QCOMPARE(done, 0x8001000ull);
        QCOMPARE(trace.startingWith(QStringLiteral("UPDATE")),
                 QStringList{QStringLiteral("UPDATE 'Devices' SET 'Name' = :devname,'OutputMode' = :c4_1 WHERE Id = :k1")});
        QCOMPARE(db.value(QStringLiteral("SELECT Name FROM Devices WHERE Id = 7")).toString(), QStringLiteral("Front 'L'"));

        trace.clear();
        device->setRemId(RemId(4, 2));
        QVERIFY(device->serialize(true, 0x40080000, db.connection(), &done));
        QCOMPARE(trace.startingWith(QStringLiteral("UPDATE")),
                 QStringList{QStringLiteral("UPDATE 'Devices' SET 'SubnetId' = :c1_1, 'DeviceId' = :c1_2,'Model' = :model WHERE Id = :k1")});
        QCOMPARE(db.value(QStringLiteral("SELECT SubnetId || '|' || DeviceId || '|' || typeof(SubnetId) || '|' || OutputMode "
                                         "FROM Devices WHERE Id = 7"))
                     .toString(),
                 QStringLiteral("4|2|integer|2"));

        // Members without a column write nothing and leave done alone.
        trace.clear();
        done = 5;
        QVERIFY(device->serialize(true, VM_Flags | VM_Status, db.connection(), &done));
        QCOMPARE(done, 5ull);
        QVERIFY(trace.startingWith(QStringLiteral("UPDATE")).isEmpty());
    }

    void readVersions_data()
    {
        QTest::addColumn<QString>("dbVersion");
        QTest::addColumn<int>("tableMajor");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("warning");
        QTest::newRow("0.2") << "0.2" << 7 << true << QString();
        QTest::newRow("0.3") << "0.3" << 1 << false << "Intermediate versions not supported in %s line %d";
        QTest::newRow("1.26") << "1.26" << 1 << true << QString();
        QTest::newRow("1.26 table 2.0") << "1.26" << 2 << false
                                        << "No forward compatibility for higher major tableVersions. In %s line %d: table %s, %d rows not read";
    }
    void readVersions()
    {
        QFETCH(QString, dbVersion);
        QFETCH(int, tableMajor);
        QFETCH(bool, reads);
        QFETCH(QString, warning);
        ProjectDbFixture db;
        QVERIFY(db.setDbVersion(dbVersion));
        QVERIFY(db.setTableVersion(QStringLiteral("Devices"), tableMajor, 1));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) "
                                       "VALUES (3, 'Stored', 'Kelo', 2, 4, 1, 2)")));
        auto device = create(0xA7000006);
        device->setDeviceId(DeviceKey(3));
        MessageCapture capture;
        quint64 done = 0;
        QCOMPARE(device->serialize(false, 0x4c081001, db.connection(), &done), reads);
        QCOMPARE(device->name(), reads ? QStringLiteral("Stored") : QString());
        if (reads) {
            QCOMPARE(done, 0x4c081000ull);
            QCOMPARE(device->remId(), RemId(2, 4));
            QCOMPARE(device->inputMode2(), 1);
            QCOMPARE(int(device->outputMode()), 2);
            QCOMPARE(capture.messages().size(), 0);
        } else {
            QCOMPARE(capture.count(QtWarningMsg, qPrintable(warning), {kUnit, "*"}), 1);
        }
    }

    // The rows read in one pass leave the devices, answers and warnings of reading each row's
    // device by its id in id order (inside a file read), for ids out of order, an unknown model,
    // a 0.x database and a refused table version.
    void rowsInOnePassAsByTheirIds_data()
    {
        QTest::addColumn<QString>("dbVersion");
        QTest::addColumn<int>("tableMajor");
        QTest::addColumn<QString>("extra");
        QTest::newRow("ids out of order") << "1.26" << 1 << QString();
        QTest::newRow("an unknown model") << "1.26" << 1 << ", (4, 'Odd', 'Nonesuch', 1, 9, 0, 0)";
        QTest::newRow("a 0.2 database") << "0.2" << 1 << QString();
        QTest::newRow("a newer table") << "1.26" << 2 << QString();
    }
    void rowsInOnePassAsByTheirIds()
    {
        QFETCH(QString, dbVersion);
        QFETCH(int, tableMajor);
        QFETCH(QString, extra);
        // Two files of the same rows, one for each way (a newer table is reported once a file).
        ProjectDbFixture db;
        ProjectDbFixture twin;
        for (const ProjectDbFixture *file : { &db, &twin }) {
            QVERIFY(file->setDbVersion(dbVersion));
            QVERIFY(file->setTableVersion(QStringLiteral("Devices"), tableMajor, 1));
            QVERIFY(file->exec(QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) "
                                              "VALUES (9, 'Nine', 'Kelo', 2, 4, 1, 2), (3, 'Three', 'Tovan', 1, 7, 6, 0), "
                                              "(5, NULL, 'Kelo', 1, 8, NULL, 1)")
                               + extra));
        }
        const unsigned long long members = 0x4c081001;
        const auto make = [](const QVariant &id, const QVariant &model) {
            std::unique_ptr<ADeviceData> device(
                ADeviceData::createDevice(quorvel::CoreLib::deviceStringToEnum(model.toString())));
            if (device)
                device->setDeviceId(DeviceKey(quint16(id.toUInt())));
            return device;
        };
        const auto line = [](const ADeviceData &device) {
            return QStringLiteral("%1 %2 '%3' %4 %5 %6")
                .arg(device.deviceId().deviceId())
                .arg(int(device.model()), 0, 16)
                .arg(device.name(), device.remId().toString())
                .arg(device.inputMode2())
                .arg(int(device.outputMode()));
        };
        const auto messages = [](const MessageCapture &capture) {
            QStringList lines;
            for (const MessageCapture::Message &message : capture.messages())
                lines << QStringLiteral("%1: %2").arg(int(message.type)).arg(message.text);
            return lines;
        };
        QStringList byIds;
        {
            MessageCapture capture;
            const CEntryQueryScope scope(db.connection());
            QSqlQuery ids(QSqlDatabase::database(db.connection()));
            QVERIFY(ids.exec(QStringLiteral("SELECT Id, Model FROM 'Devices' ORDER BY Id ASC")));
            bool answer = true;
            while (answer && ids.next()) {
                const auto device = make(ids.value(0), ids.value(1));
                answer = device && device->serialize(false, members, db.connection());
                if (answer)
                    byIds << line(*device);
            }
            byIds << QStringLiteral("answer %1").arg(answer) << messages(capture);
        }
        QStringList inOnePass;
        {
            MessageCapture capture;
            const CEntryQueryScope scope(twin.connection());
            std::unique_ptr<ADeviceData> device;
            const bool answer = create(0xA7000000)->readRowsInIdOrder(
                members, twin.connection(),
                [&](const QVariant &id, const QVariant &model) {
                    device = make(id, model);
                    return device.get();
                },
                [&](ADeviceData &read) {
                    inOnePass << line(read);
                    return true;
                });
            inOnePass << QStringLiteral("answer %1").arg(answer) << messages(capture);
        }
        QCOMPARE(inOnePass, byIds);
        QVERIFY(byIds.size() > 3 || tableMajor > 1);
    }

    // Reading every row of a table from a newer version: one warning per database with the
    // table's row count, not one per row.
    void newerTableWarnsOncePerTable()
    {
        const char *const format =
            "No forward compatibility for higher major tableVersions. In %s line %d: table %s, %d rows not read";
        MessageCapture capture;
        for (int database = 0; database < 2; ++database) {
            ProjectDbFixture db;
            QVERIFY(db.setDbVersion(QStringLiteral("1.26")));
            QVERIFY(db.setTableVersion(QStringLiteral("Devices"), 2, 0));
            const int rows = 40;
            for (int id = 1; id <= rows; ++id)
                QVERIFY(db.exec(QStringLiteral("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, "
                                               "OutputMode) VALUES (%1, 'Newer', 'Kelo', 2, %1, 1, 2)")
                                    .arg(id)));
            for (int id = 1; id <= rows; ++id) {
                auto device = create(0xA7000006);
                device->setDeviceId(DeviceKey(id));
                QVERIFY(!device->serialize(false, 0x4c081001, db.connection()));
            }
            QCOMPARE(capture.count(QtWarningMsg, format, {kUnit, "Devices"}), database + 1);
            QVERIFY2(capture.texts().last().endsWith(QStringLiteral("table Devices, 40 rows not read")),
                     qPrintable(capture.allText()));
        }
        QCOMPARE(capture.texts().size(), 2);
    }

    void connectionsAndRemoval()
    {
        ProjectDbFixture db;
        auto device = create(0xA7000005);
        device->setDeviceId(DeviceKey(4));
        device->setRemId(RemId(1, 2));
        {
            MessageCapture capture;
            QVERIFY(!device->serialize(true, VM_Name, QString()));
            QCOMPARE(capture.count(QtWarningMsg, "Trying to serialze in unknown database connection in %s %d", {kUnit}), 1);
            device->removeFromDatabase(QString());
            QCOMPARE(capture.count(QtWarningMsg, "Trying to remove a device from unknown database connection in %s %d",
                                   {kUnit}),
                     1);
        }
        QVERIFY(!device->serialize(false, VM_Name, db.connection())); // no row
        QVERIFY(device->serialize(true, VM_Name, db.connection()));
        device->removeFromDatabase(db.connection());
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Devices")).toInt(), 0);

        QVERIFY(db.exec(QStringLiteral("DROP TABLE Devices")));
        {
            MessageCapture capture;
            device->removeFromDatabase(db.connection());
            QCOMPARE(capture.count(QtWarningMsg, "Failed to remove device with remId %s from database", {"1.02"}), 1);
        }
        db.closeConnection();
        MessageCapture capture;
        QVERIFY(!device->serialize(true, VM_Name, db.connection()));
        device->removeFromDatabase(db.connection());
        QCOMPARE(capture.messages().size(), 0);
    }

    // Every model through a real file: write, then a fresh entry of the same class reads.
    void roundTripEveryModel_data() { createDevice_data(); }
    void roundTripEveryModel()
    {
        QFETCH(quint32, code);
        ProjectDbFixture db;
        auto device = create(code);
        device->setDeviceId(DeviceKey(quint16(code & 0xFF) + 1));
        const Rec record = fullRecord(QStringLiteral("Model %1").arg(code, 0, 16));
        device->fillEntry(&record);
        QVERIFY(device->serialize(true, 0x4c081001, db.connection()));

        auto fresh = create(code);
        fresh->setDeviceId(device->deviceId());
        quint64 done = 0;
        QVERIFY(fresh->serialize(false, 0x4c081001, db.connection(), &done));
        const quint64 stored = Rec::M_RemId | Rec::M_Name | Rec::M_InputMode | Rec::M_OutputMode | Rec::M_Model;
        Rec expected(stored);
        QVERIFY(device->fillRecord(&expected));
        Rec back(stored);
        QVERIFY(fresh->fillRecord(&back));
        QVERIFY(back.sameMembers(expected));
    }
};

QTEST_GUILESS_MAIN(TestDeviceData)
#include "tst_devicedata.moc"
