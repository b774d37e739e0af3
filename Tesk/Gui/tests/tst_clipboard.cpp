// The clipboard payloads over the real data model (devices with properties, a group tree,
// channels): their documents byte for byte, the plain text, reading by format, versions,
// refused documents and outside input the readers stop before parsing; and the popup menu
// base.
#include "BoundedWait.h"
#include "GuiFixture.h"
#include "TeskGuiTest.h"
#include "golden_clipboard.h"

#include "DataModel/commonData.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "Gui/CDeviceChannelClipboardData.h"
#include "Gui/CDeviceClipboardData.h"
#include "Gui/CGroupNodeClipboardData.h"
#include "Gui/CMenuBase.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QAction>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

using namespace P7742;
using namespace P7742::GUI;
using namespace P7742::DataModel;

namespace {

// A project with device 5 (two channels, two property records) and a group "Front" holding
// both channels.
struct Project
{
    Project()
    {
        CProjectDataSet &data = f.controller().currentProject()->dataSet();
        quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp 5"), quorvel::CoreLib::DeviceType::Mirra);
        info.remId = quorvel::CoreLib::DataTypes::CRemId(quint8(1), quint8(5));
        DeviceReport report;
        report.channelCount = 2;
        data.commonData()->addDevice(5, info, report);
        for (const char *name : { "Config_Gain", "Config_Mute" }) {
            CDevicePropertyRecord property;
            property.setKey(quorvel::CoreLib::DataTypes::CDevicePropertyKey(5, 1, QString::fromLatin1(name), 0));
            property.setPropertyType(CDevicePropertyRecord::PT_Property);
            property.setDisplayName(QStringLiteral("Display %1").arg(QLatin1String(name)));
            property.setValue(QStringLiteral("3"));
            data.addDeviceProperty(&property);
        }
        CGroupRecord group;
        group.setGroupType(GT_Group);
        group.setParentId(data.rootGroupTreeId());
        group.setDisplayName(QStringLiteral("Front"));
        front = data.addGroupTreeNode(&group);
        for (const char *channel : { "5/1", "5/2" }) {
            CGroupRecord node;
            node.setGroupType(GT_DeviceChannel);
            node.setParentId(front);
            node.setDeviceChannel(quorvel::CoreLib::DataTypes::CDeviceChannelKey(QString::fromLatin1(channel)));
            node.setDisplayName(QString::fromLatin1(channel));
            children << data.addGroupTreeNode(&node);
        }
    }
    Controller::CController *controller() { return &f.controller(); }

    GuiFixture f;
    quint64 front = 0;
    QList<quint64> children;
};

void putOnClipboard(const QMap<QString, QByteArray> &formats)
{
    auto *data = new QMimeData;
    for (auto it = formats.begin(); it != formats.end(); ++it)
        data->setData(it.key(), it.value());
    QGuiApplication::clipboard()->setMimeData(data);
}

QByteArray deviceDocument(const char *version, const QByteArray &deviceChildren = QByteArray())
{
    const QByteArray attribute = version ? QByteArray(" version=\"") + version + "\"" : QByteArray();
    return "<qvAmpPropertyValues" + attribute + " action=\"0\"><CDeviceRecord m_remId=\"1.05\">"
           "<m_modelName>Mirra</m_modelName><m_name>Amp</m_name>" + deviceChildren +
           "<CDevicePropertyRecord><m_propertyName>Config_Gain</m_propertyName><m_deviceChannel>1</m_deviceChannel>"
           "<m_recordNumber>0</m_recordNumber><m_value>2</m_value></CDevicePropertyRecord>"
           "</CDeviceRecord></qvAmpPropertyValues>";
}

} // namespace

class TestClipboard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { CClipboardData::setClipboardAction(CClipboardData::CA_None); }
    void deviceDocumentAndText();
    void deviceProperties();
    void groupDocuments();
    void channelDocument();
    void formatsInOrder_data();
    void formatsInOrder();
    void versions_data();
    void versions();
    void refusedDevices();
    void hostileDocuments_data();
    void hostileDocuments();
    void menuBase();
};

void TestClipboard::deviceDocumentAndText()
{
    Project p;
    CDeviceClipboardData payload(p.controller());
    QCOMPARE(payload.mime(), 2u);
    QCOMPARE(payload.version(), 1);
    QVERIFY(payload.setDevice(QStringLiteral("5")));
    QVERIFY(payload.addProperty(QStringLiteral("1/Config_Gain/0"), QString()));
    QCOMPARE(payload.version(), 0); // a device payload built this way writes "0"
    QCOMPARE(QString::fromUtf8(payload.xmlData()), QString::fromUtf8(kGoldenDevice));
    QCOMPARE(payload.xmlString(), QString::fromUtf8(kGoldenDevice));
    QCOMPARE(payload.textString(),
             QStringLiteral("Name\tUniqueName\tChannel\tRecord\tValue\nDisplay Config_Gain\tConfig_Gain\t1\t0\t3\n"));
    // On the clipboard and back: the document, the text beside it.
    payload.toClipboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), payload.textString());
    CDeviceClipboardData pasted(p.controller());
    QVERIFY(pasted.fromClipboard());
    QCOMPARE(pasted.mime(), 2u);
    QList<CDevicePropertyRecord> properties;
    pasted.properties(properties);
    QCOMPARE(properties.size(), 1);
    QCOMPARE(properties.first().key().propertyName(), QStringLiteral("Config_Gain"));
    CDeviceRecord device;
    pasted.device(device);
    QCOMPARE(device.name(), QStringLiteral("Amp 5"));
    // No device or no property: an empty document.
    CDeviceClipboardData empty(p.controller());
    QVERIFY(empty.xmlData().isEmpty());
    pasted.clearClipboard();
    const QMimeData *left = QGuiApplication::clipboard()->mimeData();
    QVERIFY(!left || left->formats().isEmpty());
    // A clipboard without data reads as an empty payload.
    QVERIFY(pasted.fromClipboard());
    QCOMPARE(pasted.mime(), 0u);
}

void TestClipboard::deviceProperties()
{
    Project p;
    CDeviceClipboardData payload(p.controller());
    // The held device compared with white space simplified; another id refused.
    QVERIFY(payload.addProperty(QStringLiteral("1/Config_Gain/0"), QStringLiteral("5")));
    QVERIFY(payload.addProperty(QStringLiteral("1/Config_Mute/0"), QStringLiteral("  5 ")));
    QVERIFY(!payload.addProperty(QStringLiteral("1/Config_Mute/0"), QStringLiteral("6")));
    QList<CDevicePropertyRecord> properties;
    payload.properties(properties);
    QCOMPARE(properties.size(), 2);
    // addProperties stops at the first miss.
    CDeviceClipboardData some(p.controller());
    QVERIFY(!some.addProperties({ "1/Config_Gain/0", "1/Missing/0", "1/Config_Mute/0" }, QStringLiteral("5")));
    some.properties(properties);
    QCOMPARE(properties.size(), 1);
    QVERIFY(some.addProperties({}, QString()));
    // Without a device and without an id: nothing.
    CDeviceClipboardData none(p.controller());
    QVERIFY(!none.addProperty(QStringLiteral("1/Config_Gain/0"), QString()));
    QVERIFY(!none.setDevice(QStringLiteral("77")));
}

void TestClipboard::groupDocuments()
{
    Project p;
    CGroupNodeClipboardData payload(p.controller());
    QVERIFY(payload.addGroupNode(QString::number(p.front)));
    QVERIFY(!payload.addGroupNode(QStringLiteral("424242")));
    QCOMPARE(payload.groupNodeList().first()->parentId(), 0u); // detached
    // Copy nests the children, cut writes the node only.
    CClipboardData::setClipboardAction(CClipboardData::CA_Copy);
    const QByteArray copied = payload.xmlData();
    QCOMPARE(QString::fromUtf8(copied), QString::fromUtf8(kGoldenGroups).arg(p.front).arg(p.children.at(0)).arg(p.children.at(1)));
    CClipboardData::setClipboardAction(CClipboardData::CA_Cut);
    QCOMPARE(payload.xmlData().count("<CGroupRecord "), 1);
    // Reading flattens, parents first; each record read from the project first.
    CGroupNodeClipboardData pasted(p.controller());
    QVERIFY(pasted.setXmlData(copied));
    QStringList names;
    for (const CGroupRecord *record : pasted.groupNodeList())
        names << record->displayName();
    QCOMPARE(names, QStringList({ "Front", "5/1", "5/2" }));
    // Ids the project does not hold: default records, one per element.
    QByteArray foreign = copied;
    foreign.replace(QByteArray("id=\"") + QByteArray::number(p.front), "id=\"999999");
    QVERIFY(pasted.setXmlData(foreign));
    QCOMPARE(pasted.groupNodeList().size(), 3);
    QCOMPARE(pasted.groupNodeList().first()->displayName(), QString());
    // The payload owns its records: clearing frees them (LSan watches the rest).
    pasted.clearData();
    QVERIFY(pasted.groupNodeList().isEmpty());
}

void TestClipboard::channelDocument()
{
    Project p;
    CDeviceChannelClipboardData payload(p.controller());
    QVERIFY(!payload.addDeviceChannel(QStringLiteral("5/1")));
    QCOMPARE(QString::fromUtf8(payload.xmlData()),
             QStringLiteral("<DeviceChannelRecordList version=\"1\" action=\"0\"/>\n"));
    // A document of the project's channels reads back into records and writes the same.
    const QByteArray document =
        "<DeviceChannelRecordList version=\"1\" action=\"0\"><CDeviceChannelRecord id=\"5/2\"/>"
        "<Unknown/><CDeviceChannelRecord id=\"9/9\"/></DeviceChannelRecordList>";
    QVERIFY(payload.setXmlData(document));
    QCOMPARE(payload.channelList().size(), 2);
    QCOMPARE(payload.channelList().first()->uniqueId().toString(), QStringLiteral("5/2"));
    QCOMPARE(QString::fromUtf8(payload.xmlData()), QString::fromUtf8(kGoldenChannel));
}

void TestClipboard::formatsInOrder_data()
{
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<int>("payload"); // 2 device, 3 groups
    QTest::addColumn<bool>("result");
    QTest::addColumn<uint>("kind");
    QTest::newRow("device before groups") << QStringList({ "GroupNodes", "qvAmpPropertyValues" }) << 2 << true << 2u;
    QTest::newRow("groups alone") << QStringList({ "GroupNodes" }) << 3 << true << 3u;
    QTest::newRow("object values first, read by the device reader") << QStringList({ "qvAmpObjectValues", "GroupNodes" }) << 2
                                                                    << true << 1u;
    QTest::newRow("a device document read as groups") << QStringList({ "qvAmpPropertyValues" }) << 3 << false << 0u;
    QTest::newRow("none of the four") << QStringList({ "qvEQXParameterValues" }) << 2 << false << 0u;
}

void TestClipboard::formatsInOrder()
{
    QFETCH(QStringList, formats);
    QFETCH(int, payload);
    Project p;
    QMap<QString, QByteArray> data;
    for (const QString &format : formats)
        data.insert(format, format == QLatin1String("GroupNodes")
                                ? QByteArray("<GroupRecordList version=\"1\" action=\"0\"/>")
                                : deviceDocument("1"));
    putOnClipboard(data);
    std::unique_ptr<CClipboardData> reader;
    if (payload == 2)
        reader = std::make_unique<CDeviceClipboardData>(p.controller());
    else
        reader = std::make_unique<CGroupNodeClipboardData>(p.controller());
    QTEST(reader->fromClipboard(), "result");
    QTEST(reader->mime(), "kind");
}

void TestClipboard::versions_data()
{
    QTest::addColumn<QByteArray>("version"); // "-" for none
    QTest::addColumn<bool>("read");
    for (const char *v : { "0", "1", "-3", "-", "x" })
        QTest::newRow(v) << QByteArray(v) << true;
    QTest::newRow("2") << QByteArray("2") << false;
}

void TestClipboard::versions()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, read);
    Project p;
    const char *v = version == "-" ? nullptr : version.constData();
    CDeviceClipboardData device(p.controller());
    QCOMPARE(device.setXmlData(deviceDocument(v)), read);
    const QByteArray attribute = v ? QByteArray(" version=\"") + v + "\"" : QByteArray();
    CGroupNodeClipboardData groups(p.controller());
    QCOMPARE(groups.setXmlData("<GroupRecordList" + attribute + "><CGroupRecord id=\"1\"/></GroupRecordList>"), read);
    CDeviceChannelClipboardData channels(p.controller());
    QCOMPARE(channels.setXmlData("<DeviceChannelRecordList" + attribute + "/>"), read);
}

void TestClipboard::refusedDevices()
{
    Project p;
    CDeviceClipboardData payload(p.controller());
    // A foreign child of the device refuses it whole; a property that does not read is left
    // out and the rest kept.
    QVERIFY(!payload.setXmlData(deviceDocument("1", "<m_colour>red</m_colour>")));
    QVERIFY(payload.mime() == 0);
    QVERIFY(payload.setXmlData(deviceDocument("1", "<CDevicePropertyRecord><m_deviceChannel>x</m_deviceChannel>"
                                                   "</CDevicePropertyRecord>")));
    QList<CDevicePropertyRecord> properties;
    payload.properties(properties);
    QCOMPARE(properties.size(), 1);
    // A reader adds to what the payload holds (reading from the clipboard empties it first).
    QVERIFY(payload.setXmlData(deviceDocument("1")));
    payload.properties(properties);
    QCOMPARE(properties.size(), 2);
    // Two devices, or malformed text: false.
    payload.clearData();
    QByteArray two = deviceDocument("1");
    two.replace("</qvAmpPropertyValues>", "<CDeviceRecord/></qvAmpPropertyValues>");
    QVERIFY(!payload.setXmlData(two));
    payload.properties(properties);
    QVERIFY(properties.isEmpty());
    QVERIFY(!payload.setXmlData("<qvAmpPropertyValues"));
}

void TestClipboard::hostileDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    QByteArray big = deviceDocument("1");
    big.append(QByteArray(17 * 1024 * 1024, ' '));
    QTest::newRow("17 MiB") << big;
    QTest::newRow("a document type with an entity")
        << QByteArray("<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><GroupRecordList version=\"1\">"
                      "<CGroupRecord id=\"1\"><m_displayName>&c;</m_displayName></CGroupRecord></GroupRecordList>");
    QByteArray deep = "<GroupRecordList version=\"1\">";
    for (int i = 0; i < 65; ++i)
        deep += "<CGroupRecord id=\"1\">";
    for (int i = 0; i < 65; ++i)
        deep += "</CGroupRecord>";
    QTest::newRow("65 nested nodes") << QByteArray(deep + "</GroupRecordList>");
    QByteArray many = "<DeviceChannelRecordList version=\"1\">";
    for (int i = 0; i < 100001; ++i)
        many += "<x/>";
    QTest::newRow("more than 100000 elements") << QByteArray(many + "</DeviceChannelRecordList>");
}

void TestClipboard::hostileDocuments()
{
    QFETCH(QByteArray, document);
    Project p;
    CDeviceClipboardData device(p.controller());
    CGroupNodeClipboardData groups(p.controller());
    CDeviceChannelClipboardData channels(p.controller());
    QVERIFY(groups.addGroupNode(QString::number(p.front)));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!device.setXmlData(document));
    QVERIFY(!groups.setXmlData(document));
    QVERIFY(!channels.setXmlData(document));
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    // Refused: the payload is left empty.
    QVERIFY(groups.groupNodeList().isEmpty());
    QCOMPARE(groups.mime(), 0u);
}

void TestClipboard::menuBase()
{
    QAction action(QStringLiteral("Panel"));
    action.setCheckable(true);
    struct Panel : CMenuBase
    {
        using CMenuBase::CMenuBase;
        using CMenuBase::setActivationBlock;
    } panel(&action);
    QVERIFY(panel.windowFlags() & Qt::Popup);
    QVERIFY(panel.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
    action.setChecked(true);
    panel.resize(100, 60);
    panel.show();
    panel.setActivationBlock(true);
    panel.hide();
    QVERIFY(!action.isChecked());
    QVERIFY(panel.activationBlock());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(waitUntil([&] { return !panel.activationBlock(); }, 1000));
    QVERIFY(clock.elapsed() >= 140);
    // Fading out: 300 ms, then hidden, its action unchecked.
    action.setChecked(true);
    panel.show();
    clock.restart();
    panel.animatedClose();
    QVERIFY(panel.isVisible());
    QVERIFY(waitUntil([&] { return !panel.isVisible(); }, 2000));
    QVERIFY(clock.elapsed() >= 290);
    QVERIFY(!action.isChecked());
}

TESK_GUI_TEST_MAIN(TestClipboard)

#include "tst_clipboard.moc"
