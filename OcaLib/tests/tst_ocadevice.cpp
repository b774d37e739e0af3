// The device base and the models over the driver fixture database, extended with the rows
// these cases need; sends are counted at a scripted device.

#include "AOcaDevice.h"
#include "COcaDeviceCommands.h"
#include "COcaDeviceModels.h"
#include "COcaDeviceProperty.h"
#include "COcaLib.h"
#include "OcaLibRig.h"
#include "proxy/COcaActuatorWrappers.h"
#include "qvOcaFilterLxProperty.h"

#include "CRemoteDriver.h"
#include "CqvOcaClearSettingsProxy.h"
#include "DriverFixture.h"
#include "OcaTimeOfDay.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CException.h"

#include <QtTest>

#include <functional>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using Bytes = std::vector<unsigned char>;
using DeviceCall = std::function<bool(AOcaDevice &)>;

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(DeviceCall)

namespace {
constexpr quint32 ClearOno = 10002;
const std::uint16_t Agent = CqvOcaClearSettingsProxy::Level;
const OcaIfcHandle Ifc = IFC_First;
const COcaDeviceAddress Address(CRemId(1, 5), Ifc); // "1.05"

// Driver objects of the rows below, channel and record 0.
quint32 driverOno(quint16 driverObject, unsigned channel = 0, unsigned record = 0)
{
    COcaObjectNumber number(0);
    number.setType(1);
    number.setBoxNumber((driverObject >> 8) & 0x1F);
    number.setObjectNumber(driverObject & 0xFF);
    number.setChannelNumber(channel);
    number.setRecordNumber(record);
    return number;
}
constexpr quint16 SpeakerIdObject = 271;
constexpr quint16 NoClassObject = 293;
constexpr quint16 ResetObject = 288;
constexpr quint16 WinkObject = 289;
constexpr quint16 ClampObject = 290;
constexpr quint16 OddClassObject = 291;
constexpr quint16 ArrayObject = 292;
constexpr quint16 MuteObject = 267; // two-state
constexpr quint16 EqFrequency = 1792;
constexpr quint16 EqQ = 1793;

QStringList fixtureRows()
{
    QStringList rows {
        "INSERT INTO Guids VALUES ('A7000008', 'Lx', '1.0', 1)",
        "INSERT INTO Guids VALUES ('A7000108', 'Lx', '1.1', 1)",
        "INSERT INTO Guids VALUES ('A700000A', 'Ulvo', '1.0', 1)",
        "INSERT INTO Guids VALUES ('A7000407', 'Tovan', '1.4', 1)",
        "INSERT INTO Guids VALUES ('A7000007', 'Tovan', '1.0', 1)",
        "INSERT INTO ObjectClasses VALUES (9, '1.1.1.1.5', 'Int32')",
        "INSERT INTO ObjectClasses VALUES (13, '1.1.1.1', 'none')",
        "INSERT INTO ObjectClasses VALUES (14, '1.1.1.21', 'Wink')",
        "INSERT INTO ObjectClasses VALUES (15, '1.1.1.1.6', 'Array')",
        "UPDATE objects SET ObjectClass = 9 WHERE id = 11",
        "INSERT INTO objects VALUES (100, 'Fixed_ResetAllSettings', 288, 0, 0, 0.0, 1.0, 1.0, "
        "'%1d', 3, '', 0, '0', 1, 0, 9, 'Reset', '', 0, 0)",
        "INSERT INTO objects VALUES (101, 'Status_Wink', 289, 0, 0, 0.0, 65535.0, 1.0, '%5d', 3, "
        "'', 0, '0', 2, 0, 14, 'Wink', '', 0, 0)",
        "INSERT INTO objects VALUES (102, 'Clamp_Gain', 290, 4, 0, -20.0, 10.0, 0.5, '%5.1ddB', 3, "
        "'', 0, '0', 2, 0, 1, 'Clamp', '', 0, 0)",
        "INSERT INTO objects VALUES (103, 'Odd_Class', 291, 4, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0, "
        "'0', 1, 0, 13, 'Odd', '', 0, 0)",
        "INSERT INTO objects VALUES (104, 'Array_Data', 292, 0, 0, 0.0, 0.0, 1.0, '%s', 1, '', 0, "
        "'', 0, 0, 15, 'Array', '', 0, 0)",
        "INSERT INTO objects VALUES (106, 'No_Class', 293, 0, 0, 0.0, 1.0, 1.0, '%1d', 3, '', 0, "
        "'0', 1, 0, 0, 'No class', '', 0, 0)",
        "INSERT INTO objects VALUES (105, 'High_Box', 58640, 4, 8, 0.0, 1.0, 1.0, '%1d', 3, '', 0, "
        "'0', 1, 0, 1, 'High', '', 0, 0)",
    };
    const char *const eqNames[] = { "Eq_Fg",  "Eq_Q",      "Eq_Vdb", "Eq_Mode",  "Eq_Enable",
                                    "Eq_Order", "Eq_Fg2", "Eq_Q2", "Eq_Order2", "Eq_Vdb2" };
    for (int i = 0; i < 10; ++i) {
        rows << QStringLiteral("INSERT INTO objects VALUES (%1, '%2', %3, 4, 16, 0.0, 20000.0, "
                               "0.1, '%5.1d', 3, '', 0, '0', 4, 0, 1, 'Eq', '', 0, 0)")
                    .arg(110 + i)
                    .arg(QLatin1String(eqNames[i]))
                    .arg(1792 + i);
    }
    for (const char *guid : { "A7000009", "A7000307", "A7000407", "A7000008", "A7000108",
                              "A700000A" }) {
        rows << QStringLiteral("INSERT INTO guidsandobjects SELECT id, '%1' FROM objects WHERE "
                               "id BETWEEN 100 AND 106 OR (id = 11 AND '%1' <> 'A7000009')")
                    .arg(QLatin1String(guid));
    }
    for (const char *guid : { "A7000008", "A7000108" }) {
        rows << QStringLiteral("INSERT INTO guidsandobjects SELECT id, '%1' FROM objects WHERE "
                               "id BETWEEN 110 AND 119")
                    .arg(QLatin1String(guid));
    }
    return rows;
}

COcaDeviceIdent identOf(quint32 guid)
{
    COcaDeviceIdent ident;
    ident.m_guid = guid;
    ident.m_remId = CRemId(1, 5);
    return ident;
}

// The library instance for cases without a device on the other side.
struct Instance
{
    Instance()
    {
        COcaLib::freeInstance();
        COcaLib::createInstance(nullptr, nullptr);
    }
    ~Instance() { COcaLib::freeInstance(); }
};
} // namespace

class TestOcaDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void factories_data();
    void factories();
    void createOno();
    void propertyCreationErrors();
    void writingWithoutSession();
    void writeBeforeTheSessionGoesOutWithIt();
    void writingCreatesSendsAndRemoves();
    void sendOnlyWritesInARow();
    void arrayDataTooLarge();
    void speakerIds();
    void receivedValuesClamp_data();
    void receivedValuesClamp();
    void notifications();
    void releaseKeepsTheLastWrites();
    void propertyReportsReachTheDevice();
    void deviceGoesWithAFinishQueued();
    void readsOfTwoDevicesOverlap();
    void agentCommands_data();
    void agentCommands();
    void oldTovan();
    void agentCommandsWithoutSession();
    void modelIdentAndAccess();
    void eqBandCache();
    void batchedAddMatchesSingleAdds();
    void allObjectsAndDestruction();
    void deviceGoesInASession();

private:
    std::unique_ptr<AOcaDevice> device(quint32 guid) const
    {
        return std::unique_ptr<AOcaDevice>(
            AOcaDevice::createObject(Address, identOf(guid), m_driver.get(), nullptr));
    }

    std::unique_ptr<CRemoteDriver> m_remote;
    std::unique_ptr<COcaDriver> m_driver;
};

void TestOcaDevice::initTestCase()
{
    registerOcaLibMetaTypes();
    // Local time two hours ahead of UTC, for the device clock.
    qputenv("TZ", "XST-2");
    tzset();
    QVERIFY(DriverFixture::install(fixtureRows()));
    try {
        m_remote = std::make_unique<CRemoteDriver>();
    } catch (quorvel::CoreLib::CException *error) {
        delete error;
        QFAIL("driver fixture did not open");
    }
    m_remote->setDeviceAccessLevel(1);
    m_driver = std::make_unique<COcaDriver>(m_remote.get());
}

void TestOcaDevice::cleanupTestCase()
{
    m_driver.reset();
    m_remote.reset();
    DriverFixture::uninstall();
}

void TestOcaDevice::factories_data()
{
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<QString>("addressClass"); // the address factory
    QTest::addColumn<QString>("guidClass"); // the GUID factory; empty: null
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("speaker");
    QTest::addColumn<quint32>("driverGuid");

    QTest::newRow("7 Tovan") << 0xA7000307u << "COcaDeviceTovan" << "COcaDeviceTovan" << 4 << 71
                             << 0xA7000307u;
    QTest::newRow("8 Lx") << 0xA7000108u << "COcaDeviceLx" << "COcaDeviceLx" << 4 << 71
                          << 0xA7000108u;
    QTest::newRow("9 Pessa, newest of the model")
        << 0xA7000209u << "COcaDevicePessa" << "COcaDevicePessa" << 4 << 71 << 0xA7000109u;
    QTest::newRow("10 Ulvo") << 0xA700000Au << "COcaDeviceUlvo" << "COcaDeviceUlvo" << 4 << 71
                             << 0xA700000Au;
    QTest::newRow("11 Wendo") << 0xA700000Bu << "COcaDeviceWendo" << "COcaDeviceWendo" << 4
                              << 71 << 0xA700000Bu;
    QTest::newRow("161 Vantor") << 0xA70000A1u << "COcaDeviceVantor" << "COcaDeviceVantor" << 1
                                << 6 << 0u;
    QTest::newRow("12 unknown") << 0xA700000Cu << "COcaDeviceUnknown" << QString() << 0 << 0
                                << 0u;
    QTest::newRow("known model, GUID not in the database")
        << 0xA7000F09u << "COcaDevicePessa" << "COcaDevicePessa" << 4 << 71 << 0xA7000109u;
}

void TestOcaDevice::factories()
{
    QFETCH(quint32, guid);
    QFETCH(QString, addressClass);
    QFETCH(QString, guidClass);
    QFETCH(int, channels);
    QFETCH(int, speaker);
    QFETCH(quint32, driverGuid);

    const auto byAddress = device(guid);
    QVERIFY(byAddress);
    QCOMPARE(QString::fromLatin1(byAddress->metaObject()->className()).section("::", -1),
             addressClass);
    QCOMPARE(byAddress->channelCount(), channels);
    QCOMPARE(byAddress->channels().size(), channels);
    QCOMPARE(byAddress->address(), Address);
    QVERIFY(byAddress->hasIdent());
    QCOMPARE(byAddress->ident().m_guid, guid);
    QCOMPARE(byAddress->driverGuid().value(), driverGuid);
    for (int channel = 1; channel <= channels; ++channel) {
        QCOMPARE(byAddress->channels().at(channel - 1).m_channelNumber, channel);
        QCOMPARE(int(byAddress->speakerId(channel)), speaker);
        QCOMPARE(int(byAddress->oldSpeakerId(channel)), 0);
    }
    QCOMPARE(byAddress->communication(), 2);
    QCOMPARE(byAddress->source(), OcaDeviceSourceNone);

    std::unique_ptr<AOcaDevice> byGuid(AOcaDevice::createObject(guid, m_driver.get(), nullptr));
    if (guidClass.isEmpty()) {
        QVERIFY(!byGuid);
        return;
    }
    QVERIFY(byGuid);
    QCOMPARE(QString::fromLatin1(byGuid->metaObject()->className()).section("::", -1), guidClass);
    QVERIFY(!byGuid->hasIdent());
}

void TestOcaDevice::createOno()
{
    const auto pessa = device(0xA7000009);
    COcaObjectNumber number(0x12345678);
    QVERIFY(pessa->createOno(number, CDevicePropertyKey(1, 3, "Config_SpeakerId", 2), 0));
    QCOMPARE(number.value(), driverOno(SpeakerIdObject, 3, 2));
    // The box byte keeps its low five bits: 0xE5 -> 5.
    QVERIFY(pessa->createOno(number, CDevicePropertyKey(1, 1, "High_Box", 7), 0));
    QCOMPARE(number.boxNumber(), 5u);
    QCOMPARE(number.objectNumber(), 0x10u);
    QCOMPARE(number.channelNumber(), 1u);
    QCOMPARE(number.recordNumber(), 7u);
    const quint32 before = number;
    QVERIFY(!pessa->createOno(number, CDevicePropertyKey(1, 1, "No_Such_Object", 0), 0));
    QCOMPARE(number.value(), before);
}

void TestOcaDevice::propertyCreationErrors()
{
    const auto pessa = device(0xA7000009);
    QSignalSpy errors(pessa.get(), &AOcaDevice::errorMessage);
    // Without a library instance nothing is made.
    pessa->addProperty(driverOno(MuteObject));
    QVERIFY(!pessa->containsProperty(driverOno(MuteObject)));

    Instance instance;
    pessa->addProperty(driverOno(NoClassObject));
    QVERIFY(!pessa->containsProperty(driverOno(NoClassObject)));
    QCOMPARE(errors.size(), 1);
    const auto data = errors.at(0).at(0).value<COcaErrorData>();
    QCOMPARE(data.errorMessage(),
             QStringLiteral("Missing classId for Ono '0x10000125' of device 1.05 (a7000009)"));
    QCOMPARE(data.module(), QStringLiteral("OCA"));
    QCOMPARE(data.method(), QStringLiteral("createSingleValueProperty"));
    QCOMPARE(data.errorCode(), COcaErrorData::OcaError);

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("^Unknown classId 13 in "));
    pessa->addProperty(driverOno(OddClassObject, 1));
    QVERIFY(!pessa->containsProperty(driverOno(OddClassObject, 1)));
    // Not in the database: silently nothing.
    pessa->addProperty(driverOno(0x3FF));
    QCOMPARE(pessa->propertyCount(), 0);
    QCOMPARE(errors.size(), 1);

    // Twice the same number: one property, with the definition's flags.
    pessa->addProperty(driverOno(MuteObject, 1));
    pessa->addProperty(driverOno(MuteObject, 1));
    QCOMPARE(pessa->propertyCount(), 1);
    QVERIFY(qobject_cast<Actuator::COcaSwitchActuator *>(pessa->property(driverOno(MuteObject, 1))));
    QCOMPARE(int(pessa->property(driverOno(MuteObject, 1))->propertyFlags()), 3);
    pessa->removeProperty(0x12345);
    QCOMPARE(pessa->propertyCount(), 1);
}

void TestOcaDevice::writingWithoutSession()
{
    Instance instance;
    const auto pessa = device(0xA7000009);
    const quint32 mute = driverOno(MuteObject, 1);
    pessa->setCommunication(1);
    QVERIFY(!pessa->setPropertyValue(mute, 1.0));
    QVERIFY(!pessa->containsProperty(mute));

    pessa->addProperty(mute);
    QVERIFY(pessa->setPropertyValue(mute, 1.0));
    QCOMPARE(pessa->propertyValue(mute), QVariant(1.0));
    QCOMPARE(pessa->property(mute)->lastSentHandle(), 0u);
    QCOMPARE(pessa->propertyValue(driverOno(MuteObject, 2)), QVariant());
}

// A write made while the device has no session yet (found, its session still being opened)
// reaches the device once the session is up, whether the value is monitored or not.
void TestOcaDevice::writeBeforeTheSessionGoesOutWithIt()
{
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    const quint32 clamp = driverOno(ClampObject, 1);
    rig.answer(clamp, OcaGainProxy::Level, 2);
    pessa->addProperty(clamp);
    QVERIFY(pessa->setPropertyValue(clamp, 2.0));
    QVERIFY(pessa->setPropertyValue(clamp, 3.0));
    pessa->setSessionId(rig.session(), false);
    QTRY_COMPARE_WITH_TIMEOUT(rig.count(clamp, OcaGainProxy::Level, 2), 1u, 3000);
    QCOMPARE(rig.sent(clamp, OcaGainProxy::Level, 2).front().bytes, ProxyWire(3.0f));
    QTRY_COMPARE_WITH_TIMEOUT(pessa->property(clamp)->handleCount(), 0, 3000);
    QVERIFY(!pessa->property(clamp)->hasToSendValue());
}

void TestOcaDevice::writingCreatesSendsAndRemoves()
{
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    const quint32 speaker = driverOno(SpeakerIdObject, 2);
    rig.answer(speaker, OcaInt32ActuatorProxy::Level, 2);
    QVERIFY(pessa->setPropertyValue(speaker, 12));
    QVERIFY(pessa->containsProperty(speaker));
    QCOMPARE(pessa->property(speaker)->subscriptionMode(), COcaDeviceProperty::NoSubscription);
    QTRY_COMPARE_WITH_TIMEOUT(rig.count(speaker, OcaInt32ActuatorProxy::Level, 2), 1u, 3000);
    QCOMPARE(rig.sent(speaker, OcaInt32ActuatorProxy::Level, 2).front().bytes,
             ProxyWire(std::int32_t(12)));
    // The loudspeaker check is not made on the creating path.
    QCOMPARE(int(pessa->speakerId(2)), 71);
    QTRY_VERIFY_WITH_TIMEOUT(!pessa->containsProperty(speaker), 3000);
    QCOMPARE(rig.adds(), 0u);

    QVERIFY(!pessa->setPropertyValue(driverOno(NoClassObject), QStringLiteral("x")));
}

void TestOcaDevice::sendOnlyWritesInARow()
{
    // Three winks, each made while the previous one is unanswered, and the finish of the first
    // reaching the device only after the third has been stored to follow the second: the
    // wink property stays until its last write has been answered, and every wink goes out.
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    const quint32 wink = driverOno(WinkObject);
    const std::uint16_t level = CqvOcaWinkActuatorProxy::Level;
    rig.answer(wink, level, 2);
    ScriptedOcaDevice &amp = rig.rig.device;
    // Waits without running the event loop, so that queued completions stay where they are.
    const auto until = [](const std::function<bool()> &done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 3000) {
            QThread::msleep(1);
        }
        return done();
    };

    amp.Hold();
    pessa->wink(OcaWinkMode(0), 10);
    COcaDeviceProperty *target = pessa->property(wink);
    QVERIFY(target != nullptr);
    const quint32 first = target->lastSentHandle();
    QVERIFY(first != 0);
    pessa->wink(OcaWinkMode1, 300);
    QVERIFY(target->hasToSendValue());
    QVERIFY(until([&] { return amp.Waiting().size() == 1; }));
    // The first answer goes out alone; the second write's answer is held.
    amp.Release();
    QVERIFY(until([&] { return amp.Waiting().empty(); }));
    amp.Hold();
    // Only the property's completion runs (the completion queue's pass, posted to the
    // application): it sends the second wink, while its finish waits in the device's queue.
    QVERIFY(until([&] {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
        return target->lastSentHandle() != first;
    }));
    QVERIFY(target->lastSentHandle() != 0);
    pessa->wink(OcaWinkMode(3), 63);
    QVERIFY(target->hasToSendValue());

    amp.Release();
    const auto sent = [&] { return rig.sent(wink, level, 2); };
    QTRY_VERIFY2_WITH_TIMEOUT(sent().size() == 3, qPrintable(describe(amp.Commands())), 3000);
    QCOMPARE(sent().at(0).bytes, ProxyWire(std::uint16_t(0x000A)));
    QCOMPARE(sent().at(1).bytes, ProxyWire(std::uint16_t(0x012C)));
    QCOMPARE(sent().at(2).bytes, ProxyWire(std::uint16_t(0x033F)));
    QTRY_VERIFY_WITH_TIMEOUT(!pessa->containsProperty(wink), 3000);
    QCOMPARE(rig.total(), 3u);
}

void TestOcaDevice::arrayDataTooLarge()
{
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    QSignalSpy errors(pessa.get(), &AOcaDevice::errorMessage);
    const quint32 array = driverOno(ArrayObject);
    QVERIFY(!pessa->setPropertyValue(array, QByteArray(65536, 'a')));
    QCOMPARE(errors.size(), 1);
    const auto data = errors.at(0).at(0).value<COcaErrorData>();
    QCOMPARE(data.errorMessage(),
             QStringLiteral("Array data of 65536 bytes for Ono '0x10000124' of device 1.05 "
                            "(a7000009) exceeds 65535 bytes."));
    QCOMPARE(data.method(), QStringLiteral("setPropertyValue"));
    QVERIFY(!pessa->containsProperty(array));
    QCOMPARE(rig.total(), 0u);
}

void TestOcaDevice::speakerIds()
{
    Instance instance;
    const auto pessa = device(0xA7000009);
    pessa->setCommunication(1);
    const quint32 speaker = driverOno(SpeakerIdObject, 2);
    pessa->addProperty(speaker);
    QVERIFY(pessa->setPropertyValue(speaker, 12));
    QCOMPARE(int(pessa->speakerId(2)), 12);
    QCOMPARE(int(pessa->oldSpeakerId(2)), 71);
    QCOMPARE(int(pessa->speakerId(1)), 71);
    // A notified value changes it too; another object does not.
    QVERIFY(pessa->checkSpeakerIdChange(speaker, 14.0));
    QCOMPARE(int(pessa->speakerId(2)), 14);
    QCOMPARE(int(pessa->oldSpeakerId(2)), 12);
    QVERIFY(!pessa->checkSpeakerIdChange(driverOno(MuteObject, 2), QVariant(3)));

    QCOMPARE(int(pessa->speakerId(0)), 0);
    QCOMPARE(int(pessa->oldSpeakerId(5)), 0);
    QVERIFY(!pessa->setSpeaker(5, 3));
    QVERIFY(!pessa->setSpeaker(0, 3));
    // A notified loudspeaker re-reads the channel's definitions: the array loudspeaker 14
    // raises the delay's minimum to 6.2.
    const quint32 delay = driverOno(266, 1);
    pessa->addProperty(delay);
    pessa->addProperty(driverOno(SpeakerIdObject, 1));
    QSignalSpy values(pessa.get(), &AOcaDevice::deviceValueChanged);
    pessa->onValueChanged(delay, 1.0, QVariant());
    pessa->onValueChanged(driverOno(SpeakerIdObject, 1), 14, QVariant());
    QCOMPARE(int(pessa->speakerId(1)), 14);
    QCoreApplication::processEvents();
    pessa->onValueChanged(delay, 1.0, QVariant());
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.at(0).at(2).value<QVariant>().toDouble(), 1.0);
    QCOMPARE(values.at(2).at(2).value<QVariant>().toDouble(), 6.2);

    QVERIFY(pessa->setSpeaker(4, 3));
    QCOMPARE(int(pessa->speakerId(4)), 3);
    QCOMPARE(int(pessa->oldSpeakerId(4)), 71);
}

void TestOcaDevice::receivedValuesClamp_data()
{
    QTest::addColumn<quint32>("ono");
    QTest::addColumn<QVariant>("received");
    QTest::addColumn<QVariant>("reported");
    QTest::addColumn<QVariant>("stored");

    const quint32 clamp = driverOno(ClampObject, 1);
    QTest::newRow("above") << clamp << QVariant(11.0) << QVariant(10.0) << QVariant(10.0);
    QTest::newRow("below") << clamp << QVariant(-30.0) << QVariant(-20.0) << QVariant(-20.0);
    QTest::newRow("step up") << clamp << QVariant(3.3) << QVariant(3.5) << QVariant(3.5);
    QTest::newRow("step down") << clamp << QVariant(3.1) << QVariant(3.0) << QVariant(3.0);
    QTest::newRow("refused keeps the value")
        << driverOno(MuteObject, 1) << QVariant(QStringLiteral("abc"))
        << QVariant(QStringLiteral("abc")) << QVariant(0.0);
}

void TestOcaDevice::receivedValuesClamp()
{
    QFETCH(quint32, ono);
    QFETCH(QVariant, received);
    QFETCH(QVariant, reported);
    QFETCH(QVariant, stored);

    Instance instance;
    const auto pessa = device(0xA7000009);
    pessa->setDeviceId(7);
    pessa->addProperty(ono);
    pessa->property(ono)->setValue(0.0);
    QSignalSpy values(pessa.get(), &AOcaDevice::deviceValueChanged);
    if (reported.toString() == QLatin1String("abc")) {
        QTest::ignoreMessage(QtWarningMsg, "Invalid value or type");
    }
    pessa->onValueChanged(ono, received, QVariant());
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.at(0).at(0).value<DeviceUniqueId>(), DeviceUniqueId(7));
    QCOMPARE(values.at(0).at(1).toUInt(), ono);
    QCOMPARE(values.at(0).at(2).value<QVariant>().toString(), reported.toString());
    QCOMPARE(pessa->propertyValue(ono).toDouble(), stored.toDouble());
    QCOMPARE(pessa->property(ono)->rxCount(), 1u);
}

void TestOcaDevice::notifications()
{
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    QSignalSpy values(pessa.get(), &AOcaDevice::deviceValueChanged);

    // Not subscribed: ignored.
    const quint32 clamp = driverOno(ClampObject, 1);
    pessa->addProperty(clamp);
    pessa->onPropertyValueChanged(clamp, 5.0);
    QCOMPARE(values.size(), 0);
    QVERIFY(!pessa->propertyValue(clamp).isValid() || pessa->propertyValue(clamp) != 5.0);

    // Monitored: a get is under way; a notification is taken and ends the get.
    rig.answer(OcaLibRig::SubscriptionManager, 3, 1);
    rig.answer(clamp, OcaGainProxy::Level, 1, ProxyCounted(3, ProxyWire(-3.0f, -20.0f, 10.0f)));
    QVERIFY(pessa->monitorProperty(true, clamp));
    QVERIFY(pessa->property(clamp)->isGettingValue());
    pessa->onPropertyValueChanged(clamp, 5.0);
    QCOMPARE(values.size(), 1);
    QCOMPARE(pessa->propertyValue(clamp), QVariant(5.0));
    QVERIFY(pessa->property(clamp)->isNotified());
    QVERIFY(!pessa->property(clamp)->isGettingValue());
    // Notifications arrive on the OCA thread and overtake the answers queued for this one:
    // the subscription's answer and the older read that follow keep the notified value.
    QTRY_VERIFY_WITH_TIMEOUT(pessa->property(clamp)->isSubscribed()
                                 && pessa->property(clamp)->handleCount() == 0,
                             3000);
    QCOMPARE(pessa->propertyValue(clamp), QVariant(5.0));
    QCOMPARE(values.size(), 1);

    // During a write the value is kept as received, not reported.
    QVERIFY(pessa->setPropertyValue(clamp, 2.0));
    QVERIFY(pessa->property(clamp)->lastSentHandle() != 0);
    pessa->onPropertyValueChanged(clamp, 7.0);
    QCOMPARE(values.size(), 1);
    QCOMPARE(pessa->propertyValue(clamp), QVariant(2.0));
}

void TestOcaDevice::releaseKeepsTheLastWrites()
{
    // A monitored level whose last monitor goes while a write is on the wire and another is
    // stored to follow (a fader being dragged): both reach the device, then the property goes.
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    const quint32 clamp = driverOno(ClampObject, 1);
    rig.answer(clamp, OcaGainProxy::Level, 2);
    pessa->addProperty(clamp);
    QVERIFY(pessa->setPropertyValue(clamp, 2.0));
    QVERIFY(pessa->property(clamp)->lastSentHandle() != 0);
    QVERIFY(pessa->setPropertyValue(clamp, 3.0));
    QVERIFY(pessa->property(clamp)->hasToSendValue());
    pessa->releaseProperty(clamp);
    QVERIFY(pessa->containsProperty(clamp));
    QTRY_COMPARE_WITH_TIMEOUT(rig.count(clamp, OcaGainProxy::Level, 2), 2u, 3000);
    QCOMPARE(rig.sent(clamp, OcaGainProxy::Level, 2).back().bytes, ProxyWire(3.0f));
    QTRY_VERIFY_WITH_TIMEOUT(!pessa->containsProperty(clamp), 3000);

    // Without a write it goes at once; monitored again, a kept property stays after its write.
    pessa->addProperty(clamp);
    pessa->releaseProperty(clamp);
    QVERIFY(!pessa->containsProperty(clamp));
    pessa->addProperty(clamp);
    QVERIFY(pessa->setPropertyValue(clamp, 4.0));
    pessa->releaseProperty(clamp);
    pessa->addProperty(clamp);
    QTRY_COMPARE_WITH_TIMEOUT(rig.count(clamp, OcaGainProxy::Level, 2), 3u, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(pessa->property(clamp)->handleCount(), 0, 3000);
    QVERIFY(pessa->containsProperty(clamp));
}

void TestOcaDevice::propertyReportsReachTheDevice()
{
    // A read, then a refused write: each report reaches the device once, in order, and the
    // device listens without a connection of its own to the property.
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    QStringList reports;
    QObject::connect(pessa.get(), &AOcaDevice::deviceValueChanged,
                     [&](DeviceUniqueId, uint ono, const QVariant &value) {
                         reports << QStringLiteral("value %1 %2").arg(ono).arg(value.toDouble());
                     });
    QObject::connect(pessa.get(), &AOcaDevice::deviceValueWriteFailed,
                     [&](DeviceUniqueId, uint ono, int status) {
                         reports << QStringLiteral("failed %1 %2").arg(ono).arg(status);
                     });
    const quint32 clamp = driverOno(ClampObject, 1);
    const QString ono = QString::number(clamp);
    rig.answer(clamp, OcaGainProxy::Level, 1, ProxyCounted(3, ProxyWire(-3.0f, -20.0f, 10.0f)));
    pessa->addProperty(clamp);
    QVERIFY(pessa->requestValue(clamp));
    QTRY_COMPARE_WITH_TIMEOUT(reports, QStringList { "value " + ono + " -3" }, 3000);

    rig.answer(clamp, OcaGainProxy::Level, 2, { 0 }, OCASTATUS_PARAMETER_OUT_OF_RANGE);
    QVERIFY(pessa->setPropertyValue(clamp, 2.0));
    QTRY_COMPARE_WITH_TIMEOUT(pessa->property(clamp)->lastSentHandle(), 0u, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(reports.size(), 3, 3000);
    QCOMPARE(reports, (QStringList { "value " + ono + " -3", "failed " + ono + " 7",
                                     "value " + ono + " -3" }));
    QCOMPARE(pessa->propertyValue(clamp), QVariant(-3.0));

    // Nothing to disconnect: the property holds no connection to its device.
    QVERIFY(!QObject::disconnect(pessa->property(clamp), nullptr, pessa.get(), nullptr));
    QCoreApplication::processEvents();
    QCOMPARE(reports.size(), 3);
}

void TestOcaDevice::deviceGoesWithAFinishQueued()
{
    // A released property kept for its write; its session ends, which queues the write's
    // finish to the device, and the device goes before that finish is delivered: nothing
    // reaches the destroyed device (the sanitizers see a use after free).
    OcaLibRig rig;
    auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    const quint32 clamp = driverOno(ClampObject, 1);
    pessa->addProperty(clamp);
    QVERIFY(pessa->setPropertyValue(clamp, 2.0));
    QVERIFY(pessa->property(clamp)->lastSentHandle() != 0);
    pessa->releaseProperty(clamp);
    QVERIFY(pessa->containsProperty(clamp));
    pessa->property(clamp)->setSessionId(0);
    // The finish is queued, not delivered: the property is still listed.
    QVERIFY(pessa->containsProperty(clamp));
    pessa.reset();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void TestOcaDevice::readsOfTwoDevicesOverlap()
{
    // Two amplifiers, each on its own session, read in full while the device holds every
    // answer: their gets are all on the wire together, one per property.
    OcaLibRig rig;
    const std::uint16_t sessions[] = { rig.session(), rig.rig.connect() };
    QVERIFY(sessions[1] != 0);
    const std::uint16_t gain = OcaGainProxy::Level;
    const QList<quint32> gains = { driverOno(ClampObject, 1), driverOno(ClampObject, 2),
                                   driverOno(ClampObject, 3), driverOno(ClampObject, 4) };
    for (quint32 ono : gains) {
        rig.answer(ono, gain, 1, ProxyCounted(3, ProxyWire(-3.0f, -20.0f, 10.0f)));
    }
    rig.rig.device.Hold();
    std::unique_ptr<AOcaDevice> amps[] = { device(0xA7000009), device(0xA7000009) };
    std::vector<std::unique_ptr<QSignalSpy>> values;
    for (int i = 0; i < 2; ++i) {
        amps[i]->setDeviceId(DeviceUniqueId(i + 1));
        amps[i]->setSessionId(sessions[i], false);
        values.push_back(std::make_unique<QSignalSpy>(amps[i].get(),
                                                      &AOcaDevice::deviceValueChanged));
        for (quint32 ono : gains) {
            amps[i]->addProperty(ono);
            QVERIFY(amps[i]->requestValue(ono));
            // A second read of the same property waits for the first.
            QVERIFY(!amps[i]->requestValue(ono));
        }
    }
    const auto waiting = [&] { return rig.rig.device.Waiting(); };
    QTRY_COMPARE_WITH_TIMEOUT(waiting().size(), std::size_t(2 * gains.size()), 3000);
    QSet<QPair<std::uint16_t, std::uint32_t>> outstanding;
    for (const auto &command : waiting()) {
        QCOMPARE(command.level, gain);
        QCOMPARE(command.index, std::uint16_t(1));
        outstanding.insert({ command.sessionID, command.targetONo });
    }
    QCOMPARE(outstanding.size(), 2 * gains.size());
    for (int i = 0; i < 2; ++i) {
        for (quint32 ono : gains) {
            QVERIFY(outstanding.contains({ sessions[i], ono }));
            QVERIFY(amps[i]->property(ono)->isGettingValue());
        }
        QCOMPARE(values[std::size_t(i)]->size(), 0);
    }

    rig.rig.device.Release();
    for (int i = 0; i < 2; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(values[std::size_t(i)]->size(), gains.size(), 3000);
        QSet<quint32> arrived;
        for (const QList<QVariant> &change : *values[std::size_t(i)]) {
            QCOMPARE(change.at(0).value<DeviceUniqueId>(), DeviceUniqueId(i + 1));
            QCOMPARE(change.at(2).value<QVariant>().toDouble(), -3.0);
            arrived.insert(change.at(1).toUInt());
        }
        QCOMPARE(arrived.size(), gains.size());
        for (quint32 ono : gains) {
            QVERIFY(!amps[i]->property(ono)->isGettingValue());
            QCOMPARE(amps[i]->propertyValue(ono).toDouble(), -3.0);
        }
    }
    QCOMPARE(rig.total(), std::size_t(2 * gains.size()));
}

void TestOcaDevice::agentCommands_data()
{
    QTest::addColumn<quint32>("guid");
    QTest::addColumn<DeviceCall>("call");
    QTest::addColumn<bool>("result");
    QTest::addColumn<quint32>("ono");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("index");
    QTest::addColumn<Bytes>("bytes");

    const auto reset = [](OcaResetFlag mask, QVariant param) {
        return DeviceCall([mask, param](AOcaDevice &d) { return d.resetObject(mask, param); });
    };
    const int agent = Agent;
    const quint32 pessa = 0xA7000009;
    QTest::newRow("reset() clears all (Tovan 4)")
        << 0xA7000407u << DeviceCall([](AOcaDevice &d) { return d.reset(); }) << true << ClearOno
        << agent << 1 << Bytes {};
    struct MaskRow
    {
        const char *name;
        OcaResetFlag mask;
        QVariant param;
        int index;
        Bytes bytes;
    };
    const MaskRow masks[] = {
        { "mask 1", OcaResetAll, QVariant(), 1, {} },
        { "mask 2 channel 3", OcaResetChannelAll, QVariant(3), 2, ProxyWire(std::uint8_t(3)) },
        { "mask 4", OcaResetEq, QVariant(2), 4, ProxyWire(std::uint8_t(2), std::uint16_t(0)) },
        { "mask 8", OcaResetInputMonitoring, QVariant(1), 8, ProxyWire(std::uint16_t(1)) },
        { "mask 16", OcaResetLoadMonitoring, QVariant(4), 16, ProxyWire(std::uint8_t(4)) },
        { "mask 32 invalid", OcaResetSettings, QVariant(), 32, {} },
        { "mask 32 with 0", OcaResetSettings, QVariant(0), 32, {} },
        { "mask 32 with 1: id", OcaResetSettings, QVariant(1), 4096, {} },
        { "mask 32 with 2: input gains", OcaResetSettings, QVariant(2), 8192,
          ProxyWire(std::uint16_t(0)) },
        { "mask 64", OcaResetLog, QVariant(), 64, {} },
        { "mask 128", OcaResetPresets, QVariant(), 128, {} },
        { "mask 256 with 258: a byte", OcaResetChannelSome, QVariant(258), 256,
          ProxyWire(std::uint8_t(2)) },
        { "mask 512", OcaResetEventLog, QVariant(), 512, {} },
        { "mask 1024", OcaResetDataLog, QVariant(), 1024, {} },
        { "mask 2048", OcaResetFixed, QVariant(), 32768, {} },
        { "mask 4096", OcaResetTarvex, QVariant(3), 2048,
          ProxyWire(std::uint8_t(3), std::uint8_t(0)) },
    };
    for (const MaskRow &row : masks) {
        QTest::newRow(row.name) << pessa << reset(row.mask, row.param) << true << ClearOno << agent
                                << row.index << row.bytes;
    }
    QTest::newRow("mask 32 with 5: nothing")
        << pessa << reset(OcaResetSettings, QVariant(5)) << false << 0u << 0 << 0 << Bytes {};
    QTest::newRow("mask 6: nothing") << pessa << reset(OcaResetFlag(6), QVariant(1)) << false << 0u
                                     << 0 << 0 << Bytes {};

    const int wink = CqvOcaWinkActuatorProxy::Level;
    QTest::newRow("wink (4, 10)") << pessa << DeviceCall([](AOcaDevice &d) {
        d.wink(OcaWinkMode(4), 10);
        return true;
    }) << true << driverOno(WinkObject)
                                  << wink << 2 << ProxyWire(std::uint16_t(0x000A));
    QTest::newRow("wink (1, 300)") << pessa << DeviceCall([](AOcaDevice &d) {
        d.wink(OcaWinkMode1, 300);
        return true;
    }) << true << driverOno(WinkObject)
                                   << wink << 2 << ProxyWire(std::uint16_t(0x012C));
    const QDateTime utc(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    QTest::newRow("setDateTime in local time")
        << pessa << DeviceCall([utc](AOcaDevice &d) { return d.setDateTime(utc); }) << true << 9u
        << 3 << 2 << ProxyWire(std::uint64_t(CreateTimeOfDay(2026, 3, 4, 7, 6, 7, 0)));
    QTest::newRow("setAlarmLevel(5) sends true")
        << pessa << DeviceCall([](AOcaDevice &d) { return d.setAlarmLevel(5); }) << true << 10001u
        << agent << 2 << ProxyWire(true);
    QTest::newRow("setAccessLevel(3)")
        << pessa << DeviceCall([](AOcaDevice &d) { return d.setAccessLevel(3); }) << true << 10000u
        << agent << 2 << ProxyWire(std::uint8_t(3));
    QTest::newRow("presetLoadWithBackup(2, 5)")
        << pessa << DeviceCall([](AOcaDevice &d) { return d.presetLoadWithBackup(2, 5); }) << true
        << 10003u << agent << 1 << ProxyWire(std::uint8_t(2), std::uint8_t(5));
    QTest::newRow("unknown preset method")
        << pessa << DeviceCall([](AOcaDevice &d) {
               return d.presetCommand(AOcaDevice::DevicePresetMethod(6), 1, 0);
           }) << false << 0u << 0 << 0 << Bytes {};
    QTest::newRow("Lx version 0 refuses the login level")
        << 0xA7000008u << DeviceCall([](AOcaDevice &d) { return d.setAccessLevel(3); }) << false
        << 0u << 0 << 0 << Bytes {};
    QTest::newRow("Lx version 1 sends it")
        << 0xA7000108u << DeviceCall([](AOcaDevice &d) { return d.setAccessLevel(3); }) << true
        << 10000u << agent << 2 << ProxyWire(std::uint8_t(3));
}

void TestOcaDevice::agentCommands()
{
    QFETCH(quint32, guid);
    QFETCH(DeviceCall, call);
    QFETCH(bool, result);
    QFETCH(quint32, ono);
    QFETCH(int, level);
    QFETCH(int, index);
    QFETCH(Bytes, bytes);

    OcaLibRig rig;
    const auto amp = device(guid);
    amp->setSessionId(rig.session(), false);
    if (result) {
        rig.answer(ono, std::uint16_t(level), std::uint16_t(index));
    }
    QCOMPARE(call(*amp), result);
    if (!result) {
        QTest::qWait(50);
        QCOMPARE(rig.total(), 0u);
        QCOMPARE(amp->propertyCount(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.total(), 1u, 3000);
    const auto commands = rig.sent(ono, std::uint16_t(level), std::uint16_t(index));
    QVERIFY2(commands.size() == 1, qPrintable(describe(rig.rig.device.Commands())));
    QCOMPARE(commands.front().bytes, bytes);
    // Command objects go once their request has completed.
    QTRY_COMPARE_WITH_TIMEOUT(amp->propertyCount(), 0, 3000);
}

void TestOcaDevice::oldTovan()
{
    OcaLibRig rig;
    const auto tovan = device(0xA7000307);
    QCOMPARE(tovan->guidType(), 7);
    tovan->setSessionId(rig.session(), false);
    QVERIFY(!tovan->presetLoad(1));
    QVERIFY(!tovan->setAccessLevel(2));
    QVERIFY(!tovan->requestAccessLevel());
    QVERIFY(!tovan->setDateTime(QDateTime::currentDateTime()));
    QVERIFY(!tovan->resetObject(OcaResetAll, QVariant()));
    QCOMPARE(tovan->propertyCount(), 0);
    QVERIFY(tovan->requestAlarmLevel());

    const quint32 reset = driverOno(ResetObject);
    rig.answer(reset, OcaInt32ActuatorProxy::Level, 2);
    QVERIFY(tovan->reset());
    QTRY_COMPARE_WITH_TIMEOUT(rig.count(reset, OcaInt32ActuatorProxy::Level, 2), 1u, 3000);
    QCOMPARE(rig.sent(reset, OcaInt32ActuatorProxy::Level, 2).front().bytes,
             ProxyWire(std::int32_t(1)));
    QCOMPARE(rig.count(ClearOno, Agent, 1), 0u);
    QTRY_VERIFY_WITH_TIMEOUT(!tovan->containsProperty(reset), 3000);
}

void TestOcaDevice::agentCommandsWithoutSession()
{
    OcaLibRig rig;
    const auto pessa = device(0xA7000009);
    const std::function<bool(AOcaDevice &)> calls[] = {
        [](AOcaDevice &d) { return d.requestAccessLevel(); },
        [](AOcaDevice &d) { return d.setAccessLevel(1); },
        [](AOcaDevice &d) { return d.requestAlarmLevel(); },
        [](AOcaDevice &d) { return d.setAlarmLevel(1); },
        [](AOcaDevice &d) { return d.requestDateTime(); },
        [](AOcaDevice &d) { return d.setDateTime(QDateTime::currentDateTime()); },
        [](AOcaDevice &d) { return d.presetClear(1); },
        [](AOcaDevice &d) { return d.presetSave(1); },
        [](AOcaDevice &d) { return d.presetReadCurrentNumber(); },
        [](AOcaDevice &d) { return d.reset(); },
        [](AOcaDevice &d) { return d.resetObject(OcaResetLog, QVariant()); },
    };
    for (const auto &call : calls) {
        QVERIFY(!call(*pessa));
    }
    pessa->wink(OcaWinkMode1, 5);
    QVERIFY(!pessa->disconnectFromDevice());
    QTest::qWait(50);
    QCOMPARE(rig.total(), 0u);
}

void TestOcaDevice::modelIdentAndAccess()
{
    const auto ulvo = device(0xA700000A);
    COcaDeviceIdent other = identOf(0xA700000B);
    other.m_serialNumber = QStringLiteral("x");
    QVERIFY(!ulvo->setIdent(other));
    QCOMPARE(ulvo->ident().m_guid, 0xA700000Au);
    QVERIFY(!ulvo->setIdent(identOf(0)));
    COcaDeviceIdent same = identOf(0xA700000A);
    same.m_serialNumber = QStringLiteral("12345");
    QVERIFY(ulvo->setIdent(same));
    QCOMPARE(ulvo->ident().m_serialNumber, QStringLiteral("12345"));
    QCOMPARE(ulvo->driverGuid().value(), 0xA700000Au);
    // Vantor takes any identity.
    const auto vantor = device(0xA70000A1);
    QVERIFY(vantor->setIdent(other));
    QCOMPARE(vantor->ident().m_guid, 0xA700000Bu);

    // Timeout: signalled while the communication state is above 0.
    QSignalSpy states(ulvo.get(), &AOcaDevice::stateChanged);
    ulvo->setTimeout(true);
    ulvo->setTimeout(true);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.at(0).at(1).value<OcaDeviceStates>(), OcaDeviceStates());
    QCOMPARE(states.at(0).at(2).value<OcaDeviceStates>(), OcaDeviceStates(OcaDeviceTimedOut));
    ulvo->setCommunication(0);
    ulvo->setTimeout(false);
    QCOMPARE(states.size(), 1);
    QCOMPARE(ulvo->states(), OcaDeviceStates());
}

void TestOcaDevice::eqBandCache()
{
    OcaLibRig rig;
    std::unique_ptr<AOcaDevice> created = device(0xA7000108);
    auto *lx = qobject_cast<AOcaDeviceLx *>(created.get());
    QVERIFY(lx);
    lx->setDeviceId(3);
    const quint32 frequency = driverOno(EqFrequency, 2, 4);
    const quint32 q = driverOno(EqQ, 2, 4);
    const quint64 band = 3 | (quint64(2) << 16) | (quint64(4) << 32);
    lx->addProperty(frequency);
    lx->addProperty(q);
    QCOMPARE(lx->bandUsers(band), 2);
    QVERIFY(!lx->bandHasData(band));

    // One band record reaches both properties; an unchanged one stays silent.
    QSignalSpy values(lx, &AOcaDevice::deviceValueChanged);
    CqvOcaFilterLxBand record;
    record.frequency = 1000.0f;
    record.q = 2.0f;
    lx->onEqBandChanged(frequency, &record);
    QVERIFY(lx->bandHasData(band));
    QCOMPARE(values.size(), 2);
    QCOMPARE(lx->propertyValue(frequency).toFloat(), 1000.0f);
    QCOMPARE(lx->propertyValue(q).toFloat(), 2.0f);
    record.frequency = 1200.0f;
    lx->onEqBandChanged(q, &record);
    QCOMPARE(values.size(), 3);
    QCOMPARE(values.last().at(1).toUInt(), frequency);

    // Monitoring a newly added parameter reports the cached band at once.
    lx->setSessionId(rig.session(), false);
    const quint32 gain = driverOno(1794, 2, 4);
    lx->addProperty(gain);
    QCOMPARE(lx->bandUsers(band), 3);
    values.clear();
    QVERIFY(lx->monitorProperty(true, gain));
    QCOMPARE(values.size(), 1);
    QCOMPARE(values.at(0).at(1).toUInt(), gain);

    lx->removeProperty(gain);
    lx->removeProperty(frequency);
    QCOMPARE(lx->bandUsers(band), 1);
    lx->removeProperty(q);
    QCOMPARE(lx->bandUsers(band), 0);
    QVERIFY(!lx->bandHasData(band));

    // Added again while listed: still one user, and its removal ends the band's entry.
    lx->addProperty(frequency);
    lx->addProperty(frequency);
    QCOMPARE(lx->bandUsers(band), 1);
    lx->removeProperty(frequency);
    QCOMPARE(lx->bandUsers(band), 0);
}

void TestOcaDevice::batchedAddMatchesSingleAdds()
{
    Instance instance;
    const quint32 speaker = driverOno(SpeakerIdObject, 1);
    const quint32 frequency = driverOno(EqFrequency, 2, 4);
    const QVector<uint> onos { driverOno(MuteObject, 1), frequency, driverOno(EqQ, 2, 4),
                               driverOno(0x3FF), driverOno(MuteObject, 1), driverOno(ClampObject, 1),
                               speaker, frequency };
    std::unique_ptr<AOcaDevice> single = device(0xA7000108);
    std::unique_ptr<AOcaDevice> batched = device(0xA7000108);
    for (AOcaDevice *d : { single.get(), batched.get() }) {
        d->setDeviceId(3);
    }
    for (const uint ono : onos) {
        single->addProperty(ono);
    }
    batched->addProperties(onos);

    QVERIFY(single->propertyCount() >= 4);
    QCOMPARE(batched->propertyCount(), single->propertyCount());
    for (const uint ono : onos) {
        QCOMPARE(batched->containsProperty(ono), single->containsProperty(ono));
        if (!single->containsProperty(ono)) {
            continue;
        }
        QCOMPARE(batched->property(ono)->metaObject()->className(),
                 single->property(ono)->metaObject()->className());
        QCOMPARE(batched->property(ono)->propertyFlags(), single->property(ono)->propertyFlags());
        QCOMPARE(batched->propertyName(ono), single->propertyName(ono));
    }
    // The kept definitions: the speaker id's is known by its name.
    QVERIFY(single->checkSpeakerIdChange(speaker, 14.0));
    QVERIFY(batched->checkSpeakerIdChange(speaker, 14.0));
    const quint64 band = 3 | (quint64(2) << 16) | (quint64(4) << 32);
    QCOMPARE(qobject_cast<AOcaDeviceLx *>(batched.get())->bandUsers(band), 2);
    QCOMPARE(qobject_cast<AOcaDeviceLx *>(single.get())->bandUsers(band), 2);
}

void TestOcaDevice::allObjectsAndDestruction()
{
    OcaLibRig rig;
    auto pessa = device(0xA7000009);
    pessa->setDeviceId(4);
    pessa->setSessionId(rig.session(), false);
    const quint32 clamp = driverOno(ClampObject, 1);
    pessa->addProperty(clamp);
    QVERIFY(pessa->monitorProperty(true, clamp));
    pessa->setTimeout(true);
    const QList<COcaObjectInfo> objects = pessa->allObjects();
    QCOMPARE(objects.size(), 1);
    QCOMPARE(objects.at(0).m_deviceId, quint16(4));
    QCOMPARE(objects.at(0).m_objectNumber, clamp);
    QCOMPARE(objects.at(0).m_name, QStringLiteral("Clamp_Gain"));
    QCOMPARE(objects.at(0).m_sessionId, rig.session());
    QVERIFY(objects.at(0).m_timeout);
    QCOMPARE(pessa->propertyName(clamp), QStringLiteral("Clamp_Gain"));

    // The device goes with an add outstanding: its handles end first, nothing answers late.
    QCOMPARE(rig.adds(), 1u);
    pessa.reset();
    QTest::qWait(100);
}

void TestOcaDevice::deviceGoesInASession()
{
    // Three subscribed levels; the third one's session ends on its own, which removes its
    // subscription. Then the device goes while still in its session: the other two end their
    // subscriptions on the wire before they go.
    OcaLibRig rig;
    rig.answer(OcaLibRig::SubscriptionManager, 3, 1);
    auto pessa = device(0xA7000009);
    pessa->setSessionId(rig.session(), false);
    const QVector<uint> clamps { driverOno(ClampObject, 1), driverOno(ClampObject, 2),
                                 driverOno(ClampObject, 3) };
    pessa->addProperties(clamps);
    for (const uint clamp : clamps) {
        rig.answer(clamp, OcaGainProxy::Level, 1,
                   ProxyCounted(3, ProxyWire(-3.0f, -20.0f, 10.0f)));
        QVERIFY(pessa->monitorProperty(true, clamp));
    }
    const auto settled = [&] {
        return std::all_of(clamps.begin(), clamps.end(), [&](uint clamp) {
            return pessa->property(clamp)->isSubscribed()
                && pessa->property(clamp)->handleCount() == 0;
        });
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), 3000);
    QCOMPARE(rig.adds(), 3u);
    pessa->property(clamps.at(2))->setSessionId(0);
    QTRY_COMPARE_WITH_TIMEOUT(rig.removes(), 1u, 3000);

    pessa.reset();
    QTRY_COMPARE_WITH_TIMEOUT(rig.removes(), 3u, 3000);
    QCOMPARE(rig.adds(), 3u);
}

QTEST_MAIN(TestOcaDevice)
#include "tst_ocadevice.moc"
