// The wrappers against the test device on loopback, both ends at the layer's buffer size: a
// round trip through the wire, and a change at the device reaching the handler's signal
// through the subscription.

#include "COcaActuatorWrappers.h"
#include "COcaLib.h"
#include "TOcaEventHandler.h"

#include "OcaTestDeviceProcess.h"
#include "OcaTestPopulation.h"
#include "OcaWorkerProxy.h"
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
    void largeValuesTravel();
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
    // Both ends at the layer's buffer size.
    const quint16 port = m_device.start(
        { "--populate", "--buffer-size", QString::number(OcaLibParameterBufferSize) });
    QVERIFY2(port != 0, m_device.log().constData());
    Ocp1TestStack::Options options;
    options.bufferSize = OcaLibParameterBufferSize;
    m_stack = std::make_unique<Ocp1TestStack>(m_sink, options);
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

void TestOcaLibLoopback::largeValuesTravel()
{
    // A text far beyond the default buffer of 6144 bytes goes both ways at the layer's size.
    const quint32 ono = OcaTestPopulation::ObjectNumber("OcaWorker");
    const std::string label(20000, 'L');
    QCOMPARE(OcaWorkerProxy::SetLabel(m_session, ono, OcaString(label)), OCASTATUS_OK);
    OcaString read;
    QCOMPARE(OcaWorkerProxy::GetLabel(m_session, ono, read), OCASTATUS_OK);
    QCOMPARE(read.GetText().size(), label.size());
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
    connect(
        handler, &COcaDoubleValueEmitter::valueChanged, this,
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
