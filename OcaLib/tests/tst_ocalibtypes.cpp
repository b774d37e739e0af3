// The layer's value types, object numbers, library instance and property factory.

#include "CMonitorPropertyData.h"
#include "COcaActuatorWrappers.h"
#include "COcaClassId.h"
#include "COcaDeviceAddress.h"
#include "COcaDeviceChannel.h"
#include "COcaDeviceIdent.h"
#include "COcaErrorData.h"
#include "COcaLib.h"
#include "COcaObjectNumber.h"
#include "COcaSensorWrappers.h"

#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;
using quorvel::CoreLib::DataTypes::CRemId;

class TestOcaLibTypes : public QObject
{
    Q_OBJECT

private slots:
    void addresses();
    void identCopies();
    void classIds_data();
    void classIds();
    void monitorAndErrorRecords();
    void metaTypeNames();
    void objectNumbers();
    void instance();
    void factory_data();
    void factory();
};

void TestOcaLibTypes::addresses()
{
    QCOMPARE(COcaDeviceAddress(quint8(1), quint8(2), OcaIfcHandle(5)).addressKey(), 0x00050042u);
    const COcaDeviceAddress invalid(CRemId(quint8(255), quint8(63)), IFC_Virtual);
    QCOMPARE(invalid.remId(), quint16(0x3FFF));
    QCOMPARE(int(invalid.ifcHandle()), 253);
    QCOMPARE(COcaDeviceAddress(0x12345678u).addressKey(), 0x12345678u);

    COcaDeviceChannel channel(2, 7, QStringLiteral("B"));
    COcaDeviceChannel changed = channel;
    changed.m_previousSpeakerId = 5;
    QVERIFY(changed == channel);
    changed.m_speakerId = 8;
    QVERIFY(changed != channel);
}

void TestOcaLibTypes::identCopies()
{
    COcaDeviceIdent ident;
    ident.m_guid = 0xA7000102;
    ident.m_interfaceIndex = 4;
    ident.m_serviceName = QStringLiteral("amp");
    const COcaDeviceIdent copy(ident);
    QCOMPARE(copy.m_interfaceIndex, 0u);
    QCOMPARE(copy.m_guid, ident.m_guid);
    QCOMPARE(copy.m_serviceName, ident.m_serviceName);
    COcaDeviceIdent assigned;
    assigned.m_interfaceIndex = 9;
    assigned = ident;
    QCOMPARE(assigned.m_interfaceIndex, 0u);
    QCOMPARE(assigned.m_guid, ident.m_guid);
}

void TestOcaLibTypes::classIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("printed");
    QTest::newRow("three fields") << "1.2.3" << 3 << "1.2.3";
    QTest::newRow("empty part") << "1..2" << 3 << "1.0.2";
    QTest::newRow("twenty parts keep 16") << "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16.17.18.19.20"
                                          << 16 << "1.2.3.4.5.6.7.8.9.10.11.12.13.14.15.16";
    QTest::newRow("negative") << "-1" << 1 << "65535";
    QTest::newRow("empty") << "" << 1 << "0";
    QTest::newRow("not a number") << "1.x" << 2 << "1.0";
}

void TestOcaLibTypes::classIds()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, printed);
    const COcaClassId id = COcaClassId::fromString(text);
    QCOMPARE(int(id.fieldCount()), count);
    QCOMPARE(id.toString(), printed);
    QCOMPARE(COcaClassId().toString(), QString());
}

void TestOcaLibTypes::monitorAndErrorRecords()
{
    CMonitorPropertyData request;
    QVERIFY(request.isMonitoring());
    QVERIFY(request.propertyFlag(OcaPropertyFlags()));
    QVERIFY(!request.propertyFlag(OcaPropertyWritable));
    request.setPropertyFlag(OcaPropertyWritable);
    QVERIFY(request.propertyFlag(OcaPropertyWritable));
    CMonitorPropertyData other = request;
    QVERIFY(other == request);
    other.removePropertyFlag(OcaPropertyWritable);
    QVERIFY(other != request);

    QObject parent;
    COcaErrorData error(QStringLiteral("message"), QStringLiteral("OCA"), QStringLiteral("connect"),
                        COcaErrorData::OcaError, QStringLiteral("help"));
    error.setParent(&parent);
    const COcaErrorData copy(error);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(copy.errorMessage(), QStringLiteral("message"));
    QCOMPARE(copy.module(), QStringLiteral("OCA"));
    QCOMPARE(copy.method(), QStringLiteral("connect"));
    QCOMPARE(copy.errorCode(), COcaErrorData::OcaError);
    QCOMPARE(copy.helpIndex(), QStringLiteral("help"));
    error.setParent(nullptr);
}

void TestOcaLibTypes::metaTypeNames()
{
    registerOcaLibMetaTypes();
    for (const char *name : { "DeviceUniqueId", "OcaLibSessionId", "COcaDeviceAddress",
                              "COcaDeviceIdent", "CMonitorPropertyData", "COcaErrorData" }) {
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
    }
}

void TestOcaLibTypes::objectNumbers()
{
    COcaObjectNumber ono;
    ono.setType(1);
    ono.setRecordNumber(2);
    ono.setChannelNumber(3);
    ono.setBoxNumber(1);
    ono.setObjectNumber(5);
    QCOMPARE(ono.value(), 0x10218105u);
    QCOMPARE(ono.driverObjectNumber(), 0x105u);
    QCOMPARE(ono.toDebugString(), QStringLiteral("Type: Default  3/105/2"));
    ono.setChannelNumber(33);
    QCOMPARE(ono.channelNumber(), 1u);
    ono.setBoxNumber(0x85);
    QCOMPARE(ono.boxNumber(), 5u);

    COcaObjectNumber plain(10000);
    plain.setRecordNumber(3);
    plain.setChannelNumber(3);
    plain.setBoxNumber(3);
    QCOMPARE(plain.value(), 10000u);
    QCOMPARE(plain.recordNumber() + plain.channelNumber() + plain.boxNumber() +
                 plain.driverObjectNumber(),
             0u);
    QCOMPARE(plain.toDebugString(), QStringLiteral("Type: Reserved  10000"));
    plain.setObjectNumber(0x1FFFFFFF);
    QCOMPARE(plain.value(), 0x0FFFFFFFu);

    COcaObjectNumber unknown(0x20000005);
    unknown.setObjectNumber(7);
    unknown.setRecordNumber(7);
    QCOMPARE(unknown.value(), 0x20000005u);
    QCOMPARE(unknown.objectNumber(), 0u);
    QCOMPARE(unknown.toDebugString(), QStringLiteral("Type: Unknown "));
}

void TestOcaLibTypes::instance()
{
    int major = 0, minor = 0, bugfix = 0;
    libVersion(major, minor, bugfix);
    QCOMPARE(QString("%1.%2.%3").arg(major).arg(minor).arg(bugfix), QStringLiteral("12.2.1"));

    COcaLib::freeInstance();
    QCOMPARE(COcaLib::instance(), nullptr);
    // Without an instance the guard holds nothing; relock takes the instance existing then.
    COcaLibLock early;
    QCOMPARE(early.lib(), nullptr);
    QVERIFY(COcaLib::createInstance(nullptr, nullptr));
    COcaLib *first = COcaLib::instance();
    QVERIFY(!COcaLib::createInstance(nullptr, nullptr));
    QCOMPARE(COcaLib::instance(), first);
    QCOMPARE(first->lockDepth(), 0);
    early.relock();
    QCOMPARE(early.lib(), first);
    QCOMPARE(first->lockDepth(), 1);
    early.unlock();

    // The library mutex is recursive and counts its levels; unlock and relock give one back
    // and take it again, each once however often called.
    {
        COcaLibLock outer;
        COcaLibLock inner(first);
        QCOMPARE(first->lockDepth(), 2);
        inner.unlock();
        inner.unlock();
        QCOMPARE(first->lockDepth(), 1);
        QCOMPARE(inner.lib(), nullptr);
        inner.relock();
        inner.relock();
        QCOMPARE(first->lockDepth(), 2);
        QCOMPARE(inner.lib(), first);
    }
    QCOMPARE(first->lockDepth(), 0);

    QCOMPARE(first->ocp1Network(), nullptr);
    QCOMPARE(first->ocp1ServiceBrowser(), nullptr);
    QCOMPARE(first->ocp1InsecureBrowseCallback(), nullptr);
    QCOMPARE(first->filterLxEventHandler(), nullptr);
    QCOMPARE(first->deviceManagerEventHandler(), nullptr);

    // Without handler objects a wrapper with a session cannot subscribe.
    Actuator::COcaGainActuator gain(COcaObjectNumber(0x10000105));
    gain.setSessionId(7);
    QCOMPARE(gain.addSubscription(), 6);
    gain.setSessionId(0);

    COcaLib::freeInstance();
    QCOMPARE(COcaLib::instance(), nullptr);
    COcaLib::freeInstance();
}

void TestOcaLibTypes::factory_data()
{
    QTest::addColumn<int>("classId");
    QTest::addColumn<QByteArray>("className");
    const QList<QPair<int, QByteArray>> rows {
        { 1, "COcaGainActuator" },      { 2, "COcaSwitchActuator" },   { 3, "COcaMuteActuator" },
        { 4, "COcaStringActuator" },    { 5, "COcaDelayActuator" },    { 6, "COcaBooleanSensor" },
        { 7, "COcaTemperatureSensor" }, { 8, "COcaAudioLevelSensor" }, { 9, "COcaInt32Actuator" },
        { 10, "COcaFloat32Actuator" },  { 11, "COcaInt32Sensor" },     { 12, "COcaFloat32Sensor" },
        { 13, QByteArray() },           { 14, "COcaWinkActuator" },    { 15, "COcaTarvex" },
        { 16, "COcaStringSensor" },     { 0, QByteArray() },           { 17, QByteArray() },
    };
    for (const auto &row : rows) {
        QTest::addRow("%d", row.first) << row.first << row.second;
    }
}

void TestOcaLibTypes::factory()
{
    QFETCH(int, classId);
    QFETCH(QByteArray, className);
    if (className.isEmpty()) {
        QTest::ignoreMessage(
            QtCriticalMsg,
            qPrintable(QStringLiteral("Unknown classId %1 in createObject").arg(classId)));
    }
    std::unique_ptr<COcaDeviceProperty> property(COcaDeviceProperty::createObject(classId));
    if (className.isEmpty()) {
        QCOMPARE(property.get(), nullptr);
        return;
    }
    QVERIFY(property);
    QVERIFY(QByteArray(property->metaObject()->className()).endsWith("::" + className));
    QCOMPARE(property->subscriptionMode(), COcaDeviceProperty::Subscribe);
    QCOMPARE(property->objectNumber(), 0u);
}

QTEST_GUILESS_MAIN(TestOcaLibTypes)
#include "tst_ocalibtypes.moc"
