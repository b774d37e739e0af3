// Devices online through the application's own remote library, inside the private mDNS
// namespace of scripts/in-dnssd-ns.sh: rigs of simulated OCA amplifiers found by DNS-SD and
// of CAN amplifiers behind a simulated Ethernet box at the namespace's veth address. Names
// and levels travel the property road both ways; a device in the project is initialised
// with the project's values; remote-id clashes reach the conflict dialog or switch the
// application offline; an amplifier that falls silent times out and goes; a firmware package
// goes to two amplifiers through the firmware update control and the OCA module.
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "CSpeakerSetupInfo.h"
#include "DeviceRig.h"
#include "DeviceRoadSupport.h"
#include "Controller/AGuiInterface.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CFirmwareCtrl.h"
#include "Controller/CFirmwareUpdateCtrl.h"
#include "DetailsViews/CChannelDetailsViewDefinition.h"
#include "Controller/CRemLib.h"
#include "Controller/CProgressHandler.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/interface.h"
#include "DataModel/userPreferences.h"
#include "SimProcess.h"
#include "power/CPowerMgmt.h"
#include "webUpdate/CDownloadProperty.h"
#include "CSpeakerSetupInfo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

constexpr int kFoundMs = 30000;
constexpr int kValueMs = 10000;
const QString kBoxAddress = QStringLiteral("192.0.2.2");

int channelsOf(AController *c, quint16 id)
{
    CDeviceRecord device(CDeviceRecord::M_ChannelCount);
    device.setUniqueId(id);
    if (id == 0 || !c->getRecord(&device))
        return -1;
    int present = 0;
    for (int channel = 1; channel <= device.channelCount(); ++channel) {
        CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
        record.setDeviceChannelId(CDeviceChannelKey(id, channel));
        present += c->getRecord(&record) ? 1 : 0;
    }
    return present == device.channelCount() ? present : -1;
}

QString deviceName(AController *c, quint16 id)
{
    CDeviceRecord device(CDeviceRecord::M_Name);
    device.setUniqueId(id);
    return c->getRecord(&device) ? device.name() : QStringLiteral("?");
}

DeviceStatusFlags deviceStatus(AController *c, quint16 id)
{
    CDeviceRecord device(CDeviceRecord::M_Status);
    device.setUniqueId(id);
    return id != 0 && c->getRecord(&device) ? device.status() : DeviceStatusFlags(0xFFFF);
}

QVariant storedValue(AController *c, const CDevicePropertyKey &key)
{
    CDevicePropertyRecord record(CDevicePropertyRecord::M_Value);
    record.setKey(key);
    return c->getRecord(&record) ? record.value() : QVariant();
}

// Sets the value of the key's property at amplifier amp until the project holds it as
// stored: the subscription is made in the background and an unchanged value is not reported
// again, so each try sets the other value first.
bool setAtAmplifierUntilStored(SimProcess &amps, int amp, AController *c, const CDevicePropertyKey &key,
                               const QString &value, const QString &other, const QVariant &stored)
{
    const QString prefix = QStringLiteral("set %1 %2 %3 %4 ")
                               .arg(amp)
                               .arg(key.propertyName())
                               .arg(key.channelNumber())
                               .arg(key.recordNumber());
    QElapsedTimer resend;
    return waitUntil(
        [&] {
            if (!resend.isValid() || resend.elapsed() > 1000) {
                amps.send(prefix + other);
                amps.send(prefix + value);
                resend.start();
            }
            return storedValue(c, key) == stored;
        },
        kValueMs);
}

// This run's own serial numbers and remote-id subnets (the daemon may still announce an
// earlier run's amplifiers under their names): rig n of the run.
QString serialBase(int rig)
{
    return QString::number(5000000 + (QCoreApplication::applicationPid() % 100000) * 10 + rig * 3);
}

quint8 ocaSubnet(int rig)
{
    return quint8(8 + (QCoreApplication::applicationPid() + rig) % 90);
}

// OCA amplifiers of the model from the remote id on, announced by DNS-SD.
QStringList ocaRig(const QString &model, const QString &firstRemId, int count, int rig)
{
    return SimProcess::ampArguments(model, firstRemId, count, true)
        + QStringList({ QStringLiteral("--serial-base"), serialBase(rig), QStringLiteral("--db"),
                        QStringLiteral(SHIPPING_DB), QStringLiteral("--all-interfaces") });
}

// CAN amplifiers of the rigs ("model:remote id:count") behind the box at the veth address.
QStringList canRigs(const QStringList &rigs)
{
    QStringList arguments;
    for (const QString &rig : rigs)
        arguments << QStringLiteral("--rig") << rig;
    return arguments + QStringList({ QStringLiteral("--bind"), kBoxAddress, QStringLiteral("--ident"), kBoxAddress });
}

// The application's own remote library with a recording device manager.
std::unique_ptr<ControllerFixture> onlineFixture()
{
    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    DeviceRig::recordDeviceChanges(options);
    auto f = std::make_unique<ControllerFixture>(options);
    CUserPreferences wanted(*f->controller->userPreferences());
    wanted.setDedicatedOstraAddrList({ CDedicatedOstraAddress(kBoxAddress, QString()) });
    f->controller->updateUserPreferences(&wanted);
    return f;
}

// Scans the interfaces, opens the box's (box) and the OCA network's (oca) and goes online;
// the reason when that fails.
QString goOnline(ControllerFixture &f, bool box, bool oca)
{
    AController *c = f.controller.get();
    QString boxId;
    QString ocaId;
    c->onScanInterfaces();
    const bool found = waitUntil(
        [&] {
            boxId = interfaceRecord(c, [](const CInterfaceRecord::Info &info) {
                return info.portId.startsWith(QLatin1String("IP=192.0.2.2"));
            });
            ocaId = interfaceRecord(c, [](const CInterfaceRecord::Info &info) {
                return info.name == QLatin1String("OCA") || info.type == QLatin1String("OCA");
            });
            return (!box || !boxId.isEmpty()) && (!oca || !ocaId.isEmpty());
        },
        kFoundMs);
    if (!found)
        return QStringLiteral("interfaces not found: ") + f.gui->log.join('\n');
    if (box)
        c->onRequestInterfaceOpenChange(boxId, true);
    if (oca)
        c->onRequestInterfaceOpenChange(ocaId, true);
    if (!waitUntil([&] { return c->checkForValidInterface() == 0; }, kValueMs))
        return QStringLiteral("no usable interface");
    c->onRequestAppOnlineModeChange(AOOM_Online);
    return appOnlineMode == AOOM_Online ? QString() : QStringLiteral("not online");
}

// The Tovan "Stage left" at <subnet>.01 put into the project (held offline as a project file
// holds it) with the output mode and a speaker per channel; its device id, 0 when refused.
quint16 addTovanToProject(AController *c, quint8 subnet, int outputMode, const QList<quint16> &speakerIds)
{
    quorvel::RemLib::CDeviceInfo info(QStringLiteral("Stage left"), quorvel::CoreLib::DeviceType::Tovan);
    info.remId = CRemId(subnet, 1);
    info.guidVersion = 0x07;
    QList<quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo> speakers;
    for (const quint16 speaker : speakerIds) {
        quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
        if (!c->speakerSetupInfo(speaker, setup))
            return 0;
        speakers.append(setup);
    }
    return c->deviceManager()->addDeviceAndSpeakers(CDeviceKey(quint16(300)), info,
                                                    quorvel::RemLib::RemoteDriver::OutputMode(outputMode), speakers, true);
}

// Online through the box, the CAN rig running: the id of the two-channel amplifier at
// <subnet>.01 once it is listed with its channels, else 0 and why.
quint16 twoChannelAmplifierOnline(ControllerFixture &f, quint8 subnet, QString &why)
{
    why = goOnline(f, true, false);
    if (!why.isEmpty())
        return 0;
    AController *c = f.controller.get();
    quint16 id = 0;
    if (waitUntil([&] { return channelsOf(c, id = c->deviceManager()->deviceId(CRemId(subnet, 1))) == 2; }, kFoundMs))
        return id;
    why = QStringLiteral("no amplifier at %1.01 with two channels").arg(subnet);
    return 0;
}

// The detected device put into the project and initialised with the project's values.
// What the controller's progress shows now (a system check's state and texts).
CProgressInformation progressOf(AController *c)
{
    CProgressInformation information;
    c->progressInformation(information);
    return information;
}

bool intoProjectAndInitialised(AController *c, quint16 id)
{
    c->deviceManager()->setDeviceInProject(id, IPA_Add);
    return waitUntil([&] { return deviceStatus(c, id).testFlag(DS_Initialized); }, kFoundMs);
}

} // namespace

class TestDevicesOnline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rigsAppearAndFollowTheRoad();
    void projectValuesReachATovan();
    void calibrationOfATovanRunsToItsEnd();
    void calibrationOfAMirraRunsToItsEnd();
    void aDetectedMirraKeepsItsInputMode();
    void anInitWriteTheAmplifierRefusesGoesOnce();
    void twoKelosOnOneRemoteId();
    void oneRemoteIdOnBothNetworks();
    void firmwarePackageReachesTwoAmplifiers();

private:
    QString m_skip;
};

void TestDevicesOnline::initTestCase()
{
    if (qgetenv("TESK_DNSSD_NETNS") != "1")
        m_skip = QStringLiteral("Needs the private mDNS daemon of scripts/in-dnssd-ns.sh");
    ControllerFixture::usePrivateHome();
    // The application reads the shipping driver database beside the program.
    QVERIFY(!ControllerFixture::placeDriverDatabase(QStringLiteral(SHIPPING_DB)).isEmpty());
}

void TestDevicesOnline::init()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
}

void TestDevicesOnline::rigsAppearAndFollowTheRoad()
{
    const quint8 subnet = ocaSubnet(0);
    const quint8 canSubnet = 7; // the bus is this test's own; CAN subnets end at 7
    SimProcess tovans(QStringLiteral(OCA_TEST_DEVICE), ocaRig(QStringLiteral("Tovan"), QStringLiteral("%1.01").arg(subnet), 2, 0));
    QVERIFY2(tovans.start(), qPrintable(tovans.description()));
    SimProcess kelos(QStringLiteral(AMPSIM_PROGRAM), canRigs({ QStringLiteral("Kelo:%1.01:2").arg(canSubnet) }));
    QVERIFY2(kelos.start(), qPrintable(kelos.description()));

    // Both networks' interfaces are found and opened, then the application goes online.
    auto fixture = onlineFixture();
    ControllerFixture &f = *fixture;
    AController *c = f.controller.get();
    CDeviceManager *devices = c->deviceManager();
    const QString online = goOnline(f, true, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));

    // Four devices with all their channels.
    const auto idOf = [devices](quint8 subnet, quint8 number) { return devices->deviceId(CRemId(subnet, number)); };
    QVERIFY2(waitUntil(
                 [&] {
                     return channelsOf(c, idOf(subnet, 1)) == 4 && channelsOf(c, idOf(subnet, 2)) == 4
                         && channelsOf(c, idOf(canSubnet, 1)) == 2 && channelsOf(c, idOf(canSubnet, 2)) == 2;
                 },
                 kFoundMs),
             qPrintable(QStringLiteral("channels %1 %2 %3 %4")
                            .arg(channelsOf(c, idOf(subnet, 1)))
                            .arg(channelsOf(c, idOf(subnet, 2)))
                            .arg(channelsOf(c, idOf(canSubnet, 1)))
                            .arg(channelsOf(c, idOf(canSubnet, 2)))));
    const quint16 tovan = idOf(subnet, 1);
    QCOMPARE(quint32(devices->deviceGUID(tovan)) & 0xFFu, 0x07u);
    QCOMPARE(quint32(devices->deviceGUID(idOf(canSubnet, 2))) & 0xFFu, 0x06u);

    // Detected, not in the project: the device record takes the name the amplifier gives
    // itself once a list monitors it, as the device manager's lists do.
    const quint16 unnamed = idOf(subnet, 2);
    c->addToMonitoring(unnamed, { QStringLiteral("Settings_DeviceName") }, 2);
    QVERIFY2(waitUntil([&] { return deviceName(c, unnamed) == QLatin1String("Tovan 2"); }, kValueMs),
             qPrintable(deviceName(c, unnamed)));
    c->removeFromMonitoring(unnamed, { QStringLiteral("Settings_DeviceName") }, 0);

    // A name written through the controller reaches the amplifier and the device record.
    const CDevicePropertyKey name(tovan, 0, QStringLiteral("Settings_DeviceName"));
    c->addToMonitoring(name, 2);
    QVERIFY(c->setValue(QStringLiteral("Stage left"), DG_Device, 2, QString::number(tovan)));
    QVERIFY2(waitUntil([&] { return tovans.command(QStringLiteral("name 1")).value(0) == QLatin1String("1 name Stage left"); },
                       kValueMs),
             qPrintable(tovans.command(QStringLiteral("name 1")).join(' ')));
    QCOMPARE(deviceName(c, tovan), QStringLiteral("Stage left"));
    QCOMPARE(tovans.command(QStringLiteral("name 2")).value(0), QStringLiteral("2 name Tovan 2"));

    // A level changed at the amplifier lands in the monitored record, loaded.
    const CDevicePropertyKey level(tovan, 1, QStringLiteral("Config_PotiLevel"));
    c->addToMonitoring(level, 2);
    const auto levelRecord = [c, &level] {
        CDevicePropertyRecord record(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
        record.setKey(level);
        return c->getRecord(&record) ? record : CDevicePropertyRecord();
    };
    QVERIFY2(setAtAmplifierUntilStored(tovans, 1, c, level, QStringLiteral("-7.5"), QStringLiteral("-8"), -7.5),
             qPrintable(levelRecord().value().toString()));
    QCOMPARE(tovans.get(1, QStringLiteral("Config_PotiLevel"), 1), QStringLiteral("-7.5"));
    QVERIFY(levelRecord().flags().testFlag(DPF_Loaded));

    // In the project and initialised, the project's name wins: a differing name reported by
    // the amplifier is not taken, and the device is asked to initialise again.
    devices->setDeviceInProject(tovan, IPA_Add);
    CDeviceRecord status(CDeviceRecord::M_Status);
    status.setUniqueId(tovan);
    QVERIFY(c->getRecord(&status));
    status.setValidMembers(0);
    status.setStatus(DeviceStatusFlags(status.status() | DS_Found | DS_Connected | DS_Initialized));
    c->setRecord(tovan, &status);
    QSignalSpy requests(devices, &CDeviceManager::postDeviceInitRequest);
    // The init that follows marks the device initialised again: the clearing is caught as
    // it is announced.
    bool initialisedCleared = false;
    QObject::connect(f.gui.get(), &AGuiInterface::dataChanged, f.gui.get(),
                     [&](DataType type, QVariant id, qulonglong changes, QVariant) {
                         CDeviceRecord now(CDeviceRecord::M_Status);
                         now.setUniqueId(tovan);
                         if (type == DT_Device && id.toUInt() == tovan && (changes >> 48) & DS_Initialized
                             && c->getRecord(&now) && !now.isInitialized())
                             initialisedCleared = true;
                     });
    QVERIFY(tovans.commandOk(QStringLiteral("name 1 Backstage")));
    QVERIFY2(waitUntil([&] { return !requests.isEmpty(); }, kValueMs), qPrintable(deviceName(c, tovan)));
    QCOMPARE(requests.first().first().toUInt(), uint(tovan));
    QVERIFY(initialisedCleared);
    QCOMPARE(deviceName(c, tovan), QStringLiteral("Stage left"));
    QCOMPARE(c->getProperty(DG_AmplifierProperty, 3, QString(), name.toString()), QVariant(QStringLiteral("Stage left")));

    // One record list from the device editor renames both Tovans and gives them another
    // output mode; both amplifiers take the new values.
    const quint16 tovan2 = idOf(subnet, 2);
    QList<CDeviceRecord> rows;
    for (quint16 id : {tovan, tovan2}) {
        CDeviceRecord row;
        row.setDeviceId(id);
        row.setInProject(true);
        row.setName(QStringLiteral("Edited %1").arg(id == tovan ? 1 : 2));
        row.setOutputMode(quorvel::RemLib::RemoteDriver::OutputMixDual);
        rows.append(row);
    }
    QVERIFY(c->setDeviceRecordList(rows));
    for (int amp : {1, 2}) {
        QVERIFY2(waitUntil([&] { return tovans.command(QStringLiteral("name %1").arg(amp)).value(0)
                                        == QStringLiteral("%1 name Edited %1").arg(amp); },
                           kValueMs),
                 qPrintable(tovans.command(QStringLiteral("name %1").arg(amp)).join(' ')));
        QVERIFY2(waitUntil([&] { return tovans.get(amp, QStringLiteral("Settings_OutputMode"), 0) == QLatin1String("1"); },
                           kValueMs),
                 qPrintable(tovans.get(amp, QStringLiteral("Settings_OutputMode"), 0)));
    }

    // The report of the running application names the real libraries and the driver file.
    QString report;
    c->onSystemInfoRequest(report);
    QVERIFY(report.contains(QStringLiteral("qvRemLib library version:       1.2.12\n")));
    QVERIFY(report.contains(QStringLiteral("Carnit library version:            1.2.12\n")));
    QVERIFY2(report.contains(QRegularExpression(QStringLiteral("Driver file: .*/qvRemLib\\.db3\n"))), qPrintable(report.left(800)));

    // A connected Tovan's channel definition carries its speaker's facts from the driver.
    GUI::CChannelDetailsViewDefinition channel;
    QVERIFY(devices->channelDetailsViewDefinition(CDeviceChannelKey(tovan2, 1), channel));
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(c->speakerSetupInfo(channel.speakerId(), setup));
    QCOMPARE(channel.speakerWayCount(), setup.wayCount());
    QCOMPARE(channel.isTVSetup(), setup.isTVSetup());
    QCOMPARE(channel.pageInfos().size(), 6);

    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QVERIFY(tovans.stop());
}

// A calibration of the four channels of a Tovan in the project, online: the amplifier is
// switched on and unmuted, steps its calibration to the end and reports impedances; the
// summary counts every channel calibrated.
void TestDevicesOnline::calibrationOfATovanRunsToItsEnd()
{
    const quint8 subnet = ocaSubnet(1);
    SimProcess tovans(QStringLiteral(OCA_TEST_DEVICE), ocaRig(QStringLiteral("Tovan"), QStringLiteral("%1.01").arg(subnet), 1, 1));
    QVERIFY2(tovans.start(), qPrintable(tovans.description()));
    auto fixture = onlineFixture();
    ControllerFixture &f = *fixture;
    AController *c = f.controller.get();
    const quint16 tovan = addTovanToProject(c, subnet, 0, { 68, 68, 68, 68 });
    QVERIFY(tovan != 0);
    const QString online = goOnline(f, false, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    QVERIFY(waitUntil([&] { return deviceStatus(c, tovan).testFlag(DS_Initialized); }, kFoundMs));
    // Muted channel 2: the run unmutes it before it starts.
    QVERIFY(tovans.set(1, QStringLiteral("Config_Mute 2 0 1")));

    QVariantList ids;
    for (int channel = 1; channel <= 4; ++channel)
        ids << CDeviceChannelKey(tovan, channel).toString();
    c->startSystemCheck(ids, SCA_Calibration);
    const auto progress = [c] { return progressOf(c); };
    QVERIFY2(waitUntil([&] { return progress().acceptButtonState() == BS_Enabled; }, kFoundMs),
             qPrintable(progress().statusText()));
    QCOMPARE(progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 4 of 4"));
    for (int channel = 1; channel <= 4; ++channel) {
        QCOMPARE(tovans.get(1, QStringLiteral("En_En_CalibrateState"), channel), QStringLiteral("4"));
        QVERIFY(tovans.get(1, QStringLiteral("En_ZCalibrate"), channel, 1).toDouble() > 1);
    }
    QVERIFY(tovans.stop());
}

// The same over CAN: a Mirra found behind the box, put into the project and calibrated on
// both channels at once, before the amplifier has reported its channels' speakers (the
// project's speakers written at the init are the ones the start and the unmute go with); the
// states the amplifier steps through reach the run until its end.
void TestDevicesOnline::calibrationOfAMirraRunsToItsEnd()
{
    const quint8 canSubnet = 6;
    SimProcess mirras(QStringLiteral(AMPSIM_PROGRAM), canRigs({ QStringLiteral("Mirra:%1.01:1").arg(canSubnet) }));
    QVERIFY2(mirras.start(), qPrintable(mirras.description()));
    auto fixture = onlineFixture();
    AController *c = fixture->controller.get();
    QString why;
    const quint16 mirra = twoChannelAmplifierOnline(*fixture, canSubnet, why);
    QVERIFY2(mirra != 0, qPrintable(why));
    QVERIFY2(intoProjectAndInitialised(c, mirra), qPrintable(QStringLiteral("status 0x%1").arg(int(deviceStatus(c, mirra)), 0, 16)));
    QVERIFY(mirras.set(1, QStringLiteral("Config_Mute 2 0 1")));

    c->startSystemCheck({ CDeviceChannelKey(mirra, 1).toString(), CDeviceChannelKey(mirra, 2).toString() },
                        SCA_Calibration);
    const auto progress = [c] { return progressOf(c); };
    QVERIFY2(waitUntil([&] { return progress().acceptButtonState() == BS_Enabled; }, kFoundMs),
             qPrintable(progress().statusText() + QStringLiteral(" | amplifier states ")
                        + mirras.get(1, QStringLiteral("En_En_CalibrateState"), 1) + QLatin1Char(' ')
                        + mirras.get(1, QStringLiteral("En_En_CalibrateState"), 2) + QStringLiteral(", starts ")
                        + mirras.get(1, QStringLiteral("En_En_Calibrate"), 1) + QLatin1Char(' ')
                        + mirras.get(1, QStringLiteral("En_En_Calibrate"), 2)));
    QCOMPARE(progress().statusText(), QStringLiteral("Calibration completed.\nChannels calibrated successfully: 2 of 2"));
    for (int channel = 1; channel <= 2; ++channel) {
        QCOMPARE(mirras.get(1, QStringLiteral("En_En_CalibrateState"), channel), QStringLiteral("4"));
        QCOMPARE(storedValue(c, CDevicePropertyKey(mirra, channel, QStringLiteral("En_En_CalibrateState"))).toInt(), 4);
    }
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QVERIFY(mirras.stop());
}

// The input mode a detected amplifier reports is the one its device record holds (the
// Amplifiers list shows it), also when it is the property's default, so the amplifier keeps it
// when it comes into the project (the init writes the project's value); a Mirra's record starts
// at 0, its amplifier at 1.
void TestDevicesOnline::aDetectedMirraKeepsItsInputMode()
{
    const quint8 canSubnet = 5;
    SimProcess mirras(QStringLiteral(AMPSIM_PROGRAM), canRigs({ QStringLiteral("Mirra:%1.01:1").arg(canSubnet) }));
    QVERIFY2(mirras.start(), qPrintable(mirras.description()));
    auto fixture = onlineFixture();
    AController *c = fixture->controller.get();
    QString why;
    const quint16 mirra = twoChannelAmplifierOnline(*fixture, canSubnet, why);
    QVERIFY2(mirra != 0, qPrintable(why));
    const auto inputMode = [c, mirra] {
        CDeviceRecord device(CDeviceRecord::M_InputMode);
        device.setUniqueId(mirra);
        return c->getRecord(&device) ? int(device.inputMode2()) : -1;
    };
    QCOMPARE(mirras.get(1, QStringLiteral("Settings_InputModes")), QStringLiteral("1"));
    QVERIFY2(waitUntil([&] { return inputMode() == 1; }, kValueMs), qPrintable(QString::number(inputMode())));
    QVERIFY(intoProjectAndInitialised(c, mirra));
    QCOMPARE(inputMode(), 1);
    QCOMPARE(mirras.get(1, QStringLiteral("Settings_InputModes")), QStringLiteral("1"));
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QVERIFY(mirras.stop());
}

// An init whose input mode the amplifier refuses (the project came to hold another one while
// the amplifier was in it): the init writes it once, says so once and goes on (the device is
// initialised, its name written); the project takes the amplifier's mode, and no init follows
// the refusal (the simulator counts one refused write in 5 s).
void TestDevicesOnline::anInitWriteTheAmplifierRefusesGoesOnce()
{
    const quint8 canSubnet = 6;
    SimProcess mirras(QStringLiteral(AMPSIM_PROGRAM), canRigs({ QStringLiteral("Mirra:%1.01:1").arg(canSubnet) }));
    QVERIFY2(mirras.start(), qPrintable(mirras.description()));
    auto fixture = onlineFixture();
    AController *c = fixture->controller.get();
    CDeviceManager *devices = c->deviceManager();
    QString why;
    const quint16 mirra = twoChannelAmplifierOnline(*fixture, canSubnet, why);
    QVERIFY2(mirra != 0, qPrintable(why));
    const QString property = devices->inputModeProperty(mirra);
    const auto record = [c, mirra] {
        CDeviceRecord device(CDeviceRecord::M_InputMode | CDeviceRecord::M_Name);
        device.setUniqueId(mirra);
        return c->getRecord(&device) ? device : CDeviceRecord();
    };
    QVERIFY(intoProjectAndInitialised(c, mirra));
    // The amplifier's mode reported (a Mirra reports it under the plural name).
    const auto reported = [c, mirra] {
        CDevicePropertyRecord mode(CDevicePropertyRecord::M_Value | CDevicePropertyRecord::M_Flags);
        mode.setKey(CDevicePropertyKey(mirra, 0, QStringLiteral("Settings_InputModes")));
        return c->getRecord(&mode) && mode.flags().testFlag(DPF_Loaded) && mode.value().toInt() == 1;
    };
    QVERIFY2(waitUntil([&] { return reported() && int(record().inputMode2()) == 1; }, kValueMs),
             qPrintable(QString::number(record().inputMode2())));
    QCOMPARE(mirras.get(1, property), QStringLiteral("1"));
    // The project's mode and name changed behind the amplifier's back; it refuses the mode;
    // the next init writes both.
    CDeviceRecord held;
    held.setValidMembers(0);
    held.setUniqueId(mirra);
    held.setInputMode2(2);
    held.setName(QStringLiteral("Front fill"));
    QVERIFY(c->setRecord(mirra, &held));
    QVERIFY(mirras.commandOk(QStringLiteral("fault 1 status %1 0x0005").arg(property)));
    QSignalSpy notices(fixture->gui ? static_cast<AGuiInterface *>(fixture->gui.get()) : fixture->facade.get(),
                       &AGuiInterface::propertyWriteRefused);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the change of .*error code 0x0005")));
    devices->resetDeviceInitFlag(mirra);
    devices->sendDeviceInitIfNotDone(mirra);
    QVERIFY(deviceStatus(c, mirra).testFlag(DS_Initialized));
    QVERIFY2(waitUntil([&] { return notices.size() >= 1 && int(record().inputMode2()) == 1; }, kValueMs),
             qPrintable(QStringLiteral("%1 notices (%3), the project holds %2")
                            .arg(notices.size())
                            .arg(record().inputMode2())
                            .arg(notices.isEmpty() ? QString() : notices.last().value(1).toString())));
    QElapsedTimer window;
    window.start();
    waitUntil([&] { return window.elapsed() >= 5000; }, 6000);
    const int refused = mirras.refusedWrites(1, property);
    QVERIFY(mirras.commandOk(QStringLiteral("clear 1")));
    QCOMPARE(refused, 1);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(int(record().inputMode2()), 1);
    QVERIFY(deviceStatus(c, mirra).testFlag(DS_Initialized));
    QCOMPARE(mirras.get(1, QStringLiteral("Settings_DeviceName")), QStringLiteral("\"Front fill\""));
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QVERIFY(mirras.stop());
}

void TestDevicesOnline::projectValuesReachATovan()
{
    // Two Tovans: the first in the project (held offline as a project file holds it), the
    // second found only.
    const quint8 subnet = ocaSubnet(1);
    SimProcess tovans(QStringLiteral(OCA_TEST_DEVICE), ocaRig(QStringLiteral("Tovan"), QStringLiteral("%1.01").arg(subnet), 2, 1));
    QVERIFY2(tovans.start(), qPrintable(tovans.description()));
    auto fixture = onlineFixture();
    ControllerFixture &f = *fixture;
    AController *c = f.controller.get();
    CDeviceManager *devices = c->deviceManager();

    // Offline: the project's name, output mode (channels 1 and 2 two-way) and speakers.
    const quint16 tovan = addTovanToProject(c, subnet, 2, { 11, 11, 68, 68 });
    QVERIFY(tovan != 0);
    QCOMPARE(deviceName(c, tovan), QStringLiteral("Stage left"));

    // Online the amplifier is found, connected and initialised with the project's values.
    const QString online = goOnline(f, false, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    QVERIFY2(waitUntil([&] { return deviceStatus(c, tovan).testFlag(DS_Initialized); }, kFoundMs),
             qPrintable(QStringLiteral("status 0x%1").arg(int(deviceStatus(c, tovan)), 0, 16)));
    QVERIFY(deviceStatus(c, tovan).testFlag(DS_Connected));
    const auto amplifierHolds = [&tovans] {
        return QStringList({ tovans.command(QStringLiteral("name 1")).value(0),
                             tovans.get(1, QStringLiteral("Settings_OutputMode")),
                             tovans.get(1, QStringLiteral("Settings_LockCmd")),
                             tovans.get(1, QStringLiteral("Config_SpeakerId"), 1),
                             tovans.get(1, QStringLiteral("Config_SpeakerId"), 3),
                             tovans.get(1, QStringLiteral("Config_SpeakerId"), 4) })
            .join(' ');
    };
    const QString initialised = QStringLiteral("1 name Stage left 2 1 11 68 68");
    QVERIFY2(waitUntil([&] { return amplifierHolds() == initialised; }, kValueMs), qPrintable(amplifierHolds()));

    // A name set on the amplifier is refused and the next init writes the project's back.
    // (A name that is not reported in time is set anew under another text.)
    int renamed = 0;
    QElapsedTimer rename;
    QVERIFY2(waitUntil(
                 [&] {
                     if (!rename.isValid() || rename.elapsed() > 2000) {
                         tovans.send(QStringLiteral("name 1 Backstage %1").arg(++renamed));
                         rename.start();
                     }
                     return tovans.command(QStringLiteral("name 1")).value(0) == QLatin1String("1 name Stage left");
                 },
                 kValueMs),
             qPrintable(tovans.command(QStringLiteral("name 1")).join(' ')));
    QCOMPARE(deviceName(c, tovan), QStringLiteral("Stage left"));
    QVERIFY(waitUntil([&] { return deviceStatus(c, tovan).testFlag(DS_Initialized); }, kValueMs));

    // The input override changed by the controller: input 3 is the amplifier's to change; it
    // is only announced.
    const CDevicePropertyKey input3(tovan, 1, QStringLiteral("Config_InputEnable3"));
    c->addToMonitoring(input3, 2);
    QVERIFY2(setAtAmplifierUntilStored(tovans, 1, c, input3, QStringLiteral("1"), QStringLiteral("0"), 1),
             qPrintable(storedValue(c, input3).toString()));
    auto *recorded = static_cast<DeviceRig::RecordingDeviceManager *>(devices);
    recorded->changes.clear();
    QVERIFY(c->setProperty(CDevicePropertyKey(tovan, 0, QStringLiteral("Settings_InputOverrideMode")), 2));
    QVERIFY2(waitUntil([&] { return tovans.get(1, QStringLiteral("Settings_InputOverrideMode")) == QLatin1String("2"); },
                       kValueMs),
             qPrintable(tovans.get(1, QStringLiteral("Settings_InputOverrideMode"))));
    QVERIFY(recorded->announced().contains(QStringLiteral("Config_InputEnable3@1:0")));
    QCOMPARE(tovans.get(1, QStringLiteral("Config_InputEnable3"), 1), QStringLiteral("1"));
    QCOMPARE(storedValue(c, input3), QVariant(1));

    // The second amplifier, outside the project, falls silent: it times out and the sweep
    // removes it; the first stays.
    const quint16 other = devices->deviceId(CRemId(subnet, 2));
    QVERIFY(other != 0 && other != tovan);
    QVERIFY(!deviceStatus(c, other).testFlag(DS_Timeout));
    QSignalSpy timeouts(c->remLib(), &quorvel::RemLib::ARemoteModule::deviceTimeout);
    QVERIFY(tovans.commandOk(QStringLiteral("fault 2 drop")));
    QVERIFY2(waitUntil([&] { return deviceStatus(c, other) == DeviceStatusFlags(0xFFFF); }, kFoundMs),
             qPrintable(QStringLiteral("status 0x%1").arg(int(deviceStatus(c, other)), 0, 16)));
    bool timedOut = false;
    for (const QList<QVariant> &report : qAsConst(timeouts))
        timedOut = timedOut || (report.at(0).toUInt() == other && report.at(1).toBool());
    QVERIFY(timedOut);
    QVERIFY(deviceStatus(c, tovan).testFlag(DS_Connected));

    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QVERIFY(tovans.stop());
}

void TestDevicesOnline::twoKelosOnOneRemoteId()
{
    // Seed 808 gives both the same first random byte, by which a scan tells two devices on one
    // address apart; the rig draws one of them again.
    SimProcess kelos(QStringLiteral(AMPSIM_PROGRAM), canRigs({ QStringLiteral("Kelo:2.01:1"), QStringLiteral("Kelo:2.01:1") })
                                                         + QStringList({ QStringLiteral("--seed"), QStringLiteral("808") }));
    QVERIFY2(kelos.start(), qPrintable(kelos.description()));
    auto fixture = onlineFixture();
    ControllerFixture &f = *fixture;
    AController *c = f.controller.get();
    const QString online = goOnline(f, true, false);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    QCOMPARE(c->remLib()->deviceScanInterval(), 20);
    // One row for the remote id with both devices, the scans quicker while the dialog is up.
    QVERIFY2(waitUntil([&] { return !f.gui->lines("gui:addConflictedDevice").isEmpty(); }, kFoundMs),
             qPrintable(f.gui->log.join('\n')));
    const QString row = f.gui->lines("gui:addConflictedDevice").first();
    QVERIFY2(row.startsWith(QLatin1String("gui:addConflictedDevice 1 ")) && row.endsWith(QLatin1String(" 2")), qPrintable(row));
    QVERIFY(c->deviceManager()->isDeviceConflictDialogActive());
    QCOMPARE(c->remLib()->deviceScanInterval(), 2);
    QVERIFY(waitUntil([&] { return !f.gui->lines("gui:showDeviceConflictDialog").isEmpty(); }, kValueMs));
    // Closed, the interval is back.
    emit f.gui->deviceConflictDialogClosed();
    QCOMPARE(c->remLib()->deviceScanInterval(), 20);

    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QVERIFY(kelos.stop());
}

void TestDevicesOnline::oneRemoteIdOnBothNetworks()
{
    SimProcess kelo(QStringLiteral(AMPSIM_PROGRAM), canRigs({ QStringLiteral("Kelo:1.01:1") }));
    QVERIFY2(kelo.start(), qPrintable(kelo.description()));
    SimProcess tovan(QStringLiteral(OCA_TEST_DEVICE), ocaRig(QStringLiteral("Tovan"), QStringLiteral("1.01"), 1, 2));
    QVERIFY2(tovan.start(), qPrintable(tovan.description()));
    auto fixture = onlineFixture();
    ControllerFixture &f = *fixture;
    const QString online = goOnline(f, true, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    // Offline, with the message once.
    QVERIFY2(waitUntil([&] { return appOnlineMode == AOOM_Offline; }, kFoundMs), qPrintable(f.gui->log.join('\n')));
    QVERIFY(waitUntil([&] { return !f.gui->messages.isEmpty(); }, kValueMs));
    QCOMPARE(f.gui->messages,
             QStringList({ "Device conflict|<b>More than one device with ID 1.01 detected.</b><br><br>Tesk switched to "
                           "Offline mode.<br> Resolve conflict by changing the ID before switching back to Online "
                           "mode.<br><br>Device may have been connected using both the qvCAN and the OCA "
                           "interfaces." }));
    QVERIFY(kelo.stop());
    QVERIFY(tovan.stop());
}

namespace {

// The packets an update package goes out in: an 8-byte little-endian header (total length,
// packet count), then the package file, 6076 bytes a packet; "<size> <sha256>" each.
QStringList packetsOf(const QByteArray &content)
{
    const quint32 total = quint32(content.size()) + 8;
    QByteArray all(8, '\0');
    qToLittleEndian<quint32>(total, all.data());
    qToLittleEndian<quint32>((total + 6075) / 6076, all.data() + 4);
    all += content;
    QStringList packets;
    for (int at = 0; at < all.size(); at += 6076) {
        const QByteArray packet = all.mid(at, 6076);
        packets << QStringLiteral("%1 %2").arg(packet.size()).arg(
            QString::fromLatin1(QCryptographicHash::hash(packet, QCryptographicHash::Sha256).toHex()));
    }
    return packets;
}

} // namespace

void TestDevicesOnline::firmwarePackageReachesTwoAmplifiers()
{
    const quint8 subnet = ocaSubnet(3);
    SimProcess pessas(QStringLiteral(OCA_TEST_DEVICE), ocaRig(QStringLiteral("Pessa"), QStringLiteral("%1.01").arg(subnet), 2, 3));
    QVERIFY2(pessas.start(), qPrintable(pessas.description()));
    // The package: its update-pack line and the image it names, beside it.
    QTemporaryDir dir;
    const QString pack = dir.filePath(QStringLiteral("Pessa.update"));
    QByteArray image(6076 * 2 + 99, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13 + i / 251);
    {
        QFile file(pack);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("UPDATEPACK FILE=\"pessa.bin\"\n");
        QFile bin(dir.filePath(QStringLiteral("pessa.bin")));
        QVERIFY(bin.open(QIODevice::WriteOnly));
        bin.write(image);
    }

    auto fixture = onlineFixture();
    ControllerFixture &f = *fixture;
    AController *c = f.controller.get();
    const QString online = goOnline(f, false, true);
    QVERIFY2(online.isEmpty(), qPrintable(online));
    auto *records = qobject_cast<CFirmwareCtrl *>(c->slotObject(MS_Firmware));
    auto *ctrl = qobject_cast<CFirmwareUpdateCtrl *>(c->slotObject(MS_FirmwareUpdate));
    QVERIFY(records && ctrl);
    quorvel::CoreLib::WebUpdate::CDownloadProperty entry(QStringLiteral("Pessa"), QStringLiteral("V2.00.00"), pack,
                                                         QString(), quorvel::CoreLib::WebUpdate::LocationLocal);
    entry.m_fileUrl = pack;
    records->setAmplifierFirmwareProperties({ &entry });
    const QStringList firmware({ QStringLiteral("Pessa_V2.00.00") });
    // Possible once both amplifiers are connected.
    CDeviceManager *devices = c->deviceManager();
    QStringList ids;
    QVERIFY2(waitUntil(
                 [&] {
                     ids = QStringList({ QString::number(devices->deviceId(CRemId(subnet, 1))),
                                         QString::number(devices->deviceId(CRemId(subnet, 2))) });
                     return ctrl->firmwareUpdatePossibleAmplifiers(nullptr, ids, firmware);
                 },
                 kFoundMs),
             qPrintable(ids.join(' ')));
    QVERIFY(pessas.commandOk(QStringLiteral("fw 1 clear")) && pessas.commandOk(QStringLiteral("fw 2 clear")));

    QStringList lines;
    QObject::connect(f.gui.get(), &AGuiInterface::fwUpdateStatusInfo, f.gui.get(), [&](QString t) { lines << "status " + t; });
    QObject::connect(f.gui.get(), &AGuiInterface::fwUpdateLoggingInfo, f.gui.get(), [&](QString t) { lines << "log " + t; });
    QObject::connect(f.gui.get(), &AGuiInterface::fwUpdateFinished, f.gui.get(),
                     [&](bool ok) { lines << QStringLiteral("finished %1").arg(ok); });
    const int refs = c->pollingRefs();
    QVERIFY(refs > 0);
    // Online holds a sleep block all along; the update counts one more on it (the update's
    // own block is seen offline in the firmware suites).
    QVERIFY(quorvel::CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked());
    QVERIFY(ctrl->deviceFirmwareUpdateAmplifiers(nullptr, c->remLib(), ids, firmware));
    QCOMPARE(c->pollingRefs(), 0);
    emit f.gui->fwUpdateStart();
    QVERIFY(quorvel::CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked());
    QVERIFY2(waitUntil([&] { return lines.contains(QStringLiteral("finished 1")) || lines.contains(QStringLiteral("finished 0")); },
                       60000),
             qPrintable(lines.join('\n')));
    QVERIFY2(lines.contains(QStringLiteral("status File transfer successful.")), qPrintable(lines.join('\n')));
    QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^finished"))), QStringList({ "finished 1" }));
    QVERIFY(lines.contains(QStringLiteral("log Do not switch off the amplifier until it has completed its update.\n"
                                          "Check the messages displayed on the amplifier.\n")));
    QVERIFY(quorvel::CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked());

    // Each amplifier got the whole package, packet by packet, and ended the update.
    const QStringList packets = packetsOf(image);
    QCOMPARE(packets.size(), 3);
    for (int amp : { 1, 2 }) {
        const QStringList calls = pessas.command(QStringLiteral("fw %1").arg(amp));
        QCOMPARE(calls.value(calls.size() - 1), QStringLiteral("ok"));
        QStringList added;
        QStringList kinds;
        for (const QString &call : calls.mid(0, calls.size() - 1)) {
            // <amp> <kind> <id> <size> <sha256> <status>
            const QStringList words = call.split(QLatin1Char(' '));
            kinds << words.value(1) + QLatin1Char('/') + words.value(5);
            if (words.value(1) == QLatin1String("add"))
                added << words.value(3) + QLatin1Char(' ') + words.value(4);
        }
        QCOMPARE(added, packets);
        QCOMPARE(kinds.first(), QStringLiteral("start/0"));
        QCOMPARE(kinds.last(), QStringLiteral("end/0"));
    }

    // Closing the dialog brings polling back; Offline then releases the last sleep block.
    emit f.gui->fwUpdateGuiTerminated();
    QCOMPARE(c->pollingRefs(), refs);
    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QTRY_VERIFY_WITH_TIMEOUT(!quorvel::CoreLib::PowerMgmt::CPowerMgmt::isAutoSleepBlocked(), 10000);
    QVERIFY(pessas.stop());
}

QTEST_MAIN(TestDevicesOnline)
#include "tst_devicesonline.moc"
