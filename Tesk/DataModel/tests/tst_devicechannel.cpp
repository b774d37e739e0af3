// Device-channel record and entries: key and unique id, columns, the XML element, the
// multi-way flags and letters, record exchange and the "DeviceChannels" rows. Setups come
// from the driver database fixture where it has them.
#include "DataModel/deviceChannel.h"
#include "DataModel/entryQueryCache.h"
#include "DataModelTestEnvironment.h"
#include "DriverFixture.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"
#include "StatementTrace.h"

#include "CRemoteDriver.h"

#include <QDomDocument>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;
using Rec = CDeviceChannelRecord;
using Key = CDeviceChannelRecord::DeviceChannelKey;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {
const char kUnit[] = "DataModel/deviceChannel";
constexpr quint64 kXmlBits = 0x1ull | 0x40 | 0x1000 | 0x20000 | 0x80000 | 0x1000000 | 0x2000000 | 0x4000000 | 0x8000000
    | 0x20000000 | 0x40000000 | 0x100000000ull;

// A setup of ways ways with names "w0", "w1", ...
SpeakerSetupInfo setupOfWays(quint16 speakerId, int ways)
{
    SpeakerSetupInfo setup;
    setup.setSpeakerId(speakerId);
    setup.setWayCount(ways);
    for (int way = 0; way < ways; ++way)
        setup.setSetupName(QStringLiteral("w%1").arg(way), way);
    return setup;
}
} // namespace

class TestDeviceChannel : public QObject
{
    Q_OBJECT

    std::unique_ptr<CRemoteDriver> m_driver;

    // A setup as the driver database gives it.
    SpeakerSetupInfo driverSetup(quint16 speakerId)
    {
        SpeakerSetupInfo setup;
        m_driver->SpeakerSetupInfo(speakerId, setup);
        return setup;
    }

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        QVERIFY(DriverFixture::install());
        m_driver = std::make_unique<CRemoteDriver>();
        QCOMPARE(driverSetup(20).wayCount(), 3);
        QCOMPARE(driverSetup(10).wayCount(), 1);
    }
    void cleanupTestCase()
    {
        m_driver.reset();
        DriverFixture::uninstall();
    }

    void keyAndUniqueId()
    {
        Rec record(0);
        QVERIFY(!record.uniqueId().isValid());
        record.setDeviceId(5);
        record.setChannelNumber(2);
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("5/2"));
        QCOMPARE(record.validMembers(), 0x1ull);
        record.setUniqueId(QStringLiteral("7/3"));
        QCOMPARE(record.deviceChannelId(), Key(7, 3));
        record.setDeviceChannelId(Key(9, 1));
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("9/1"));
        // Text of another shape leaves the key at its initial values.
        record.setUniqueId(QStringLiteral("9"));
        QCOMPARE(record.deviceChannelId(), Key());
        // A given text stays as it is; a key's text is the key's, also in a copy made before
        // the id was first read, and it follows the key until then.
        record.setUniqueId(QStringLiteral("07/3"));
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("07/3"));
        QCOMPARE(record.deviceChannelId(), Key(7, 3));
        record.setDeviceChannelId(Key(8, 2));
        const Rec copy(record);
        Rec assigned;
        assigned = record;
        record.setChannelNumber(4);
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("8/4"));
        QCOMPARE(copy.uniqueId().toString(), QStringLiteral("8/2"));
        QCOMPARE(assigned.uniqueId().toString(), QStringLiteral("8/2"));
        QVERIFY(copy == assigned && !(copy == record));

        Rec flags(0);
        flags.setInProject(true);
        QCOMPARE(int(flags.flags()), 0x1);
        QCOMPARE(flags.validMembers(), 0x40ull);
    }

    void xmlRoundTrip()
    {
        Rec record;
        record.setDeviceChannelId(Key(12, 3));
        record.setChannelName(QStringLiteral("Left <out>"));
        record.setChNumDisplay(QStringLiteral("A/B/C"));
        record.setDeviceModel(DeviceType::Ulvo);
        record.setDeviceName(QStringLiteral("Amp 1"));
        record.setOutputMode(OutputMode(5));
        record.setOutputModeOnChannel(OutputMode(1));
        record.setDeviceStatus(DeviceStatusFlags(QFlag(0x23)));
        record.setFlags(DeviceChannelFlags(QFlag(0xD)));
        record.setRemId(Rec::RemId(2, 9));
        record.setSpeakerClassOnChannel(4);
        const SpeakerSetupInfo setup = driverSetup(20);
        record.setSpeakerSetup(&setup);

        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        const QDomElement element = record.toXML(root);
        QCOMPARE(element.attribute(QStringLiteral("id")), QStringLiteral("12/3"));
        const QDomElement setupElement = element.lastChildElement();
        QCOMPARE(setupElement.tagName(), QStringLiteral("CSpeakerSetupInfo"));
        QCOMPARE(setupElement.attribute(QStringLiteral("id")), QStringLiteral("20"));
        QCOMPARE(setupElement.childNodes().count(), 2);

        QDomDocument reread;
        QVERIFY(reread.setContent(doc.toString()));
        Rec back(0);
        QVERIFY(back.fromXML(reread.documentElement().firstChild()));
        QCOMPARE(back.validMembers(), kXmlBits);
        SpeakerSetupInfo expectedSetup;
        expectedSetup.setSpeakerId(setup.speakerId());
        expectedSetup.setDisplayNameShort(setup.displayNameShort());
        expectedSetup.setSetupName(setup.setupName(0), 0);
        QVERIFY(!expectedSetup.displayNameShort().isEmpty());
        QCOMPARE(back.speakerSetup(), expectedSetup);
        QCOMPARE(back.speakerSetup().wayCount(), 1);
        Rec expected(record);
        expected.setSpeakerSetup(&expectedSetup);
        expected.setValidMembers(kXmlBits);
        QVERIFY(back == expected);
    }

    void xmlReading_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<bool>("result");
        QTest::addColumn<quint64>("mask");
        QTest::newRow("comment between children")
            << "<m_flags>3</m_flags><!-- x --><m_remId>1.02</m_remId>" << false << quint64(0x40);
        QTest::newRow("unknown element") << "<m_flags>3</m_flags><m_other/>" << false << quint64(0x40);
        QTest::newRow("not a number reads 0") << "<m_deviceStatus>abc</m_deviceStatus>" << true << quint64(0x20000);
        QTest::newRow("setup without id")
            << "<CSpeakerSetupInfo><setupName>S</setupName><skipped/></CSpeakerSetupInfo>" << true << quint64(0x2000000);
    }
    void xmlReading()
    {
        QFETCH(QString, children);
        QFETCH(bool, result);
        QFETCH(quint64, mask);
        QDomDocument doc;
        QVERIFY(doc.setContent(QStringLiteral("<CDeviceChannelRecord id='4/4'>%1</CDeviceChannelRecord>").arg(children)));
        Rec record(0);
        QCOMPARE(record.fromXML(doc.documentElement()), result);
        QCOMPARE(record.validMembers(), mask);
        QVERIFY(!record.uniqueId().isValid()); // the "id" attribute is not read
        QCOMPARE(int(record.deviceStatus()), 0);
    }

    void columns()
    {
        Rec record;
        record.setDeviceModel(DeviceType::Tovan);
        record.setDeviceName(QStringLiteral("Amp"));
        record.setDeviceStatus(DeviceStatusFlags(QFlag(0x3)));
        record.setChNumDisplay(QStringLiteral("C/D"));
        record.setChannelName(QStringLiteral("Sub"));
        record.setRemId(Rec::RemId(1, 4));
        const SpeakerSetupInfo setup = driverSetup(10);
        record.setSpeakerSetup(&setup);
        const QVariantList values{QStringLiteral("Tovan"), QStringLiteral("Amp"), 3, QStringLiteral("C/D"),
                                  QStringLiteral("Sub"), QStringLiteral("1.04"), setup.setupName(0)};
        const QList<quint64> bits{0x80000, 0x20000000, 0x20000, 0x100000000ull, 0x1000, 0x40000000, 0x2000000};
        for (int column = 1; column <= 7; ++column) {
            QCOMPARE(record.columnValue(column), values.at(column - 1));
            QCOMPARE(record.columnValidMember(column), bits.at(column - 1));
        }
        Rec target(0);
        QVERIFY(!target.setColumnValue(1, QStringLiteral("Tovan")));
        QCOMPARE(quint32(target.deviceModel()), 0u);
        QVERIFY(!target.setColumnValue(7, QStringLiteral("Setup X")));
        QCOMPARE(target.speakerSetup().setupName(0), QStringLiteral("Setup X"));
        QVERIFY(!target.setColumnValue(6, QStringLiteral("3.07")));
        QCOMPARE(target.remId(), Rec::RemId(3, 7));
        QCOMPARE(target.validMembers(), 0ull);

        MessageCapture capture;
        QCOMPARE(record.columnValidMember(8), 0ull);
        QVERIFY(!record.columnValue(0).isValid());
        QVERIFY(!record.setColumnValue(8, 1));
        QCOMPARE(capture.count(QtCriticalMsg, "Invalid param column (%d) in %s(%d)", {kUnit}), 3);
    }

    void comparison()
    {
        Rec a;
        a.setChannelName(QStringLiteral("x"));
        Rec b(a);
        QVERIFY(a == b);
        b.setColumnValue(5, QStringLiteral("y")); // no bit set, still compared
        QVERIFY(a != b);
    }

    void letters_data()
    {
        QTest::addColumn<int>("ways");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::newRow("one way, 2") << 1 << 2 << "B" << 0;
        QTest::newRow("one way, 0") << 1 << 0 << "@" << 0;
        QTest::newRow("two ways, 2") << 2 << 2 << "A/B" << 0x4;
        QTest::newRow("two ways, 3") << 2 << 3 << "C/D" << 0xC;
        QTest::newRow("two ways, 4") << 2 << 4 << "C/D" << 0x4;
        QTest::newRow("three ways, 5") << 3 << 5 << "D/E/F" << 0x4;
        QTest::newRow("three ways, 4") << 3 << 4 << "D/E/F" << 0xC;
        QTest::newRow("three ways, 0") << 3 << 0 << "A/B/C" << 0x4;
        QTest::newRow("four ways, 3") << 4 << 3 << "A/B/C/D" << 0x4;
    }
    void letters()
    {
        QFETCH(int, ways);
        QFETCH(int, channel);
        QFETCH(QString, text);
        QFETCH(int, flags);
        CDeviceChannel entry(Key(1, channel), QString(), 1, QString());
        const SpeakerSetupInfo setup = ways == 3 ? driverSetup(20) : setupOfWays(7, ways);
        entry.setSpeakerSetup(&setup);
        QCOMPARE(entry.chNumToDisplay(), text);
        QCOMPARE(int(entry.flags()), flags);
        QCOMPARE(entry.isMultiWay(), ways > 1);

        Rec record(Rec::M_ChNumDisplay);
        QVERIFY(entry.fillRecord(&record));
        QCOMPARE(record.chNumDisplay(), text);
    }

    // Lists name a channel by its own name, else by its amplifier's; never a lone leading space.
    void displayText_data()
    {
        QTest::addColumn<QString>("channelName");
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<QString>("text");
        QTest::newRow("own name") << "Left top" << "Amp 1" << "Left top (2.01/A)";
        QTest::newRow("amplifier's") << "" << "Amp 1" << "Amp 1 (2.01/A)";
        QTest::newRow("neither") << "" << "" << "(2.01/A)";
    }
    void displayText()
    {
        QFETCH(QString, channelName);
        QFETCH(QString, deviceName);
        QFETCH(QString, text);
        Rec record(Rec::M_ChannelName | Rec::M_DeviceName);
        record.setChannelName(channelName);
        record.setDeviceName(deviceName);
        QCOMPARE(record.displayText(QStringLiteral("2.01/A")), text);
    }

    void fillEntryRules()
    {
        CDeviceChannel entry(Key(2, 1), QStringLiteral("n"), 10, QStringLiteral("s"));
        entry.setFlags(DeviceChannelFlags(QFlag(0x4)));
        Rec record(0);
        record.setFlags(DeviceChannelFlags(QFlag(0xF)));
        QCOMPARE(entry.fillEntry(&record), 0x40ull);
        QCOMPARE(int(entry.flags()), 0x5);
        QCOMPARE(entry.fillEntry(&record), 0ull);

        // The same speaker id with other names is not taken.
        SpeakerSetupInfo renamed(10, QStringLiteral("other"), QStringLiteral("short"), {});
        Rec same(0);
        same.setSpeakerSetup(&renamed);
        QCOMPARE(entry.fillEntry(&same), 0ull);
        QCOMPARE(entry.speakerSetup().setupName(0), QStringLiteral("s"));

        // Another setup is taken whole, with the flags derived.
        const SpeakerSetupInfo three = driverSetup(20);
        Rec other(0);
        other.setSpeakerSetup(&three);
        other.setChannelName(QStringLiteral("m"));
        other.setSerializable(false);
        QCOMPARE(entry.fillEntry(&other), 0x2011040ull);
        QCOMPARE(entry.speakerSetup(), three);
        QCOMPARE(int(entry.flags()), 0x1 | 0x4 | 0x8);
        QVERIFY(!entry.IsSerializable());
        QCOMPARE(entry.fillEntry(nullptr), 0ull);

        Rec back(Rec::M_ChannelName | Rec::M_SpeakerSetup | Rec::M_Flags | VM_Serializable);
        QVERIFY(entry.fillRecord(&back));
        QCOMPARE(back.channelName(), QStringLiteral("m"));
        QCOMPARE(back.speakerSetup(), three);
        QCOMPARE(int(back.flags()), 0xD);
        QVERIFY(!back.isSerializable());
        QVERIFY(!back.uniqueId().isValid()); // the key is the caller's
        QVERIFY(!entry.fillRecord(nullptr));
    }

    void copyingAndClearing()
    {
        const SpeakerSetupInfo two = setupOfWays(5, 2);
        CDeviceChannel entry(Key(3, 1), QStringLiteral("name"), 5, QString());
        entry.setSpeakerSetup(&two);
        entry.setFlags(entry.flags() | DCF_InProject | DCF_CustomChannelNameSupported);
        QCOMPARE(int(entry.flags()), 0xF);

        const CDeviceChannel copy(entry);
        QCOMPARE(int(copy.flags()), 0xC);
        QVERIFY(!copy.parent());

        CDeviceChannel target;
        target.setFlags(DeviceChannelFlags(QFlag(0x2)));
        target = entry;
        QCOMPARE(int(target.flags()), 0x2);
        QCOMPARE(target.deviceChannelId(), Key(3, 1));
        QCOMPARE(target.speakerSetup(), two);

        target.clear();
        QCOMPARE(target.name(), QStringLiteral("name"));
        QCOMPARE(target.deviceChannelId(), Key(0, -1));
        QCOMPARE(target.speakerSetup().speakerId(), quint16(0));
        QCOMPARE(target.speakerSetup().wayCount(), 1);
        QCOMPARE(int(target.flags()), 0);
        QVERIFY(target.IsSerializable());
    }

    void writing()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("DELETE FROM TableVersions WHERE Name = 'DeviceChannels'")));
        CDeviceChannel entry(Key(3, 2), QStringLiteral("Main"), 12, QStringLiteral("s"));
        StatementTrace trace(db.connection());
        QVERIFY(trace.isValid());

        quint64 done = 0;
        QVERIFY(entry.serialize(true, VM_Flags, db.connection(), &done));
        QCOMPARE(done, 0x2001001ull);
        QCOMPARE(db.value(QStringLiteral("SELECT DeviceId || '|' || DeviceChannel || '|' || SpeakerSetup || '|' || Name "
                                         "FROM DeviceChannels"))
                     .toString(),
                 QStringLiteral("3|2|12|Main"));
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions "
                                         "WHERE Name = 'DeviceChannels'"))
                     .toString(),
                 QStringLiteral("1.0"));

        trace.clear();
        done = 9;
        QVERIFY(entry.serialize(true, VM_Flags | VM_UniqueId, db.connection(), &done));
        QCOMPARE(done, 9ull);
        QVERIFY(trace.startingWith(QStringLiteral("UPDATE")).isEmpty());
        QVERIFY(trace.startingWith(QStringLiteral("INSERT")).isEmpty());

        entry.setName(QStringLiteral("Main 'L'"));
        QVERIFY(entry.serialize(true, 0x2001000, db.connection(), &done));
        QCOMPARE(done, 0x2001000ull);
        QCOMPARE(trace.startingWith(QStringLiteral("UPDATE")),
                 QStringList{QStringLiteral(
                     "UPDATE 'DeviceChannels' SET 'Name' = :nme,'SpeakerSetup' = :c1_1 WHERE DeviceId = :k1 AND DeviceChannel = :k2")});
        QCOMPARE(db.value(QStringLiteral("SELECT Name FROM DeviceChannels")).toString(), QStringLiteral("Main 'L'"));
        QCOMPARE(db.value(QStringLiteral("SELECT SpeakerSetup || typeof(SpeakerSetup) FROM DeviceChannels")).toString(),
                 QStringLiteral("12integer"));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM DeviceChannels")).toInt(), 1);

        entry.removeFromDatabase(db.connection());
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM DeviceChannels")).toInt(), 0);
        MessageCapture capture;
        entry.removeFromDatabase(QString());
        QCOMPARE(capture.count(QtWarningMsg, "Trying to remove a device from unknown database connection in %s %d", {kUnit}),
                 1);
    }

    void notSerializable()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) "
                                       "VALUES (1, 4, 20, 'Stored')")));
        CDeviceChannel entry(Key(4, 1), QStringLiteral("Memory"), 10, QString());
        entry.SetSerializable(false);
        StatementTrace trace(db.connection());
        quint64 done = 7;
        QVERIFY(entry.serialize(true, 0x2001001, db.connection(), &done));
        QCOMPARE(done, 0ull);
        QVERIFY(trace.statements().isEmpty());
        {
            MessageCapture capture;
            QVERIFY(!entry.serialize(true, VM_Name, QString()));
            QCOMPARE(capture.count(QtWarningMsg, "Trying to serialze in unknown database connection in %s %d", {kUnit}),
                     1);
        }

        // Reading restores the speaker id alone.
        const SpeakerSetupInfo two = setupOfWays(10, 2);
        entry.setSpeakerSetup(&two);
        QVERIFY(entry.serialize(false, 0x2001001, db.connection(), &done));
        QCOMPARE(done, 0x2001000ull);
        QCOMPARE(entry.name(), QStringLiteral("Stored"));
        QCOMPARE(entry.speakerSetup().speakerId(), quint16(20));
        QCOMPARE(entry.speakerSetup().wayCount(), 2);
        QCOMPARE(entry.speakerSetup().setupName(1), QStringLiteral("w1"));

        CDeviceChannel missing(Key(4, 2), QString(), 0, QString());
        MessageCapture capture;
        QVERIFY(!missing.serialize(false, 0x2001001, db.connection()));
        QCOMPARE(capture.messages().size(), 0);
    }

    void readVersions_data()
    {
        QTest::addColumn<QString>("dbVersion");
        QTest::addColumn<int>("tableMajor");
        QTest::addColumn<bool>("reads");
        QTest::newRow("0.1 reads") << "0.1" << 5 << true;
        QTest::newRow("0.3 refused") << "0.3" << 1 << false;
        QTest::newRow("1.26 table 1.9") << "1.26" << 1 << true;
        QTest::newRow("1.26 table 2.0") << "1.26" << 2 << false;
    }
    void readVersions()
    {
        QFETCH(QString, dbVersion);
        QFETCH(int, tableMajor);
        QFETCH(bool, reads);
        ProjectDbFixture db;
        QVERIFY(db.setDbVersion(dbVersion));
        QVERIFY(db.setTableVersion(QStringLiteral("DeviceChannels"), tableMajor, 9));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) "
                                       "VALUES (2, 8, 11, 'S')")));
        CDeviceChannel entry(Key(8, 2), QString(), 0, QString());
        MessageCapture capture;
        QCOMPARE(entry.serialize(false, 0x2001001, db.connection()), reads);
        QCOMPARE(entry.name(), reads ? QStringLiteral("S") : QString());
        QCOMPARE(capture.count(QtWarningMsg, "%s", {"*"}), reads ? 0 : 1);
    }

    // The rows read in one pass leave the channels, answers and warnings of reading each row's
    // channel by its key in id order (inside a file read, keeping the first of a key), for rows
    // out of key order, a doubled key, keys that are no integers and refused table versions.
    void rowsInOnePassAsByTheirKeys_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("tableMajor");
        const QString plain = QStringLiteral("(10, 1, 5, 7, 'Five'), (3, 1, 4, 8, 'Four'), (4, 2, 4, NULL, NULL)");
        QTest::newRow("ids out of key order") << plain << 1;
        QTest::newRow("a doubled key keeps the first") << plain + QStringLiteral(", (2, 2, 4, 9, 'Doubled')") << 1;
        QTest::newRow("a channel number stored as text")
            << plain + QStringLiteral(", (11, 'three', 4, 5, 'Text')") << 1;
        QTest::newRow("a real channel number") << plain + QStringLiteral(", (12, 2.5, 5, 5, 'Real')") << 1;
        QTest::newRow("a newer table") << plain << 2;
    }
    void rowsInOnePassAsByTheirKeys()
    {
        QFETCH(QString, rows);
        QFETCH(int, tableMajor);
        // Two files of the same rows, one for each way (a newer table is reported once a file).
        ProjectDbFixture db;
        ProjectDbFixture twin;
        for (const ProjectDbFixture *file : { &db, &twin }) {
            QVERIFY(file->setDbVersion(QStringLiteral("1.26")));
            QVERIFY(file->setTableVersion(QStringLiteral("DeviceChannels"), tableMajor, 0));
            QVERIFY(file->exec(
                QStringLiteral("INSERT INTO DeviceChannels (Id, DeviceChannel, DeviceId, SpeakerSetup, Name) VALUES ") + rows));
        }
        const unsigned long long members = 0x2001001;
        // What each way read: the channels kept, in order, its answer and the warnings.
        std::vector<std::unique_ptr<CDeviceChannel>> kept;
        QSet<QPair<int, int>> keys;
        const auto keep = [&](std::unique_ptr<CDeviceChannel> channel) {
            const Key key = channel->deviceChannelId();
            if (!keys.contains(qMakePair(int(key.deviceId()), key.channelNumber()))) {
                keys.insert(qMakePair(int(key.deviceId()), key.channelNumber()));
                kept.push_back(std::move(channel));
            }
        };
        const auto result = [&](bool answer, const MessageCapture &capture) {
            QStringList lines { QStringLiteral("answer %1").arg(answer) };
            for (const auto &channel : kept)
                lines << QStringLiteral("%1 %2 '%3'")
                             .arg(channel->deviceChannelId().toString())
                             .arg(channel->speakerSetup().speakerId())
                             .arg(channel->name());
            for (const MessageCapture::Message &message : capture.messages())
                lines << QStringLiteral("%1: %2").arg(int(message.type)).arg(message.text);
            kept.clear();
            keys.clear();
            return lines;
        };
        QStringList byKeys;
        {
            MessageCapture capture;
            const CEntryQueryScope scope(db.connection());
            QSqlQuery ids(QSqlDatabase::database(db.connection()));
            QVERIFY(ids.exec(QStringLiteral("SELECT Id, DeviceId, DeviceChannel FROM 'DeviceChannels' ORDER BY Id ASC")));
            bool answer = true;
            while (answer && ids.next()) {
                auto channel = std::make_unique<CDeviceChannel>();
                channel->setDeviceChannelId(Key(quint16(ids.value(1).toUInt()), ids.value(2).toInt()));
                answer = channel->serialize(false, members, db.connection());
                if (answer)
                    keep(std::move(channel));
            }
            byKeys = result(answer, capture);
        }
        QStringList inOnePass;
        {
            MessageCapture capture;
            const CEntryQueryScope scope(twin.connection());
            std::unique_ptr<CDeviceChannel> channel;
            const bool answer = CDeviceChannel::readRowsInIdOrder(
                members, twin.connection(),
                [&](const QVariant &, const QVariant &device, const QVariant &number) {
                    channel = std::make_unique<CDeviceChannel>();
                    channel->setDeviceChannelId(Key(quint16(device.toUInt()), number.toInt()));
                    return channel.get();
                },
                [&](CDeviceChannel &) {
                    keep(std::move(channel));
                    return true;
                });
            inOnePass = result(answer, capture);
        }
        QCOMPARE(inOnePass, byKeys);
        QVERIFY(byKeys.size() > 1 || tableMajor > 1);
    }

    // One channel per way count through a real file and a fresh entry.
    void roundTripWayCounts_data()
    {
        QTest::addColumn<int>("speakerId");
        QTest::addColumn<int>("ways");
        QTest::newRow("one way") << 10 << 1;
        QTest::newRow("two ways") << 7 << 2;
        QTest::newRow("three ways") << 20 << 3;
    }
    void roundTripWayCounts()
    {
        QFETCH(int, speakerId);
        QFETCH(int, ways);
        ProjectDbFixture db;
        const SpeakerSetupInfo setup = ways == 2 ? setupOfWays(quint16(speakerId), 2) : driverSetup(quint16(speakerId));
        QCOMPARE(setup.wayCount(), ways);
        CDeviceChannel entry(Key(30, 4), QString(), 0, QString());
        Rec record(0);
        record.setChannelName(QStringLiteral("Way %1").arg(ways));
        record.setSpeakerSetup(&setup);
        record.setInProject(true);
        entry.fillEntry(&record);
        QVERIFY(entry.serialize(true, 0x2001001, db.connection()));

        CDeviceChannel fresh;
        fresh.setDeviceChannelId(Key(30, 4));
        QVERIFY(fresh.serialize(false, 0x2001001, db.connection()));
        // The loader restores the full setup by the speaker id, as here.
        QCOMPARE(fresh.speakerSetup().speakerId(), setup.speakerId());
        fresh.setSpeakerSetup(&setup);
        const quint64 stored = Rec::M_ChannelName | Rec::M_SpeakerSetup | Rec::M_ChNumDisplay;
        Rec expected(stored);
        QVERIFY(entry.fillRecord(&expected));
        Rec back(stored);
        QVERIFY(fresh.fillRecord(&back));
        QVERIFY(back.sameMembers(expected));
    }
};

QTEST_GUILESS_MAIN(TestDeviceChannel)
#include "tst_devicechannel.moc"
