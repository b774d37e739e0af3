// Devices online through the application's own remote library, inside the private mDNS
// namespace of scripts/in-dnssd-ns.sh: a rig of two simulated OCA amplifiers found by DNS-SD
// and a rig of two CAN amplifiers behind a simulated Ethernet box at the namespace's veth
// address. Names and levels travel the property road both ways.
#include "BoundedWait.h"
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/interface.h"
#include "DataModel/userPreferences.h"
#include "SimProcess.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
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

} // namespace

class TestDevicesOnline : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rigsAppearAndFollowTheRoad();

private:
    QString m_skip;
};

void TestDevicesOnline::initTestCase()
{
    if (qgetenv("TESK_DNSSD_NETNS") != "1")
        m_skip = QStringLiteral("Needs the private mDNS daemon of scripts/in-dnssd-ns.sh");
    ControllerFixture::usePrivateHome();
    // The application reads the shipping driver database beside the program.
    const QString db = QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
    QFile::remove(db);
    QVERIFY(QFile::copy(QStringLiteral(SHIPPING_DB), db));
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
}

void TestDevicesOnline::rigsAppearAndFollowTheRoad()
{
    if (!m_skip.isEmpty())
        QSKIP(qPrintable(m_skip));
    // The daemon may still announce an earlier run's amplifiers under their names: this
    // run's serial numbers and remote-id subnets are its own.
    const qint64 pid = QCoreApplication::applicationPid();
    const auto ocaSubnet = quint8(8 + pid % 90);
    const quint8 canSubnet = 7; // the bus is this test's own; CAN subnets end at 7
    SimProcess tovans(QStringLiteral(OCA_TEST_DEVICE),
                      SimProcess::ampArguments(QStringLiteral("Tovan"), QStringLiteral("%1.01").arg(ocaSubnet), 2, true)
                          + QStringList({ QStringLiteral("--serial-base"),
                                          QString::number(5000000 + (pid % 100000) * 10), QStringLiteral("--db"),
                                          QStringLiteral(SHIPPING_DB), QStringLiteral("--all-interfaces") }));
    QVERIFY2(tovans.start(), qPrintable(tovans.description()));
    SimProcess kelos(QStringLiteral(AMPSIM_PROGRAM),
                     { QStringLiteral("--rig"), QStringLiteral("Kelo:%1.01:2").arg(canSubnet), QStringLiteral("--bind"),
                       kBoxAddress, QStringLiteral("--ident"), kBoxAddress });
    QVERIFY2(kelos.start(), qPrintable(kelos.description()));

    ControllerFixture::Options options;
    options.realRemoteLibrary = true;
    ControllerFixture f(options);
    AController *c = f.controller.get();
    CDeviceManager *devices = c->deviceManager();
    CUserPreferences wanted(*c->userPreferences());
    wanted.setDedicatedOstraAddrList({ CDedicatedOstraAddress(kBoxAddress, QString()) });
    c->updateUserPreferences(&wanted);

    // Both networks' interfaces are found and opened, then the application goes online.
    QString box;
    QString oca;
    c->onScanInterfaces();
    QVERIFY2(waitUntil(
                 [&] {
                     box = interfaceRecord(c, [](const CInterfaceRecord::Info &info) {
                         return info.portId.startsWith(QLatin1String("IP=192.0.2.2"));
                     });
                     oca = interfaceRecord(c, [](const CInterfaceRecord::Info &info) {
                         return info.name == QLatin1String("OCA") || info.type == QLatin1String("OCA");
                     });
                     return !box.isEmpty() && !oca.isEmpty();
                 },
                 kFoundMs),
             qPrintable(f.gui->log.join('\n')));
    c->onRequestInterfaceOpenChange(box, true);
    c->onRequestInterfaceOpenChange(oca, true);
    QVERIFY(waitUntil([&] { return c->checkForValidInterface() == 0; }, kValueMs));
    c->onRequestAppOnlineModeChange(AOOM_Online);
    QCOMPARE(appOnlineMode, AOOM_Online);

    // Four devices with all their channels.
    const auto idOf = [devices](quint8 subnet, quint8 number) { return devices->deviceId(CRemId(subnet, number)); };
    QVERIFY2(waitUntil(
                 [&] {
                     return channelsOf(c, idOf(ocaSubnet, 1)) == 4 && channelsOf(c, idOf(ocaSubnet, 2)) == 4
                         && channelsOf(c, idOf(canSubnet, 1)) == 2 && channelsOf(c, idOf(canSubnet, 2)) == 2;
                 },
                 kFoundMs),
             qPrintable(QStringLiteral("channels %1 %2 %3 %4")
                            .arg(channelsOf(c, idOf(ocaSubnet, 1)))
                            .arg(channelsOf(c, idOf(ocaSubnet, 2)))
                            .arg(channelsOf(c, idOf(canSubnet, 1)))
                            .arg(channelsOf(c, idOf(canSubnet, 2)))));
    const quint16 tovan = idOf(ocaSubnet, 1);
    QCOMPARE(quint32(devices->deviceGUID(tovan)) & 0xFFu, 0x07u);
    QCOMPARE(quint32(devices->deviceGUID(idOf(canSubnet, 2))) & 0xFFu, 0x06u);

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
    // The subscription is made in the background: the change is repeated until one reaches
    // the project.
    QElapsedTimer resend;
    QVERIFY2(waitUntil(
                 [&] {
                     if (!resend.isValid() || resend.elapsed() > 1000) {
                         tovans.send(QStringLiteral("set 1 Config_PotiLevel 1 0 -7.5"));
                         resend.start();
                     }
                     return levelRecord().value() == QVariant(-7.5);
                 },
                 kValueMs),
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

    c->onRequestAppOnlineModeChange(AOOM_Offline);
    QCOMPARE(appOnlineMode, AOOM_Offline);
    QVERIFY(tovans.stop());
}

QTEST_MAIN(TestDevicesOnline)
#include "tst_devicesonline.moc"
