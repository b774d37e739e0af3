// Device-property record and entries: key and unique id, flags, columns, the driver's
// property object, the XML, "OBJECT" and tab-separated forms, and the in-memory entries.
#include "DataModel/deviceProperty.h"
#include "DataModelTestEnvironment.h"
#include "DriverFixture.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "AControllerAccess.h"
#include "CApplicationContext.h"

#include <QCryptographicHash>
#include <QDomDocument>
#include <QFile>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;
using Rec = CDevicePropertyRecord;
using Key = CDevicePropertyRecord::DevicePropertyKey;
using Property = quorvel::RemLib::RemoteDriver::CDeviceProperty;
namespace RD = quorvel::RemLib::RemoteDriver;

namespace {
const char kUnit[] = "DataModel/deviceProperty";

// Answers for one key text only.
class FakeController : public P7742::Controller::AControllerAccess
{
public:
    bool devicePropertyEx(unsigned short deviceId, const QString &key, int &flags, int &address,
                          QString &unit) const override
    {
        asked << QStringLiteral("%1 %2").arg(deviceId).arg(key);
        if (key != QLatin1String("12/1/ChStatus_MsDelay/0"))
            return false;
        flags = 0x20003;
        address = 0x1A2F;
        unit = QStringLiteral("ms");
        return true;
    }
    mutable QStringList asked;
};

// Installs a controller while it lives.
struct ControllerScope
{
    explicit ControllerScope(P7742::Controller::AControllerAccess *c) { P7742::Controller::CApplicationContext::setController(c); }
    ~ControllerScope() { P7742::Controller::CApplicationContext::setController(nullptr); }
};

Rec delayRecord()
{
    Rec record(0);
    record.setUniqueId(QStringLiteral("12/1/ChStatus_MsDelay/0"));
    record.setDisplayName(QStringLiteral("Delay"));
    record.setSecondDisplayName(QStringLiteral("Ch A"));
    record.setValue(12.5);
    record.setRange(0, 1000);
    record.setStep(0.5);
    record.setUnit(QStringLiteral("ms"));
    record.setDecimals(1);
    record.setControlType(RD::SimpleControlNumeric);
    record.setFlags(DPF_Readable | DPF_Writeable | DPF_Loaded);
    record.setValueStringIndex(-1);
    return record;
}

QDomElement parse(QDomDocument &doc, const QString &xml)
{
    doc.setContent(xml);
    return doc.documentElement();
}
} // namespace

class TestDeviceProperty : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void keyAndUniqueId()
    {
        Rec record(0);
        QVERIFY(!record.uniqueId().isValid());
        QCOMPARE(record.constKey(), Key());
        record.setUniqueId(QStringLiteral("12/3/ChStatus_MsDelay/0"));
        QCOMPARE(record.deviceId(), quint16(12));
        QCOMPARE(record.channelNumber(), 3);
        QCOMPARE(record.propertyName(), QStringLiteral("ChStatus_MsDelay"));
        QCOMPARE(record.recordNumber(), quint16(0));
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("12/3/ChStatus_MsDelay/0"));
        record.setChannelNumber(1);
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("12/1/ChStatus_MsDelay/0"));
        record.setRecordNumber(0x10002);
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("12/1/ChStatus_MsDelay/2"));
        record.setDeviceId(4);
        record.setPropertyName(QStringLiteral("Config_SpeakerId"));
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("4/1/Config_SpeakerId/2"));
        QCOMPARE(record.validMembers(), 0x1ull);
        // The unique id always ends up as the key's own text.
        record.setUniqueId(QStringLiteral("7/x/Name/1"));
        QCOMPARE(record.uniqueId().toString(), record.constKey().toString());
        // A change through the reference leaves the unique id.
        record.setKey(Key(1, 2, QStringLiteral("A"), 3));
        record.key().setChannelNumber(5);
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("1/2/A/3"));
        // A copy made before the id is first read names the key it copied.
        record.setKey(Key(6, 1, QStringLiteral("B"), 0));
        const Rec copy(record);
        record.setChannelNumber(2);
        QCOMPARE(copy.uniqueId().toString(), QStringLiteral("6/1/B/0"));
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("6/2/B/0"));
    }

    void flagSetters()
    {
        Rec record(0);
        record.setFlags(DevicePropertyFlags(QFlag(0x10003)));
        record.setValidMembers(0);
        record.setIsLoaded(false);
        QCOMPARE(int(record.flags()), 0x3);
        QCOMPARE(record.validMembers(), 0x40ull);
        record.setIsConfigFilter(true);
        record.setIsNotSupportedByCAN(true);
        record.setIsWriteable(false);
        QCOMPARE(int(record.flags()), 0x42001);
        QVERIFY(record.isReadable() && !record.isWriteable() && record.isConfigFilter());

        record.setReferenceCount(3, 1);
        QCOMPARE(record.monitorCount(), 3);
        QCOMPARE(record.pollingActiveCount(), 1);
        QVERIFY(record.checkValidMembers(0x4));
    }

    void columns()
    {
        Rec record = delayRecord();
        const QVariantList values{QStringLiteral("Delay"), 1, 0, 12.5};
        const QList<quint64> bits{0x1000, 0x1, 0x1, 0x100000};
        for (int column = 0; column <= 3; ++column) {
            QCOMPARE(record.columnValue(column), values.at(column));
            QCOMPARE(record.columnValidMember(column), bits.at(column));
        }
        Rec target(0);
        QVERIFY(!target.setColumnValue(0, QStringLiteral("Gain")));
        QVERIFY(target.setColumnValue(1, 2));
        QVERIFY(!target.setColumnValue(2, 4));
        QVERIFY(!target.setColumnValue(3, 7));
        QCOMPARE(target.displayName(), QStringLiteral("Gain"));
        QCOMPARE(target.uniqueId().toString(), QStringLiteral("0/2//4"));
        QCOMPARE(target.value(), QVariant(7));
        QCOMPARE(target.validMembers(), 0x101001ull);

        MessageCapture capture;
        QCOMPARE(record.columnValidMember(4), 0ull);
        QCOMPARE(capture.messages().size(), 0);
        QVERIFY(!record.columnValue(-1).isValid());
        QVERIFY(!record.setColumnValue(4, 1));
        QCOMPARE(capture.count(QtCriticalMsg, "Invalid param column (%d) in %s(%d)", {kUnit}), 2);
    }

    void comparison()
    {
        const Rec a = delayRecord();
        Rec b(a);
        QVERIFY(a == b);
        QCOMPARE(b.validMembers(), a.validMembers());
        b.setReferenceCount(4, 4);
        b.setValidMembers(0);
        b.setSerializable(false);
        QVERIFY(a == b);
        b.setValueStringIndex(3);
        QVERIFY(a != b);

        CDeviceFlagsPropertyRecord fa;
        fa.setDeviceFlags(DF_InProject);
        CDeviceFlagsPropertyRecord fb(fa);
        QVERIFY(fa == fb);
        QCOMPARE(int(fb.deviceFlags()), int(DF_InProject));
        fb.setDeviceFlags(DF_Disabled);
        QVERIFY(fa != fb);
        fb = fa;
        QVERIFY(fa == fb);
    }

    // A property as the driver database describes it, into the record and back.
    void driverFilledProperty()
    {
        QVERIFY(DriverFixture::install());
        std::unique_ptr<RD::CRemoteDriver> driver;
        driver = std::make_unique<RD::CRemoteDriver>();
        driver->setDeviceAccessLevel(1);
        Property property;
        property.setKey(Key(21, 1, QStringLiteral("ChStatus_MsDelay"), 0));
        QVERIFY(driver->devicePropertyInfo(0xA7000009, property, 1));
        driver.reset();
        DriverFixture::uninstall();

        Rec record(0);
        record.fromDeviceProperty(property);
        QCOMPARE(record.uniqueId().toString(), QStringLiteral("21/1/ChStatus_MsDelay/0"));
        QCOMPARE(record.displayName(), QStringLiteral("Delay"));
        QCOMPARE(record.maxValue(), QVariant(1000.0));
        QCOMPARE(record.unit(), QStringLiteral("ms"));
        QCOMPARE(record.decimals(), 1);
        QCOMPARE(int(record.flags()), 0x20003);
        QCOMPARE(record.controlType(), RD::SimpleControlNumeric);
        QVERIFY(record.isEditable() && record.isWriteable());

        Property back;
        QVERIFY(record.toDeviceProperty(back));
        QCOMPARE(back.key(), property.key());
        QCOMPARE(back.displayName(), property.displayName());
        QCOMPARE(back.value(), property.value());
        QCOMPARE(back.step(), property.step());
        QCOMPARE(back.unit(), property.unit());
        QCOMPARE(back.flags(), property.flags());
        QCOMPARE(back.simpleControlType(), property.simpleControlType());
    }

    void driverPropertyObject()
    {
        const Rec record = delayRecord();
        Property property;
        QVERIFY(record.toDeviceProperty(property));
        QCOMPARE(property.deviceId(), quint16(12));
        QCOMPARE(property.deviceChannel(), 1);
        QCOMPARE(property.uniquePropertyName(), QStringLiteral("ChStatus_MsDelay"));
        QCOMPARE(property.displayName(), QStringLiteral("Delay"));
        QCOMPARE(property.subName(), QStringLiteral("Ch A"));
        QCOMPARE(property.value(), QVariant(12.5));
        QCOMPARE(property.maxValue(), QVariant(1000));
        QCOMPARE(property.decimals(), 1);
        QCOMPARE(uint(property.flags()), 0x10003u);
        QCOMPARE(property.simpleControlType(), RD::SimpleControlNumeric);

        Rec back(0);
        back.fromDeviceProperty(property);
        Rec expected = record;
        expected.setValueStringIndex(-1);
        QVERIFY(back == expected);

        // Only what the object marks valid is taken.
        Property partial;
        partial.setValidMembers(RD::ValidDisplayName | RD::ValidFlags);
        Rec some(0);
        some.fromDeviceProperty(partial);
        QCOMPARE(some.validMembers(), 0x1040ull);
    }

    void xmlRoundTrip()
    {
        Rec record = delayRecord();
        record.setMinValue(QVariant()); // written as an empty attribute
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("CDeviceRecord"));
        doc.appendChild(root);
        const QDomElement element = record.toXML(root);
        const QDomElement value = element.firstChildElement(QStringLiteral("m_value"));
        QCOMPARE(value.text(), QStringLiteral("12.5"));
        QCOMPARE(value.attribute(QStringLiteral("m_minValue")), QString());
        QCOMPARE(value.attribute(QStringLiteral("m_maxValue")), QStringLiteral("1000"));
        QCOMPARE(element.childNodes().count(), 7);

        QDomDocument reread;
        QVERIFY(reread.setContent(doc.toString()));
        Rec back(0);
        back.setMinValue(-5);
        back.setDeviceId(12);
        QVERIFY(back.fromXML(reread.documentElement().firstChild()));
        QCOMPARE(back.uniqueId().toString(), QStringLiteral("12/1/ChStatus_MsDelay/0"));
        QCOMPARE(back.value(), QVariant(QStringLiteral("12.5")));
        QCOMPARE(back.value().type(), QVariant::String);
        QCOMPARE(back.minValue(), QVariant(-5)); // left as it was
        QCOMPARE(back.maxValue(), QVariant(QStringLiteral("1000")));
        QCOMPARE(back.step(), QVariant(QStringLiteral("0.5")));
        QCOMPARE(back.unit(), QStringLiteral("ms"));
        QCOMPARE(back.controlType(), RD::SimpleControlNumeric);
        QCOMPARE(back.displayName(), QStringLiteral("Delay"));
        QVERIFY(back.secondDisplayName().isEmpty());
        QCOMPARE(int(back.flags()), 0);
    }

    void xmlReading_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<bool>("result");
        QTest::newRow("name only") << "<m_propertyName>P</m_propertyName>" << true;
        QTest::newRow("no name") << "<m_displayName>D</m_displayName>" << false;
        QTest::newRow("extra child") << "<m_propertyName>P</m_propertyName><m_flags>1</m_flags>" << false;
        QTest::newRow("record not a number") << "<m_propertyName>P</m_propertyName><m_recordNumber>x</m_recordNumber>"
                                             << false;
        QTest::newRow("channel not a number") << "<m_propertyName>P</m_propertyName><m_deviceChannel/>" << false;
        QTest::newRow("control type not a number") << "<m_propertyName>P</m_propertyName><m_controlType>4x</m_controlType>"
                                                   << false;
    }
    void xmlReading()
    {
        QFETCH(QString, children);
        QFETCH(bool, result);
        QDomDocument doc;
        Rec record(0);
        QCOMPARE(record.fromXML(parse(doc, QStringLiteral("<CDevicePropertyRecord>%1</CDevicePropertyRecord>").arg(children))),
                 result);
        QVERIFY(!record.fromXML(parse(doc, QStringLiteral("<OBJECT/>"))));
    }

    void varoObjectWriting()
    {
        const Rec record = delayRecord();
        QDomDocument doc;
        QDomElement objects = doc.createElement(QStringLiteral("OBJECTS"));

        // Without a controller the element stays without attributes.
        QVERIFY(!P7742::Controller::CApplicationContext::controller());
        QDomElement bare = record.toVaroObject(objects);
        QCOMPARE(bare.tagName(), QStringLiteral("OBJECT"));
        QCOMPARE(bare.attributes().count(), 0);

        FakeController controller;
        ControllerScope scope(&controller);
        const QDomElement element = record.toVaroObject(objects);
        QCOMPARE(controller.asked, QStringList{QStringLiteral("12 12/1/ChStatus_MsDelay/0")});
        const QStringList names{"Name", "DispName", "Address", "RecNo", "ChannelNo", "Value", "Unit", "Flags"};
        const QStringList values{"ChStatus_MsDelay", "Delay", "1a2f", "0", "1", "12.5", "ms", "131075"};
        const QDomNamedNodeMap attributes = element.attributes();
        QCOMPARE(attributes.count(), names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(element.attribute(names.at(i)), values.at(i));

        // A property the controller does not know gets no attributes.
        Rec other = record;
        other.setRecordNumber(1);
        QCOMPARE(other.toVaroObject(objects).attributes().count(), 0);
        QCOMPARE(objects.childNodes().count(), 3);
    }

    void varoObjectReading_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("uniqueId");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("complete") << "Name='Gain' DispName='G' Address='ff' RecNo='2' ChannelNo='3' Value='-6' Flags='3'"
                                  << true << "0/3/Gain/2" << QVariant(QStringLiteral("-6"));
        QTest::newRow("no display name") << "Name='Gain' RecNo='2' ChannelNo='3'" << false << "0/0/Gain/0" << QVariant();
        QTest::newRow("no name") << "DispName='G' RecNo='2' ChannelNo='3'" << false << "0/0//0" << QVariant();
        QTest::newRow("channel not a number") << "Name='Gain' DispName='G' ChannelNo='c' RecNo='1'" << false
                                              << "0/0/Gain/0" << QVariant();
        QTest::newRow("record not a number") << "Name='Gain' DispName='G' ChannelNo='1' RecNo=''" << false
                                             << "0/1/Gain/0" << QVariant();
    }
    void varoObjectReading()
    {
        QFETCH(QString, attributes);
        QFETCH(bool, result);
        QFETCH(QString, uniqueId);
        QFETCH(QVariant, value);
        QDomDocument doc;
        Rec record(0);
        QCOMPARE(record.fromVaroObject(parse(doc, QStringLiteral("<OBJECT %1/>").arg(attributes))), result);
        QCOMPARE(record.uniqueId().toString(), uniqueId);
        QCOMPARE(record.value(), value);
        QVERIFY(record.checkValidMembers(VM_Name));
    }

    void csv()
    {
        QString text = QStringLiteral("old");
        Rec::csvHeader(text);
        QCOMPARE(text, QStringLiteral("Name\tUniqueName\tChannel\tRecord\tValue\n"));
        Rec record = delayRecord();
        record.setChannelNumber(-1);
        record.toCSV(text);
        QCOMPARE(text, QStringLiteral("Name\tUniqueName\tChannel\tRecord\tValue\nDelay\tChStatus_MsDelay\t-1\t0\t12.5\n"));
    }

    void createObject_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("className");
        QTest::newRow("plain") << 1 << 0 << "CDevicePropertyData";
        QTest::newRow("unit") << 2 << 1 << "CDevicePropertyDataUnit";
        QTest::newRow("unit without unit type") << 2 << 0 << "";
        QTest::newRow("speaker id ignores the unit") << 3 << 2 << "CDevicePropertyDataSpeakerId";
        QTest::newRow("not set") << 0 << 1 << "";
        QTest::newRow("type 4") << 4 << 1 << "";
    }
    void createObject()
    {
        QFETCH(int, type);
        QFETCH(int, unit);
        QFETCH(QString, className);
        std::unique_ptr<CDevicePropertyData> entry(
            CDevicePropertyData::createObject(Rec::DevicePropertyType(type), UnitType(unit)));
        QCOMPARE(bool(entry), !className.isEmpty());
        if (!entry)
            return;
        QCOMPARE(QString::fromLatin1(entry->metaObject()->className()), QStringLiteral("P7742::DataModel::") + className);
        QVERIFY(!entry->parent());
        QCOMPARE(int(entry->propertyType()), 1);
        QVERIFY(entry->tableName().isNull());
        QCOMPARE(entry->tableVersion(), VersionPair(0, 0));
        if (auto *withUnit = qobject_cast<CDevicePropertyDataUnit *>(entry.get()))
            QCOMPARE(int(withUnit->unitType()), unit);
    }

    void loadedValueRule_data()
    {
        QTest::addColumn<int>("storedFlags");
        QTest::addColumn<QVariant>("incoming");
        QTest::addColumn<bool>("reported");
        QTest::newRow("same value, loaded") << 0x10000 << QVariant(5) << false;
        QTest::newRow("same value, not loaded") << 0x0 << QVariant(5) << true;
        QTest::newRow("other value, loaded") << 0x10000 << QVariant(6) << true;
    }
    void loadedValueRule()
    {
        QFETCH(int, storedFlags);
        QFETCH(QVariant, incoming);
        QFETCH(bool, reported);
        CDevicePropertyData entry;
        entry.setValue(5);
        entry.setFlags(DevicePropertyFlags(QFlag(storedFlags)));
        Rec record(0);
        record.setValue(incoming);
        // The loaded bit arriving in the same record does not count for the value.
        record.setFlags(DevicePropertyFlags(QFlag(storedFlags | 0x10000)));
        const quint64 changed = entry.fillEntry(&record);
        QCOMPARE(bool(changed & Rec::M_Value), reported);
        QCOMPARE(entry.value(), incoming);
    }

    void fillEntryAndRecord()
    {
        CDevicePropertyData entry;
        entry.setKey(Key(12, 1, QStringLiteral("ChStatus_MsDelay"), 0));
        Rec record = delayRecord();
        record.setUniqueId(QStringLiteral("99/9/Other/9")); // the key is not taken
        record.setPropertyType(Rec::PT_Unit);
        record.setUnitType(UnitType::Delay);
        record.setReferenceCount(2, 2);
        record.setValueStringIndex(4);
        const quint64 changed = entry.fillEntry(&record);
        QCOMPARE(changed, 0x1F181C40ull);
        QCOMPARE(entry.fillEntry(&record), 0ull);
        QCOMPARE(entry.key(), Key(12, 1, QStringLiteral("ChStatus_MsDelay"), 0));
        QCOMPARE(int(entry.propertyType()), 1);

        Rec back(0x7F181C40ull);
        back.setKey(entry.key());
        QVERIFY(entry.fillRecord(&back));
        QCOMPARE(int(back.propertyType()), 1);
        QCOMPARE(int(back.unitType()), 0);
        QCOMPARE(back.valueStringIndex(), 4);
        Rec expected = record;
        expected.setKey(entry.key());
        expected.setPropertyType(Rec::PT_Property);
        expected.setUnitType(UnitType::None);
        QVERIFY(back == expected);
        QVERIFY(!entry.fillRecord(nullptr));
        QCOMPARE(entry.fillEntry(nullptr), 0ull);

        // Copies compare equal; the value-string index is not compared.
        CDevicePropertyData copy(entry);
        QVERIFY(copy == entry);
        copy.setValueStringIndex(1);
        QVERIFY(copy == entry);
        copy.setDecimals(3);
        QVERIFY(copy != entry);
    }

    // A record of each entry kind through fillEntry and fillRecord.
    void roundTripEachKind_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("unit");
        QTest::newRow("plain") << 1 << 0;
        QTest::newRow("unit") << 2 << 3;
        QTest::newRow("speaker id") << 3 << 0;
    }
    void roundTripEachKind()
    {
        QFETCH(int, type);
        QFETCH(int, unit);
        std::unique_ptr<CDevicePropertyData> entry(
            CDevicePropertyData::createObject(Rec::DevicePropertyType(type), UnitType(unit)));
        Rec record = delayRecord();
        // What the entries give back: property type 1, the unit entry's own unit type.
        record.setPropertyType(Rec::PT_Property);
        record.setUnitType(UnitType(unit));
        if (type == 3) {
            record.addToValueList(10);
            record.addToValueList(20);
        }
        entry->fillEntry(&record);
        Rec back(record.validMembers());
        back.setKey(record.constKey());
        back.setValidMembers(record.validMembers());
        QVERIFY(entry->fillRecord(&back));
        QVERIFY(back == record);
        QCOMPARE(back.validMembers(), record.validMembers());
        QList<QVariant> ids;
        back.valueList(ids);
        QCOMPARE(ids, (type == 3 ? QList<QVariant>{10, 20} : QList<QVariant>{}));
    }

    void unitEntry()
    {
        CDevicePropertyDataUnit a(UnitType::Length);
        Rec back(Rec::M_UnitType | Rec::M_PropertyType);
        QVERIFY(a.fillRecord(&back));
        QCOMPARE(back.unitType(), UnitType::Length);
        QCOMPARE(int(back.propertyType()), 1);
        CDevicePropertyDataUnit b(a);
        QVERIFY(a == b);
        CDevicePropertyDataUnit c(UnitType::Delay);
        QVERIFY(a != c);
        CDevicePropertyData plain;
        QVERIFY(a != plain);
    }

    void speakerIdList()
    {
        CDevicePropertyDataSpeakerId entry;
        QVERIFY(entry.addToValueList(5));
        QVERIFY(entry.addToValueList(7));
        QVERIFY(entry.addToValueList(5));
        QVERIFY(!entry.addToValueList(QStringLiteral("five")));
        QVERIFY(entry.addToValueList(0x10008)); // low 16 bits
        QList<QVariant> list{QVariant(1)};
        QVERIFY(entry.valueList(list));
        QCOMPARE(list, (QList<QVariant>{1, 5, 7, 8}));
        QVERIFY(entry.removeFromValueList(9));
        QVERIFY(!entry.removeFromValueList(QStringLiteral("x")));
        QVERIFY(entry.removeFromValueList(7));

        // Bit 0x200000 without a list changes nothing.
        Rec noList(Rec::M_ValueList);
        QCOMPARE(entry.fillEntry(&noList), 0ull);
        list.clear();
        entry.valueList(list);
        QCOMPARE(list, (QList<QVariant>{5, 8}));

        // An empty list empties the entry and reports 0x200000.
        Rec emptyList(0);
        emptyList.addToValueList(1);
        emptyList.removeFromValueList(1);
        QVERIFY(emptyList.hasValueList());
        QCOMPARE(entry.fillEntry(&emptyList), 0x200000ull);
        list.clear();
        entry.valueList(list);
        QVERIFY(list.isEmpty());

        Rec ids(0);
        for (const QVariant &v : {QVariant(3), QVariant(QStringLiteral("x")), QVariant(3), QVariant(4)})
            ids.addToValueList(v);
        QCOMPARE(entry.fillEntry(&ids), 0x200000ull);
        Rec back(Rec::M_ValueList | Rec::M_PropertyType);
        back.addToValueList(99);
        QVERIFY(entry.fillRecord(&back));
        QCOMPARE(int(back.propertyType()), 1);
        list.clear();
        back.valueList(list);
        QCOMPARE(list, (QList<QVariant>{99, 3, 4}));

        CDevicePropertyDataSpeakerId copy(entry);
        QVERIFY(copy == entry);
        copy.clearValueList();
        QVERIFY(copy != entry);
    }

    void serializeTouchesNothing()
    {
        ProjectDbFixture db;
        const auto digest = [&db] {
            QFile file(db.path());
            file.open(QIODevice::ReadOnly);
            return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        };
        const QByteArray before = digest();
        for (int type = 1; type <= 3; ++type) {
            std::unique_ptr<CDevicePropertyData> entry(
                CDevicePropertyData::createObject(Rec::DevicePropertyType(type), UnitType::Delay));
            quint64 done = 3;
            QVERIFY(entry->serialize(true, ~0ull, db.connection(), &done));
            QVERIFY(entry->serialize(false, ~0ull, QString(), &done));
            QCOMPARE(done, 3ull);
        }
        QCOMPARE(digest(), before);
    }
};

QTEST_GUILESS_MAIN(TestDeviceProperty)
#include "tst_deviceproperty.moc"
