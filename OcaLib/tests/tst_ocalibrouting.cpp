// Notifications from the local handlers to the device holding the session, the EQ filter's
// object fields, the device name, and the monitoring form of device value changes.

#include "COcaDriver.h"
#include "COcaLib.h"
#include "OcaLibNode.h"
#include "OcaLibRig.h"
#include "ProxyNotificationBuilder.h"
#include "qvOcaMultiValueProperty.h"

#include "CRemoteDriver.h"
#include "OcaDeviceManagerProxy.h"
#include "OcaGainProxy.h"
#include "OcaReadingSensorProxies.h"
#include "OcaSensorProxy.h"
#include "OcaTypedActuatorProxies.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using Bytes = std::vector<unsigned char>;

Q_DECLARE_METATYPE(Bytes)

namespace {

constexpr quint32 Tovan = 0xA7000307;

// The instance with the shipping driver and its handlers, beside a scripted device reached
// through a real session; one Tovan (id 1) listed with that session.
struct Routing
{
    explicit Routing(CRemoteDriver *remote)
    {
        COcaLib::freeInstance();
        COcaLib::createInstance(remote, nullptr);
        lib = COcaLib::instance();
        lib->createDeviceManagerEventHandler();
        lib->ocaEventHandlersCreateAndAdd();
        QObject::connect(lib, &COcaLib::requestNewDeviceId, [](DeviceUniqueId &id) { id = 1; });
        COcaDeviceIdent ident;
        ident.m_guid = Tovan;
        ident.m_remId = CRemId(1, 5);
        DeviceUniqueId id = 0;
        lib->deviceList().add(COcaDeviceAddress(ident.m_remId, IFC_First), ident, id,
                              OcaDeviceSourceFound);
        lib->deviceList().onDeviceConnectResult(1, rig.session(), false);
        device = lib->deviceList().device(1);
        // As the connection delegate reports it: the list starts handing changes over.
        QMetaObject::invokeMethod(lib, "onDeviceConnectionEstablished", Qt::DirectConnection,
                                  Q_ARG(OcaLibSessionId, rig.session()));
    }
    ~Routing() { COcaLib::freeInstance(); }

    // The object number of the named driver object, monitored (a subscription under way).
    quint32 monitored(const QString &name, int channel = 1, int record = 0)
    {
        CMonitorPropertyData data;
        data.setPropertyName(name);
        data.setChannelNumber(channel);
        data.setRecordNumber(record);
        COcaObjectNumber ono;
        if (!lib->monitorData2Ono(data, 1, ono)) {
            return 0;
        }
        device->addProperty(ono.value());
        return device->monitorProperty(true, ono.value()) ? ono.value() : 0;
    }
    OcaStatus deliver(quint32 handler, int level, int index, const Bytes &value, quint32 emitter,
                      quint16 session)
    {
        auto *root = dynamic_cast<OcaEventHandler *>(lib->eventHandler(handler));
        return ProxyNotificationBuilder::Property(std::uint16_t(level), std::uint16_t(index), value)
            .Emitter(emitter)
            .DeliverTo(*root, session);
    }

    OcaLibRig rig;
    COcaLib *lib = nullptr;
    AOcaDevice *device = nullptr;
};

} // namespace

class TestOcaLibRouting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void values_data();
    void values();
    void filterObjects_data();
    void filterObjects();
    void deviceName_data();
    void deviceName();
    void monitoringForm();
    void monitorData2Ono();
    void monitorData2OnoEveryDriverName();

private:
    std::unique_ptr<CRemoteDriver> m_remote;
};

void TestOcaLibRouting::initTestCase()
{
    registerOcaLibMetaTypes();
    QString why;
    m_remote = openShippingDriver(&why);
    QVERIFY2(m_remote, qPrintable(why));
}

void TestOcaLibRouting::cleanupTestCase()
{
    m_remote.reset();
}

void TestOcaLibRouting::values_data()
{
    QTest::addColumn<quint32>("handler");
    QTest::addColumn<int>("level");
    QTest::addColumn<Bytes>("wire");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("session"); // -1: the device's, else this one
    QTest::addColumn<bool>("subscribed");
    QTest::addColumn<QVariant>("expected"); // invalid: nothing reaches the property

    auto row = [](const char *name, quint32 handler, int level, Bytes wire, const char *property,
                  QVariant expected, int session = -1, bool subscribed = true) {
        QTest::newRow(name) << handler << level << wire << QString::fromLatin1(property) << session
                            << subscribed << expected;
    };
    row("double (gain)", COcaLib::GainHandler, OcaGainProxy::Level, ProxyWire(-12.0f),
        "Config_FreqGenLevel", -12.0);
    row("int (int32 actuator)", COcaLib::Int32ActuatorHandler, OcaInt32ActuatorProxy::Level,
        ProxyWire(std::int32_t(2)), "En_En_ModeAV", 2);
    row("uint (uint32 actuator)", COcaLib::Uint32ActuatorHandler, OcaUint32ActuatorProxy::Level,
        ProxyWire(std::uint32_t(1)), "En_En_ModeAV", 1u);
    row("QString (string actuator)", COcaLib::StringActuatorHandler, OcaStringActuatorProxy::Level,
        ProxyWire(OcaString("Main L")), "Config_ChannelName", QStringLiteral("Main L"));
    row("double (temperature sensor)", COcaLib::TemperatureSensorHandler,
        OcaTemperatureSensorProxy::Level, ProxyWire(42.0f), "ChStatus_AmpTemperature", 42.0);
    row("session 0", COcaLib::GainHandler, OcaGainProxy::Level, ProxyWire(-12.0f),
        "Config_FreqGenLevel", QVariant(), 0);
    row("unknown session", COcaLib::GainHandler, OcaGainProxy::Level, ProxyWire(-12.0f),
        "Config_FreqGenLevel", QVariant(), 77);
    row("unsubscribed emitter", COcaLib::GainHandler, OcaGainProxy::Level, ProxyWire(-12.0f),
        "Config_FreqGenLevel", QVariant(), -1, false);
}

void TestOcaLibRouting::values()
{
    QFETCH(quint32, handler);
    QFETCH(int, level);
    QFETCH(Bytes, wire);
    QFETCH(QString, property);
    QFETCH(int, session);
    QFETCH(bool, subscribed);
    QFETCH(QVariant, expected);

    Routing routing(m_remote.get());
    QVERIFY(routing.device);
    quint32 ono = 0;
    if (subscribed) {
        ono = routing.monitored(property);
    } else {
        CMonitorPropertyData data;
        data.setPropertyName(property);
        data.setChannelNumber(1);
        COcaObjectNumber number;
        QVERIFY(routing.lib->monitorData2Ono(data, 1, number));
        ono = number.value();
        routing.device->addProperty(ono);
    }
    QVERIFY(ono != 0);
    const quint16 to = session < 0 ? routing.rig.session() : quint16(session);
    QCOMPARE(routing.deliver(handler, level, 1, wire, ono, to), OCASTATUS_OK);
    const QVariant value = routing.device->propertyValue(ono);
    if (!expected.isValid()) {
        QVERIFY2(!value.isValid(), qPrintable(value.toString()));
        return;
    }
    QCOMPARE(value.toString(), expected.toString());
}

void TestOcaLibRouting::filterObjects_data()
{
    QTest::addColumn<int>("propertyId");
    QTest::addColumn<uint>("object");
    const uint objects[] = { 0x703, 0x704, 0x702, 0x709, 0x700, 0x706, 0x701, 0x707, 0x705, 0x708 };
    for (int id = 1; id <= 10; ++id) {
        QTest::addRow("id %d", id) << id << objects[id - 1];
    }
    QTest::newRow("id 11 keeps") << 11 << 0x7FFu;
    QTest::newRow("id 0 keeps") << 0 << 0x7FFu;
}

void TestOcaLibRouting::filterObjects()
{
    QFETCH(int, propertyId);
    QFETCH(uint, object);

    // The band's object number with channel 2 and record 7; only the object field changes.
    COcaObjectNumber band(0);
    band.setType(1);
    band.setObjectNumber(0x7FF);
    band.setChannelNumber(2);
    band.setRecordNumber(7);
    COcaObjectNumber expected = band;
    expected.setObjectNumber(object);
    QCOMPARE(COcaLib::filterObjectNumber(band.value(), propertyId), expected.value());
}

void TestOcaLibRouting::deviceName_data()
{
    QTest::addColumn<quint32>("emitter");
    QTest::addColumn<bool>("subscribed");
    QTest::addColumn<bool>("arrives");
    QTest::newRow("device manager, subscribed") << 1u << true << true;
    QTest::newRow("other emitter") << 2u << true << false;
    QTest::newRow("no device-manager subscription") << 1u << false << false;
}

void TestOcaLibRouting::deviceName()
{
    QFETCH(quint32, emitter);
    QFETCH(bool, subscribed);
    QFETCH(bool, arrives);

    Routing routing(m_remote.get());
    CMonitorPropertyData data;
    data.setPropertyName(QStringLiteral("Settings_DeviceName"));
    COcaObjectNumber ono;
    QVERIFY(routing.lib->monitorData2Ono(data, 1, ono));
    if (subscribed) {
        routing.device->addProperty(ono.value());
        QVERIFY(routing.device->monitorProperty(true, ono.value()));
        QVERIFY(Proxy::COcaDeviceManagerProperty::m_subscribeCounter.value(routing.rig.session()) !=
                0);
    } else {
        routing.device->addProperty(ono.value());
    }
    QCOMPARE(routing.deliver(COcaLib::DeviceManagerHandler, OcaDeviceManagerProxy::Level, 4,
                             ProxyWire(OcaString("Stage left")), emitter, routing.rig.session()),
             OCASTATUS_OK);
    const QVariant value = routing.device->propertyValue(ono.value());
    QCOMPARE(value.toString() == QStringLiteral("Stage left"), arrives);
}

void TestOcaLibRouting::monitoringForm()
{
    Routing routing(m_remote.get());
    QSignalSpy changed(routing.lib, &COcaLib::deviceValueChanged);
    const quint32 temperature = routing.monitored(QStringLiteral("ChStatus_AmpTemperature"), 3);
    QVERIFY(temperature != 0);
    QCOMPARE(routing.deliver(COcaLib::TemperatureSensorHandler, OcaTemperatureSensorProxy::Level, 1,
                             ProxyWire(40.0f), temperature, routing.rig.session()),
             OCASTATUS_OK);
    // The device list hands the change over on the main thread.
    QTRY_COMPARE(changed.size(), 1);
    auto data = changed[0].at(1).value<CMonitorPropertyData>();
    QCOMPARE(changed[0].at(0).toUInt(), 1u);
    QCOMPARE(data.propertyName(), QStringLiteral("ChStatus_AmpTemperature"));
    QCOMPARE(data.channelNumber(), 3);
    QCOMPARE(data.recordNumber(), 0);
    QVERIFY(data.isMonitoring());
    QCOMPARE(changed[0].at(2).toUInt(), temperature);
    QCOMPARE(changed[0].at(3).toDouble(), 40.0);

    // An object number without a property is reported with flags 0.
    COcaObjectNumber other(temperature);
    other.setChannelNumber(4);
    QVERIFY(QMetaObject::invokeMethod(routing.lib, "onDeviceValueChanged", Qt::DirectConnection,
                                      Q_ARG(DeviceUniqueId, 1), Q_ARG(uint, other.value()),
                                      Q_ARG(QVariant, 30.0)));
    QCOMPARE(changed.size(), 2);
    data = changed[1].at(1).value<CMonitorPropertyData>();
    QCOMPARE(data.propertyName(), QStringLiteral("ChStatus_AmpTemperature"));
    QCOMPARE(int(data.propertyFlags()), 0);
    QCOMPARE(data.channelNumber(), 4);

    // A device without a driver GUID emits nothing.
    QVERIFY(QMetaObject::invokeMethod(routing.lib, "onDeviceValueChanged", Qt::DirectConnection,
                                      Q_ARG(DeviceUniqueId, 42), Q_ARG(uint, temperature),
                                      Q_ARG(QVariant, 30.0)));
    QCOMPARE(changed.size(), 2);
}

void TestOcaLibRouting::monitorData2Ono()
{
    Routing routing(m_remote.get());
    CMonitorPropertyData data;
    data.setPropertyName(QStringLiteral("Config_PotiLevel"));
    data.setChannelNumber(3);
    data.setRecordNumber(2);
    COcaObjectNumber ono;
    QVERIFY(routing.lib->monitorData2Ono(data, 1, ono));
    QCOMPARE(ono.type(), 1u);
    QCOMPARE(ono.boxNumber(), 0x02u);
    QCOMPARE(ono.objectNumber(), 0x03u);
    QCOMPARE(ono.channelNumber(), 3u);
    QCOMPARE(ono.recordNumber(), 2u);

    const COcaObjectNumber kept(0x12345678);
    COcaObjectNumber unchanged = kept;
    data.setPropertyName(QStringLiteral("No_Such_Property"));
    QVERIFY(!routing.lib->monitorData2Ono(data, 1, unchanged));
    QCOMPARE(unchanged.value(), kept.value());
    data.setPropertyName(QStringLiteral("Config_PotiLevel"));
    QVERIFY(!routing.lib->monitorData2Ono(data, 42, unchanged)); // no such device
    QCOMPARE(unchanged.value(), kept.value());
}

// Every name of the device's driver: the number it resolves to is the one of the driver's
// definition (speaker 1), with the channel and record asked for.
void TestOcaLibRouting::monitorData2OnoEveryDriverName()
{
    Routing routing(m_remote.get());
    const auto guid = routing.lib->deviceList().driverGuid(1);
    QSet<QString> names;
    // Box and object byte: the bits above are the channel's.
    for (quint32 number = 0; number <= 0x1FFF; ++number) {
        const QString name = m_remote->objectName(guid, quint16(number));
        if (!name.isEmpty())
            names.insert(name);
    }
    QVERIFY(names.size() > 50);
    for (const QString &name : qAsConst(names)) {
        quorvel::RemLib::RemoteDriver::CObjectDef def;
        def.m_mask = quorvel::RemLib::RemoteDriver::ObjectDefObjectNumber;
        const bool known = m_remote->object(guid, 1, name, def) == 0;
        CMonitorPropertyData data;
        data.setPropertyName(name);
        data.setChannelNumber(2);
        data.setRecordNumber(1);
        COcaObjectNumber ono;
        QCOMPARE(routing.lib->monitorData2Ono(data, 1, ono), known);
        if (!known)
            continue;
        QCOMPARE(ono.type(), 1u);
        QCOMPARE(ono.boxNumber(), (unsigned(def.m_objectNumber) >> 8) & 0x1Fu);
        QCOMPARE(ono.objectNumber(), unsigned(def.m_objectNumber) & 0xFFu);
        QCOMPARE(ono.channelNumber(), 2u);
        QCOMPARE(ono.recordNumber(), 1u);
    }
}

QTEST_GUILESS_MAIN(TestOcaLibRouting)
#include "tst_ocalibrouting.moc"
