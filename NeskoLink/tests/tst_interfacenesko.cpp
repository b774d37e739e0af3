// The USB box interface against the simulated box on a pseudo-terminal: start sequences,
// result codes, loss and return of the box, box replies and error reports, texts, settings
// hooks, bus load and CAN frames to and from the bus.
#include "BoxSimulator.h"
#include "CInterfaceNesko.h"
#include "CNeskoComPortDevice.h"
#include "PassGate.h"
#include "VirtualCanBus.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using namespace quorvel::Carnit;
using quorvel::Testing::BoxSimulator;
using quorvel::Testing::CanBusRecord;
using quorvel::Testing::CanFrame;
using quorvel::Testing::VirtualCanBus;

namespace {

QByteArray record(const BoxSimulator::Received &r)
{
    return QByteArray(1, char(r.command)) + r.data;
}

// The frames the box received, as command plus data.
QList<QByteArray> records(const BoxSimulator &box)
{
    QList<QByteArray> out;
    for (const BoxSimulator::Received &r : box.received())
        out << record(r);
    return out;
}

} // namespace

class TestInterfaceNesko : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        CInterfaceNesko::retranslateErrorStrings();
    }
    void init()
    {
        m_dir.reset(new QTemporaryDir);
        m_box.reset(new BoxSimulator);
        m_link = m_dir->filePath(QStringLiteral("cu.usbserial-00001004"));
        QVERIFY(m_box->startPty(m_link));
        m_ifc.reset(new CInterfaceNesko);
        CConfigParamNesko param;
        param.setPortName(m_link);
        m_ifc->setConfigParam(param);
    }
    void cleanup()
    {
        m_ifc.reset();
        m_box.reset();
        m_dir.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void startSequence_data()
    {
        QTest::addColumn<int>("conType");
        QTest::addColumn<QByteArray>("baudCode");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("USB") << 0 << QByteArray::fromHex("ff080c5b")
                             << QStringList{"58", "40", "41", "56", "a101", "6101", "5b00",
                                            "5108010000", "57ff080c5b"};
        QTest::newRow("RS232") << 1 << QByteArray::fromHex("ff432f")
                               << QStringList{"58", "40", "41", "56", "a101", "5108010000",
                                              "57ff432f"};
    }
    void startSequence()
    {
        QFETCH(int, conType);
        QFETCH(QByteArray, baudCode);
        QFETCH(QStringList, expected);
        m_box->setBaudCode(baudCode);
        CConfigParamNesko param = m_ifc->configParam();
        param.setIfConType(EInterfaceConType(conType));
        m_ifc->setConfigParam(param);
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(m_ifc->isOpened());
        QCOMPARE(m_ifc->commonInfo().connectionState(), CCommonInfo::Connected);
        QVERIFY(m_box->waitForFrames(expected.size(), 2000));
        QStringList got;
        for (const QByteArray &r : records(*m_box).mid(0, expected.size()))
            got << QString::fromLatin1(r.toHex());
        QCOMPARE(got, expected);
        QCOMPARE(m_ifc->open(), 1);
        // The box's identification reached the description.
        QTRY_COMPARE_WITH_TIMEOUT(m_ifc->commonInfo().interfaceId(), QStringLiteral("00258"), 2000);
        QTRY_COMPARE_WITH_TIMEOUT(m_ifc->commonInfo().firmwareVersion(), QStringLiteral("4.07"), 2000);
    }

    void missingPort()
    {
        CConfigParamNesko param = m_ifc->configParam();
        param.setPortName(m_dir->filePath(QStringLiteral("missing")));
        m_ifc->setConfigParam(param);
        QCOMPARE(m_ifc->open(), 103);
        QVERIFY(!m_ifc->isOpened());
        QVERIFY(!m_ifc->protocol().hasRing());
        QVERIFY(!m_ifc->comPortDevice());
    }

    void lossAndReturn()
    {
        QSignalSpy errors(m_ifc.get(), &CInterfaceNesko::interfaceError);
        CCanMessage m;
        QCOMPARE(m_ifc->read(m), 2);
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(m_box->waitForFrames(9, 2000));
        QTest::qWait(50);
        QCOMPARE(m_ifc->read(m), 4);
        m_box->clearReceived();
        m_box->unplugPty();
        QTRY_COMPARE_WITH_TIMEOUT(int(m_ifc->commonInfo().connectionState()), 2, 1000);
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 1, 1000);
        QCOMPARE(errors.at(0).at(0).toInt(), 0);
        QCOMPARE(m_ifc->read(m), 3);
        QCOMPARE(m_ifc->write(CCanMessage(CCanId(0x10), 1, 0x01)), 3);
        int load = -1;
        QCOMPARE(m_ifc->busload(load), 3);
        QCOMPARE(m_ifc->reset(CCanInterface::NoComConnectionSilent), 3);
        QCOMPARE(m_ifc->reset(CCanInterface::NoComConnectionReport), 3);
        QCOMPARE(errors.count(), 1); // queued
        QTRY_COMPARE_WITH_TIMEOUT(errors.count(), 2, 1000);
        QCOMPARE(errors.at(1).at(0).toInt(), 9);
        QVERIFY(m_box->replugPty());
        QTRY_COMPARE_WITH_TIMEOUT(int(m_ifc->commonInfo().connectionState()), 1, 2500);
        QVERIFY(m_box->waitForFrames(8, 2000));
        QCOMPARE(m_box->commands().mid(0, 4), (QList<quint8>{0x58, 0x40, 0x41, 0x56}));
        QCOMPARE(m_ifc->write(CCanMessage(CCanId(0x10), 1, 0x01)), 0);
        QCOMPARE(errors.count(), 2);
    }

    void closeSendsChannelOffOnlyWhenConnected()
    {
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(m_box->waitForFrames(9, 2000));
        m_box->clearReceived();
        QCOMPARE(m_ifc->close(), 0);
        QVERIFY(m_box->waitForFrames(1, 1000));
        QCOMPARE(record(m_box->received().at(0)), QByteArray::fromHex("5108000000"));
        QCOMPARE(m_ifc->close(), 0);

        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(m_box->waitForFrames(10, 2000));
        m_box->unplugPty();
        QTRY_COMPARE_WITH_TIMEOUT(int(m_ifc->commonInfo().connectionState()), 2, 1000);
        QVERIFY(m_box->replugPty()); // a new line: anything written on it would show
        m_box->clearReceived();
        QCOMPARE(m_ifc->close(), 0);
        QTest::qWait(100);
        QVERIFY(m_box->received().isEmpty());
        QVERIFY(!m_ifc->isOpened());
    }

    void boxReplies_data()
    {
        QTest::addColumn<QList<quint8>>("refused");
        QTest::addColumn<quint8>("errorBits");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("channel id refused") << QList<quint8>{0x51} << quint8(0) << QList<int>{8};
        QTest::newRow("active refused") << QList<quint8>{0x5B} << quint8(0) << QList<int>{5};
        QTest::newRow("error bits 0x05") << QList<quint8>{} << quint8(0x05) << QList<int>{10, 12};
    }
    void boxReplies()
    {
        QFETCH(QList<quint8>, refused);
        QFETCH(quint8, errorBits);
        QFETCH(QList<int>, expected);
        m_box->setRefused(refused);
        QList<int> got;
        QList<int> deliveredAtRaise; // interfaceError count when each error was raised
        connect(m_ifc.get(), &CInterfaceNesko::interfaceError, this, [&](int e) { got << e; });
        connect(m_ifc.get(), &CInterfaceNesko::queuedInterfaceError, this,
                [&](int) { deliveredAtRaise << got.size(); }, Qt::DirectConnection);
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(m_box->waitForFrames(9, 2000));
        if (errorBits) {
            QTest::qWait(50);
            m_box->sendErrorStatus(errorBits);
        }
        QTRY_COMPARE_WITH_TIMEOUT(got.size(), expected.size(), 2000);
        QTest::qWait(50);
        QCOMPARE(got, expected);
        QCOMPARE(deliveredAtRaise.size(), expected.size());
        QCOMPARE(deliveredAtRaise.last(), 0); // all raised in one parse, none delivered yet
    }

    void baudrateSetting()
    {
        QVERIFY(m_ifc->setBaudrateSetting(125));
        QCOMPARE(m_ifc->baudrateSetting(), 125u);
        QTest::ignoreMessage(QtWarningMsg, "Unsupportd baudrate: 33 kbaud");
        QVERIFY(!m_ifc->setBaudrateSetting(33));
        QCOMPARE(m_ifc->baudrateSetting(), 125u);
        m_box->setBaudCode(QByteArray::fromHex("03"));
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(!m_ifc->setBaudrateSetting(250));
        QVERIFY(!m_ifc->setBaudrateSetting(33));
        QCOMPARE(m_ifc->configDialog(nullptr, Qt::WindowFlags()), 6);
    }

    void texts()
    {
        QVERIFY(m_ifc->errorCodeToString(-1).isEmpty());
        QVERIFY(m_ifc->errorCodeToString(11).isEmpty());
        QVERIFY(m_ifc->errorCodeToString(106).isEmpty());
        QCOMPARE(m_ifc->errorCodeToString(103), QStringLiteral("Open for the COM Port failed."));
        QCOMPARE(m_ifc->errorCodeToString(100),
                 QStringLiteral("Unknwon interface type (neither USB nor RS232)."));
        QVERIFY(!m_ifc->errorCodeToString(2).isEmpty());
        QVERIFY(m_ifc->interfaceErrorToString(17).isEmpty());
        QVERIFY(m_ifc->interfaceErrorToString(-1).isEmpty());
        QVERIFY(m_ifc->interfaceErrorToString(0).startsWith(
            QStringLiteral("\n\nUnexpected disconnection of Nesko device.\n\nPossible reasons:")));
        QVERIFY(m_ifc->interfaceErrorToString(16).startsWith(
            QStringLiteral("\n\nNesko USB/RS232 buffer overflow.")));
        QCOMPARE(m_ifc->type(), QStringLiteral("Nesko"));
    }

    void commonInfoSetsPortName()
    {
        CInterfaceNesko ifc;
        QCOMPARE(ifc.commonInfo().port(), QStringLiteral("COM="));
        QCOMPARE(ifc.commonInfo().pluginName(), QStringLiteral("InterfaceNeskoPlugin"));
        CCommonInfo info = ifc.commonInfo();
        info.setPort(QStringLiteral("COM=/dev/cu.usbserial-00001004"));
        QCOMPARE(ifc.setCommonInfo(info), 0);
        QCOMPARE(ifc.configParam().portName(), QStringLiteral("/dev/cu.usbserial-00001004"));
        std::unique_ptr<CCanInterface> copy(ifc.copy());
        QCOMPARE(static_cast<CInterfaceNesko *>(copy.get())->configParam().portName(),
                 QStringLiteral("/dev/cu.usbserial-00001004"));
    }

    void busload()
    {
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(m_box->waitForFrames(9, 2000));
        QVERIFY(m_ifc->protocol().busloadTimerActive());
        m_ifc->protocol().addTxBits(1000);
        m_ifc->onBusloadCalcTimeout();
        int load = -1;
        QCOMPARE(m_ifc->busload(load), 0);
        QCOMPARE(load, 1);
        m_ifc->close();

        CConfigParamNesko param = m_ifc->configParam();
        param.setCanBaudrate(0);
        m_ifc->setConfigParam(param);
        QTest::ignoreMessage(QtWarningMsg, "Setting baudrate to 0 failed.");
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(!m_ifc->protocol().busloadTimerActive());
        m_ifc->protocol().addTxBits(1000);
        m_ifc->onBusloadCalcTimeout();
        QCOMPARE(m_ifc->busload(load), 0);
        QCOMPARE(load, 0);
    }

    void framesThroughTheBus()
    {
        VirtualCanBus::resetAll();
        m_box->attachBus(QStringLiteral("nesko"));
        const int amp = VirtualCanBus::attachNode(QStringLiteral("nesko"), QStringLiteral("amp"));
        QCOMPARE(m_ifc->open(), 0);
        QVERIFY(m_box->waitForFrames(9, 2000));
        const int count = 200;
        for (int i = 0; i < count; ++i)
            QCOMPARE(m_ifc->write(CCanMessage(CCanId(0x100 + (i % 16)), 2, quint8(i), 0xAA)), 0);
        QList<CanBusRecord> sent;
        QElapsedTimer wait;
        wait.start();
        while (sent.size() < count && wait.elapsed() < 3000) {
            QTest::qWait(5); // the simulated box is served by this thread's event loop
            sent += VirtualCanBus::take(amp);
        }
        QCOMPARE(sent.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(int(sent.at(i).frame.id), 0x100 + (i % 16));
            QCOMPARE(int(sent.at(i).frame.data[0]), i & 0xFF);
        }
        for (int i = 0; i < count; ++i)
            VirtualCanBus::send(amp, CanFrame::make(quint16(0x200 + (i % 8)), {quint8(i), 0x55}));
        QList<CCanMessage> got;
        QElapsedTimer t;
        t.start();
        while (got.size() < count && t.elapsed() < 3000) {
            CCanMessage m;
            if (m_ifc->read(m) == 0)
                got << m;
            else
                QTest::qWait(5);
        }
        QCOMPARE(got.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(int(got.at(i).canId.id()), 0x200 + (i % 8));
            QCOMPARE(int(got.at(i).length), 2);
            QCOMPARE(int(got.at(i).data[0]), i & 0xFF);
        }
        m_ifc->close();
        VirtualCanBus::detachNode(amp);
    }

    void threadThatDoesNotStopIsDeletedAfterItsEnd()
    {
        QCOMPARE(m_ifc->open(), 0);
        QPointer<CNeskoComPortDevice> device = m_ifc->comPortDevice();
        PassGate gate;
        device->setPollHook(gate.hook());
        gate.hold = true;
        QVERIFY(gate.waitHeld());
        QTest::ignoreMessage(QtWarningMsg, "close: Could not stop thread!");
        QCOMPARE(m_ifc->close(), 0);
        QVERIFY(!m_ifc->isOpened());
        QTest::qWait(50);
        QVERIFY(device); // still running: not deleted
        gate.hold = false;
        QTRY_VERIFY_WITH_TIMEOUT(device.isNull(), 3000);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<BoxSimulator> m_box;
    std::unique_ptr<CInterfaceNesko> m_ifc;
    QString m_link;
};

QTEST_GUILESS_MAIN(TestInterfaceNesko)
#include "tst_interfacenesko.moc"
