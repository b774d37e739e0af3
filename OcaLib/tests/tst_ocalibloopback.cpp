// The wrappers against the test device on loopback: a round trip through the wire, and a
// change at the device reaching the handler's signal through the subscription.

#include "COcaActuatorWrappers.h"
#include "COcaLib.h"
#include "TOcaEventHandler.h"

#include "OcaTestDeviceProcess.h"
#include "OcaTestPopulation.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "RecordingLogSink.h"

#include <QtTest>

#include <QMutex>

#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;

class TestOcaLibLoopback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void uint32RoundTrip();
    void changeAtTheDeviceIsNotified();

private:
    OcaTestDeviceProcess m_device;
    RecordingLogSink m_sink;
    std::unique_ptr<Ocp1TestStack> m_stack;
    quint16 m_session = 0;
};

void TestOcaLibLoopback::initTestCase()
{
    const QString missing = OcaTestDeviceProcess::missing();
    if (!missing.isEmpty()) {
        QSKIP(qPrintable(missing));
    }
    const quint16 port = m_device.start({ "--populate" });
    QVERIFY2(port != 0, m_device.log().constData());
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, Ocp1TestStack::Options());
    QVERIFY(m_stack->started());
    const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), port, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    m_session = m_stack->controller().Connect(9000, parameters);
    QVERIFY(m_session > 1);
    QVERIFY(COcaLib::createInstance(nullptr, nullptr));
    QVERIFY(COcaLib::m_singleton->ocaEventHandlersCreateAndAdd());
}

void TestOcaLibLoopback::cleanupTestCase()
{
    COcaLib::freeInstance();
    m_stack.reset();
    if (m_session != 0) {
        QVERIFY2(m_device.stop(), m_device.log().constData());
    }
}

void TestOcaLibLoopback::uint32RoundTrip()
{
    const quint32 ono = OcaTestPopulation::ObjectNumber("OcaUint32Actuator");
    Actuator::COcaUint32Actuator writer(ono);
    writer.setSessionId(m_session);
    QSignalSpy finished(&writer, &COcaDeviceProperty::sendValueFinished);
    QVERIFY(writer.sendValue(3000000000.0));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 3000);
    QCOMPARE(writer.value(), QVariant(3000000000.0));

    Actuator::COcaUint32Actuator reader(ono);
    reader.setSessionId(m_session);
    QSignalSpy changed(&reader, &COcaDeviceProperty::valueChanged);
    QVERIFY(reader.requestValue());
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 1, 3000);
    QCOMPARE(changed.front().at(1), QVariant(3000000000u));
}

void TestOcaLibLoopback::changeAtTheDeviceIsNotified()
{
    const quint32 ono = OcaTestPopulation::ObjectNumber("OcaGain");
    auto *handler = static_cast<Actuator::COcaGainActuatorEventHandler *>(
        COcaLib::m_singleton->eventHandler(COcaLib::GainHandler));
    QMutex mutex;
    QList<QVariantList> seen;
    // The handler emits on the OCA thread.
    connect(handler, &COcaDoubleValueEmitter::valueChanged, this,
            [&](OcaLibSessionId session, quint32 emitter, double value) {
                QMutexLocker lock(&mutex);
                seen << QVariantList { session, emitter, value };
            },
            Qt::DirectConnection);

    Actuator::COcaGainActuator monitor(ono);
    monitor.setSessionId(m_session);
    QVERIFY(monitor.monitorProperty(true, nullptr, true));
    QTRY_VERIFY_WITH_TIMEOUT(monitor.isSubscribed(), 3000);

    Actuator::COcaGainActuator writer(ono);
    writer.setSessionId(m_session);
    QVERIFY(writer.sendValue(-12.0));
    const QVariantList expected { m_session, ono, -12.0 };
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QMutexLocker lock(&mutex);
            return seen.contains(expected);
        }(),
        2000);
    handler->disconnect(this);
    monitor.monitorProperty(false, nullptr, false);
}

QTEST_GUILESS_MAIN(TestOcaLibLoopback)
#include "tst_ocalibloopback.moc"
