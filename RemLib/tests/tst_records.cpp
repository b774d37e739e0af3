// The device API's records, shared enumerations, version and the module interface's defaults.
#include "ARemoteModule.h"
#include "CDefaultValueParam.h"
#include "RemLibVersion.h"

#include "FakeRemoteModule.h"

#include <QThread>
#include <QtTest>

using namespace quorvel::RemLib;
using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;

// Receives an error record on its own thread.
class ErrorSink : public QObject
{
    Q_OBJECT
public:
    CRemoteModuleErrorData received;
    QThread *thread = nullptr;
public slots:
    void take(quorvel::RemLib::CRemoteModuleErrorData data)
    {
        received = data;
        thread = QThread::currentThread();
    }
};

class ErrorSource : public QObject
{
    Q_OBJECT
signals:
    void error(quorvel::RemLib::CRemoteModuleErrorData data);
};

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void portIds_data()
    {
        QTest::addColumn<QString>("portId");
        QTest::addColumn<bool>("ok2");
        QTest::addColumn<bool>("ok3");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("protocol");
        QTest::newRow("tcp") << "IP=10.0.0.5:50001:TCP" << true << true << "10.0.0.5" << "50001"
                             << int(RIPT_TCP);
        QTest::newRow("udp") << "IP=10.0.0.6:7:UDP" << true << true << "10.0.0.6" << "7"
                             << int(RIPT_UDP);
        QTest::newRow("two parts") << "IP=10.0.0.5:50001" << false << false << "" << "" << -1;
        QTest::newRow("unknown protocol") << "IP=10.0.0.5:50001:SCTP" << true << true
                                          << "10.0.0.5" << "50001" << int(RIPT_Invalid);
        QTest::newRow("lower-case tcp") << "IP=h:1:tcp" << true << true << "h" << "1"
                                        << int(RIPT_Invalid);
        QTest::newRow("com") << "COM=ttyS0" << false << false << "" << "" << -1;
    }
    void portIds()
    {
        QFETCH(QString, portId);
        QFETCH(bool, ok2);
        QFETCH(bool, ok3);
        QFETCH(QString, address);
        QFETCH(QString, port);
        QFETCH(int, protocol);
        CRemoteInterface ifc;
        ifc.portId = portId;
        QString a = QStringLiteral("untouched");
        QString p = QStringLiteral("untouched");
        QCOMPARE(ifc.ipAddress(a, p), ok2);
        if (ok2) {
            QCOMPARE(a, address);
            QCOMPARE(p, port);
        }
        RemoteInterfaceProtocolType proto = RIPT_NA;
        QCOMPARE(ifc.ipAddress(a, p, proto), ok3);
        if (ok3)
            QCOMPARE(int(proto), protocol);
    }

    void comPortAndBuilders()
    {
        CRemoteInterface ifc;
        QString port = QStringLiteral("kept");
        ifc.portId = QStringLiteral("com=x");
        QVERIFY(!ifc.comPort(port));
        QCOMPARE(port, QStringLiteral("kept"));
        ifc.portId = CRemoteInterface::buildComPortStr(QStringLiteral("ttyUSB1"));
        QCOMPARE(ifc.portId, QStringLiteral("COM=ttyUSB1"));
        QVERIFY(ifc.comPort(port));
        QCOMPARE(port, QStringLiteral("ttyUSB1"));

        QCOMPARE(CRemoteInterface::buildIpPortStr(QStringLiteral("h"), 5, RIPT_NA),
                 QStringLiteral("IP=h:5:NA"));
        QCOMPARE(CRemoteInterface::buildIpPortStr(QStringLiteral("h"), 5,
                                                  RemoteInterfaceProtocolType(7)),
                 QStringLiteral("IP=h:5:Invalid"));
        QString text;
        QVERIFY(!CRemoteInterface::protocolEnumToStr(RemoteInterfaceProtocolType(3), text));
        QCOMPARE(text, QStringLiteral("Invalid"));
    }

    void interfaceEquality()
    {
        CRemoteInterface a;
        a.name = QStringLiteral("A");
        a.portId = QStringLiteral("COM=1");
        CRemoteInterface b = a;
        b.busType = RIBT_OCA;
        QVERIFY(a == b);
        b.scannable = true;
        QVERIFY(a != b);
    }

    void deviceInfo()
    {
        CDeviceInfo info;
        QCOMPARE(quint32(info.deviceType), 0xA7000000u);
        QCOMPARE(info.remId, CRemId(255, 63));
        QVERIFY(!info.remId.isValidId());
        QCOMPARE(info.source, DS_Unknown);
        info.name = QStringLiteral("amp");
        info.deviceType = quorvel::CoreLib::DeviceType::Holma;
        info.guidVersion = 3;
        QObject parent;
        info.setParent(&parent);
        const CDeviceInfo copy(info);
        QCOMPARE(copy.name, info.name);
        QCOMPARE(copy.guidVersion, quint8(3));
        QVERIFY(copy.parent() == nullptr);
        info.setParent(nullptr);
        info.clear();
        QCOMPARE(info.remId.id(), quint16(0));
        QCOMPARE(quint32(info.deviceType), 0xA7000000u);
        QVERIFY(info.name.isEmpty());
    }

    void errorRecordCrossesThreads()
    {
        CRemoteModuleErrorData error(QStringLiteral("msg"), QStringLiteral("mod"),
                                     QStringLiteral("meth"), 42, QStringLiteral("help"));
        QVERIFY(CRemoteModuleErrorData::m_metaTypeId != 0);
        QCOMPARE(QMetaType::type("CRemoteModuleErrorData"), CRemoteModuleErrorData::m_metaTypeId);
        error.setHelpIndex(QStringLiteral("help2"));
        QCOMPARE(error.toDebugOutputString(),
                 QStringLiteral("Module: mod\nMethod: meth\nErrorCode 42\nMessage: msg"));

        QThread thread;
        ErrorSink sink;
        sink.moveToThread(&thread);
        ErrorSource source;
        connect(&source, &ErrorSource::error, &sink, &ErrorSink::take, Qt::QueuedConnection);
        thread.start();
        emit source.error(error);
        QTRY_VERIFY_WITH_TIMEOUT(sink.thread == &thread, 5000);
        thread.quit();
        QVERIFY(thread.wait(5000));
        QCOMPARE(sink.received.errorCode(), 42);
        QCOMPARE(sink.received.errorMessage(), QStringLiteral("msg"));
        QCOMPARE(sink.received.module(), QStringLiteral("mod"));
        QCOMPARE(sink.received.method(), QStringLiteral("meth"));
        QCOMPARE(sink.received.helpIndex(), QStringLiteral("help2"));
    }

    void defaultParams()
    {
        const CDefaultValueParam plain(CDevicePropertyKey(3, 1, QStringLiteral("Config_Mute")));
        QCOMPARE(plain.type(), 1);
        QCOMPARE(plain.propertyName(), QStringLiteral("Config_Mute"));
        const CDefaultSpeakerId speaker(5, quorvel::RemLib::RemoteDriver::OutputMode(2), 3);
        const CDefaultValueParam &asBase = speaker;
        QCOMPARE(asBase.type(), 2);
        QCOMPARE(speaker.deviceId(), quint16(5));
        QCOMPARE(speaker.channelNumber(), 3);
        QCOMPARE(int(speaker.outputMode()), 2);
        QCOMPARE(int(CDefaultSpeakerId().outputMode()), 0);
    }

    void version()
    {
        int major = 0, minor = 0, bugfix = 0;
        libVersion(major, minor, bugfix);
        QCOMPARE(QVector<int>({ major, minor, bugfix }), QVector<int>({ 12, 2, 1 }));
    }

    // The values are stored in projects: each one checked against its fixed number.
    void sharedEnumerations()
    {
        const QVector<int> types { RCT_Unknown, RCT_Channel, RCT_Fader, RCT_Digital, RCT_Switch,
            RCT_List, RCT_Eq, RCT_Meter, RCT_Led, RCT_Display, RCT_Edit, RCT_Text, RCT_Frame,
            RCT_Line, RCT_Picture, RCT_Logo, RCT_SwitchMultiple, RCT_SwitchRadio, RCT_Slider,
            RCT_Eq16Band, RCT_Eq4Band, RCT_Eq64BandOverview, RCT_Eq16BandLarge, RCT_Eq4BandLarge,
            RCT_SwitchEqFilter, RCT_Eq16BandCurveSel, RCT_Eq16BandCurveSelLarge };
        for (int i = 0; i < types.size(); ++i)
            QCOMPARE(types.at(i), i);
        const QVector<quint32> controlFlags { CF_Visible, CF_Enabled, CF_Relative, CF_Checkable,
            CF_Checked, CF_DefaultButton, CF_Conflicted, CF_Locked, CF_ShowWayNames,
            CF_Horizontal };
        QCOMPARE(controlFlags, QVector<quint32>({ 0x2, 0x4, 0x8, 0x100, 0x200, 0x2000, 0x8000,
                                                  0x10000, 0x20000000, 0x40000000 }));
        const QVector<quint32> stateFlags { SF_DifferentValues, SF_TimeOut, SF_NotRead,
            SF_Critical, SF_Warning, SF_Question, SF_Information, SF_Unassigned, SF_Conflicted,
            SF_TvConflicted };
        for (int i = 0; i < stateFlags.size(); ++i)
            QCOMPARE(stateFlags.at(i), 1u << i);
        QCOMPARE(QVector<int>({ TT_None, TT_Group, TT_DirectAccess, TT_Snapshot,
                                TT_SystemSettings, TT_View }),
                 QVector<int>({ -1, 0, 2, 3, 4, 5 }));
        QCOMPARE(QVector<int>({ AT_None, AT_Value, AT_AppCommand }), QVector<int>({ 0, 1, 2 }));
        // Unnamed bits survive in the flags.
        const ControlFlags kept = ControlFlags(0x80000001u) | CF_Locked;
        QCOMPARE(quint32(kept), 0x80010001u);
    }

    // The three defaults, through a module that overrides none of them.
    void moduleDefaults()
    {
        FakeRemoteModule module;
        QVERIFY(!module.isPollOptimized());
        module.setPollOptimized(true);
        QVERIFY(!module.isPollOptimized());
        CMonitorPropertyInfo info;
        info.monitorCount = 4;
        info.pollingCount = 2;
        QVERIFY(!module.monitorDevicePropertyInfo(ARemoteModule::CDeviceProperty(), info));
        QCOMPARE(info.monitorCount, quint16(4));
        QCOMPARE(info.pollingCount, quint16(2));

        QSignalSpy timeouts(&module, &ARemoteModule::deviceTimeout);
        QSignalSpy interfaces(&module, &ARemoteModule::scanningInterfaces);
        QSignalSpy devices(&module, &ARemoteModule::scanningDevices);
        emit module.deviceTimeout(3, true);
        emit module.scanningInterfaces(true);
        emit module.scanningDevices();
        QCOMPARE(timeouts.at(0).at(2).toInt(), -1);
        QCOMPARE(interfaces.at(0).at(1).value<QList<CRemoteInterface>>().size(), 0);
        QCOMPARE(devices.at(0).at(0).toBool(), false);
    }

    // The fake emits deviceAdded inside addDevice, as the real modules do.
    void fakeAddsInsideTheCall()
    {
        FakeRemoteModule module;
        module.answers.insert(QStringLiteral("addDevice.id"), 9);
        QStringList order;
        connect(&module, &ARemoteModule::deviceAdded, this,
                [&](quint16 id, const CDeviceInfo &) { order << QStringLiteral("added %1").arg(id); });
        DeviceUniqueId id = 0;
        QCOMPARE(module.addDevice(CRemId(1, 2), CDeviceInfo(), id), 0);
        order << QStringLiteral("returned");
        QCOMPARE(order, QStringList({ QStringLiteral("added 9"), QStringLiteral("returned") }));
        QCOMPARE(module.calls, QStringList({ QStringLiteral("addDevice(1.02)") }));
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
