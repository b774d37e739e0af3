// Device record: flag and status words, model tests, columns, the clipboard element and
// the "DEVICE" element of the older device-settings file.
#include "DataModel/device.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"

#include <QDomDocument>
#include <QtTest>

using namespace P7742::DataModel;
using RemId = CDeviceRecord::RemId;
using Rec = CDeviceRecord;

namespace {
QDomElement parseElement(QDomDocument &doc, const QString &xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}
} // namespace

class TestDeviceRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void initialValues()
    {
        const Rec record;
        QCOMPARE(int(record.type()), int(ARecord::RT_Device));
        QCOMPARE(record.remId().id(), quint16(0x3fff));
        QCOMPARE(record.model(), DeviceType::Unknown);
        QCOMPARE(record.channelCount(), 0);
        QCOMPARE(int(record.outputMode()), -1);
        QCOMPARE(record.inputMode2(), 0);
        QCOMPARE(record.validMembers(), 0ull);
    }

    void flagAndStatusSetters()
    {
        Rec record(0);
        record.setEnabled(false);
        QCOMPARE(int(record.flags()), 0x8);
        QCOMPARE(record.validMembers(), 0x40ull);
        QVERIFY(!record.isEnabled());
        record.setInProject(true);
        record.setEnabled(true);
        QCOMPARE(int(record.flags()), 0x10);

        Rec status(0);
        status.setTimeout(true);
        status.setConnected(true);
        QCOMPARE(int(status.status()), 0x6);
        QCOMPARE(status.validMembers(), 0x20000ull);
        QVERIFY(status.speakersSupported());
        status.setStatus(DeviceStatusFlags(QFlag(0x80)));
        QVERIFY(!status.speakersSupported());
        QVERIFY(!status.isTimeout());
        QVERIFY(status.isFirmwareSupported());
        status.setConnected(false);
        QCOMPARE(int(status.status()), 0x80);
    }

    void modelTests_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<bool>("amplifier");
        QTest::addColumn<bool>("lx");
        QTest::addColumn<bool>("generic");
        auto row = [](const char *name, quint32 code, bool amplifier, bool lx, bool generic) {
            QTest::newRow(name) << code << amplifier << lx << generic;
        };
        row("unknown", 0xA7000000, false, false, false);
        row("Holma", 0xA7000004, true, false, false);
        row("Mirra", 0xA7000005, true, false, false);
        row("Kelo", 0xA7000006, true, false, false);
        row("Tovan", 0xA7000007, true, true, false);
        row("Lx", 0xA7000008, false, true, false);
        row("Pessa", 0xA7000009, true, true, false);
        row("Ulvo", 0xA700000A, true, true, false);
        row("Wendo", 0xA700000B, true, true, false);
        row("Vantor", 0xA70000A1, false, false, true);
        row("other code", 0xA700000C, false, false, false);
    }
    void modelTests()
    {
        QFETCH(quint32, code);
        QFETCH(bool, amplifier);
        QFETCH(bool, lx);
        QFETCH(bool, generic);
        const DeviceType type = DeviceType(code);
        QCOMPARE(Rec::IsAmplifier(type), amplifier);
        QCOMPARE(Rec::isLxType(type), lx);
        QCOMPARE(Rec::IsGeneric(type), generic);

        Rec record;
        record.setModel(type);
        QCOMPARE(record.IsAmplifier(), amplifier);
        QCOMPARE(record.isLxType(), lx);
        QCOMPARE(record.IsGeneric(), generic);
        // Without the model bit the record answers false.
        record.removeValidMembers(Rec::M_Model);
        QVERIFY(!record.IsAmplifier());
        QVERIFY(!record.isLxType());
        QVERIFY(!record.IsGeneric());
    }

    void deviceId()
    {
        Rec record;
        record.setDeviceId(513);
        QCOMPARE(record.deviceId(), quint16(513));
        QCOMPARE(record.uniqueId().toUInt(), 513u);
        record.setUniqueId(QStringLiteral("abc"));
        QCOMPARE(record.deviceId(), quint16(0));
        record.setUniqueId(0x10005);
        QCOMPARE(record.deviceId(), quint16(5));
    }

    void columns()
    {
        Rec record;
        record.setModel(DeviceType::Mirra);
        record.setName(QStringLiteral("Left hang"));
        record.setInputMode2(3);
        record.setOutputMode(OutputMode(2));
        record.setFirmwareString(QStringLiteral("2.10"));
        record.setRemId(RemId(2, 5));
        record.setStatus(DeviceStatusFlags(QFlag(0x23)));
        record.setInterfaceName(QStringLiteral("Net A"));
        const QVariantList values{QStringLiteral("Mirra"), QStringLiteral("Left hang"), 3, 2, QStringLiteral("2.10"),
                                  QStringLiteral("2.05"), 0x23, QStringLiteral("Net A")};
        const QList<quint64> bits{0x80000, 0x1000, 0x4000000, 0x8000000, 0x400000, 0x40000000, 0x20000, 0x20000000};
        for (int column = 1; column <= 8; ++column) {
            QCOMPARE(record.columnValue(column), values.at(column - 1));
            QCOMPARE(record.columnValidMember(column), bits.at(column - 1));
        }

        // Stored without member bits.
        Rec target(0);
        for (int column = 2; column <= 8; ++column)
            target.setColumnValue(column, values.at(column - 1));
        QCOMPARE(target.validMembers(), 0ull);
        QCOMPARE(target.remId(), RemId(2, 5));
        QCOMPARE(int(target.status()), 0x23);
        QCOMPARE(target.interfaceName(), QStringLiteral("Net A"));
        target.setColumnValue(1, int(0xA7000007));
        QCOMPARE(target.model(), DeviceType::Tovan);

        MessageCapture capture;
        QVERIFY(!record.columnValue(9).isValid());
        QCOMPARE(record.columnValidMember(0), 0ull);
        QVERIFY(!record.setColumnValue(9, 1));
        QCOMPARE(capture.count(QtCriticalMsg, "Invalid param column (%d) in %s(%d)", {"DataModel/device"}), 3);
    }

    void comparison()
    {
        Rec a;
        a.setName(QStringLiteral("A"));
        Rec b(a);
        QVERIFY(a == b);
        b.setStatus(DeviceStatusFlags(QFlag(0x7)));
        b.setFlags(DeviceFlags(QFlag(0x10)));
        b.setDriverGuid(0xA7010105);
        b.setValidMembers(0);
        QVERIFY(a == b);
        // A member compares whether or not its bit is set.
        b.setColumnValue(2, QStringLiteral("B"));
        QVERIFY(a != b);
        Rec c;
        c = b;
        QVERIFY(c == b);
        // Records travel in variants and queued signals.
        QVERIFY(QMetaType::type("CDeviceRecord") != QMetaType::UnknownType);
        QVERIFY(QVariant::fromValue(c).value<Rec>() == c);
        QCOMPARE(c.driverGuid().value(), 0xA7010105u);
        QCOMPARE(int(c.status()), 0x7);
    }

    void clipboardRoundTrip_data()
    {
        QTest::addColumn<quint32>("model");
        QTest::addColumn<QString>("modelName");
        QTest::newRow("known model") << quint32(0xA7000005) << QStringLiteral("Mirra");
        QTest::newRow("unknown model") << quint32(0xA7000000) << QString();
    }
    void clipboardRoundTrip()
    {
        QFETCH(quint32, model);
        QFETCH(QString, modelName);
        Rec record;
        record.setRemId(RemId(3, 7));
        record.setModel(DeviceType(model));
        record.setName(QStringLiteral("Sub <L> & \"R\""));
        record.setFirmwareString(QStringLiteral("1.2.3"));
        record.setChannelCount(2);

        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("root"));
        doc.appendChild(root);
        const QDomElement element = record.toXML(root);
        QCOMPARE(element.parentNode(), QDomNode(root));
        QCOMPARE(element.attribute(QStringLiteral("m_remId")), QStringLiteral("3.07"));
        QCOMPARE(element.firstChildElement(QStringLiteral("m_modelName")).text(), modelName);
        QCOMPARE(element.childNodes().count(), 3);

        QDomDocument reread;
        QVERIFY(reread.setContent(doc.toString()));
        Rec back(0);
        QVERIFY(back.fromXML(reread.documentElement().firstChild()));
        QCOMPARE(back.validMembers(), 0x40481000ull);
        QCOMPARE(back.remId(), record.remId());
        QCOMPARE(back.model(), DeviceType(model));
        QCOMPARE(back.name(), record.name());
        QCOMPARE(back.firmwareString(), record.firmwareString());
        QCOMPARE(back.channelCount(), 0); // not carried
    }

    void clipboardReading_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("name");
        QTest::newRow("property records skipped")
            << "<CDeviceRecord m_remId='1.02'><m_name>N</m_name><CDevicePropertyRecord><x/></CDevicePropertyRecord>"
               "<CDevicePropertyRecord/></CDeviceRecord>"
            << true << "N";
        QTest::newRow("unknown child stops") << "<CDeviceRecord><m_name>N</m_name><m_flags>1</m_flags></CDeviceRecord>"
                                             << false << "N";
        QTest::newRow("other element") << "<CDeviceRecords><m_name>N</m_name></CDeviceRecords>" << false << "";
        QTest::newRow("name is case-sensitive") << "<cdevicerecord/>" << false << "";
    }
    void clipboardReading()
    {
        QFETCH(QString, xml);
        QFETCH(bool, result);
        QFETCH(QString, name);
        QDomDocument doc;
        Rec record;
        QCOMPARE(record.fromXML(parseElement(doc, xml)), result);
        QCOMPARE(record.name(), name);
    }

    void varoDeviceWriting()
    {
        Rec record;
        record.setGuid(0x0A010305);
        record.setRemId(RemId(2, 5));
        record.setModel(DeviceType::Mirra);
        record.setChannelCount(2);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("OBJECTS"));
        const QDomElement element = record.toVaroDevice(root);
        QCOMPARE(element.tagName(), QStringLiteral("DEVICE"));
        const QDomNamedNodeMap attributes = element.attributes();
        QCOMPARE(attributes.count(), 5);
        QCOMPARE(element.attribute(QStringLiteral("Subnet")), QStringLiteral("2"));
        QCOMPARE(element.attribute(QStringLiteral("DeviceId")), QStringLiteral("5"));
        QCOMPARE(element.attribute(QStringLiteral("Name")), QStringLiteral("Mirra"));
        QCOMPARE(element.attribute(QStringLiteral("Channels")), QStringLiteral("2"));
        QCOMPARE(element.attribute(QStringLiteral("GUID")), QStringLiteral("0a010305"));

        record.setGuid(0);
        QVERIFY(record.toVaroDevice(root).isNull());
        QCOMPARE(root.childNodes().count(), 1);
    }

    void varoDeviceReading_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("result");
        QTest::addColumn<quint64>("mask");
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<quint16>("remId");
        QTest::newRow("complete") << "GUID='a7010305' Subnet='2' DeviceId='5' Name='Mirra' Channels='9'" << true
                                  << quint64(0x4E481000) << quint32(0xA7010305) << quint16(2 * 64 + 5);
        QTest::newRow("subnet cut to 8 bits") << "GUID='a7000007' Subnet='260' DeviceId='1' Name='Tovan'" << true
                                              << quint64(0x4E481000) << quint32(0xA7000007) << quint16(4 * 64 + 1);
        QTest::newRow("unknown model") << "GUID='a7000005' Subnet='1' DeviceId='3' Name='mirra'" << false
                                       << quint64(0x42080000) << quint32(0xA7000005) << quint16(67);
        QTest::newRow("no GUID") << "Subnet='1' DeviceId='3' Name='Mirra'" << false << quint64(0) << quint32(0)
                                 << quint16(0x3fff);
        QTest::newRow("subnet no number") << "GUID='5' Subnet='x' DeviceId='3' Name='Mirra'" << false
                                          << quint64(0x2000000) << quint32(5) << quint16(0x3fff);
    }
    void varoDeviceReading()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, result);
        QFETCH(quint64, mask);
        QFETCH(quint32, guid);
        QFETCH(quint16, remId);
        QDomDocument doc;
        Rec record(0);
        QCOMPARE(record.fromVaroDevice(parseElement(doc, QStringLiteral("<DEVICE %1/>").arg(attributes))), result);
        QCOMPARE(record.validMembers(), mask);
        QCOMPARE(record.guid().value(), guid);
        QCOMPARE(record.remId().id(), remId);
        if (result) {
            QCOMPARE(record.name(), QStringLiteral("Unknown device name"));
            QCOMPARE(record.firmwareString(), QStringLiteral("Varo file"));
            QCOMPARE(int(record.outputMode()), 0);
            QCOMPARE(record.inputMode2(), 1);
            QCOMPARE(record.channelCount(), 0);
        }
    }

    // A GUID that is no hexadecimal number is refused with a warning, not thrown.
    void varoDeviceMalformedGuid()
    {
        QDomDocument doc;
        Rec record(0);
        MessageCapture capture;
        bool result = true;
        try {
            result = record.fromVaroDevice(
                parseElement(doc, QStringLiteral("<DEVICE GUID='xyz' Subnet='1' DeviceId='2' Name='Mirra'/>")));
        } catch (...) {
            QFAIL("fromVaroDevice threw");
        }
        QVERIFY(!result);
        QCOMPARE(record.validMembers(), 0ull);
        QCOMPARE(record.guid().value(), 0u);
        QCOMPARE(capture.count(QtWarningMsg, "Invalid GUID \"%s\" in a DEVICE element in %s %d",
                               {"xyz", "DataModel/device"}),
                 1);
    }
};

QTEST_GUILESS_MAIN(TestDeviceRecord)
#include "tst_devicerecord.moc"
