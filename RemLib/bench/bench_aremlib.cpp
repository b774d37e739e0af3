// The library object under a scan burst and on the value path.
// Burst: N offline addDevice calls (CAN RemIds 1.01-7.63 at the CAN module, the rest at a
// scripted network module), then N devices reported found by the network module (the CAN
// ones under their RemIds, so they move across; the rest under new RemIds), against plain
// inserts of the same ids into the two id maps. Every found device runs the RemId conflict
// check over all devices.
// Values: the CAN and the OCA module's received value to devicePropertyChanged, alone and
// relayed by the library (the relay's cost).
#include "RemLibFixture.h"

#include "CCanLib.h"
#include "COcaLib.h"
#include "CanLib/CCanRemote.h"
#include "OcaLib/COcaRemote.h"
#include "Object/CObject.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::CanLib;
using quorvel::CoreLib::DeviceType;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {

CRemId remIdAt(int i)
{
    // 441 CAN RemIds first, then network RemIds from subnet 10 on.
    if (i < 7 * 63)
        return CRemId(quint8(1 + i / 63), quint8(1 + i % 63));
    const int j = i - 7 * 63;
    return CRemId(quint8(10 + j / 63), quint8(1 + j % 63));
}

void burst(HavrelFixture::Driver &fixture, int n)
{
    auto *can = new CCanRemote(fixture.driver.get(), HavrelFixture::emptyPluginFolder());
    auto *net = new DeviceFake(QStringLiteral("FakeOca"), 1000, CRemId(0, 1), CRemId(99, 63));
    TestRemLib lib({ can, net });
    CDeviceInfo info(QStringLiteral("amp"), DeviceType::Holma);
    info.source = DS_Offline;

    QElapsedTimer timer;
    timer.start();
    int added = 0;
    for (int i = 0; i < n; ++i) {
        DeviceUniqueId id = 0;
        added += lib.addDevice(remIdAt(i), info, id) == 0 ? 1 : 0;
    }
    const double offlineNs = double(timer.nsecsElapsed());

    timer.restart();
    for (int i = 0; i < n; ++i) {
        const CRemId remId = i < 7 * 63 ? remIdAt(i) : CRemId(quint8(50 + i / 63), quint8(1 + i % 63));
        net->found(remId, DeviceType::Holma, DS_Scan, QStringLiteral("eth0"), 0);
    }
    const double foundNs = double(timer.nsecsElapsed());

    // The floor: the same ids into the two maps, nothing else.
    ARemLib::CModuleDeviceManager map;
    quorvel::CoreLib::Tools::CDeviceIdManager ids;
    timer.restart();
    for (int i = 0; i < n; ++i) {
        const quint16 id = map.newUniqueId(0);
        map.insert(ARemLib::CModuleDeviceKey(quint16(i + 1), can), id);
        ids.setRemId(remIdAt(i), id);
    }
    const double floorNs = double(timer.nsecsElapsed());

    std::printf("N=%-4d offline add %8.2f ms %7.2f us/add (%d added) | found %8.2f ms %7.2f us/add "
                "| floor %7.3f ms %6.3f us/add | CAN %d, network %d\n",
                n, offlineNs / 1e6, offlineNs / 1e3 / n, added, foundNs / 1e6,
                foundNs / 1e3 / n, floorNs / 1e6, floorNs / 1e3 / n, can->deviceCount(),
                net->deviceCount());
}

// A CAN module with one offline Holma whose level on channel 1 is monitored, alone or behind
// the library; counts what reaches the receiver.
void values(HavrelFixture::Driver &fixture, bool relayed, long n)
{
    auto *can = new CCanRemote(fixture.driver.get(), HavrelFixture::emptyPluginFolder());
    std::unique_ptr<TestRemLib> lib;
    std::unique_ptr<CCanRemote> alone;
    ARemoteModule *api = can;
    if (relayed) {
        lib = std::make_unique<TestRemLib>(
            QList<ARemoteModule *> { can, new DeviceFake(QStringLiteral("FakeOca")) });
        api = lib.get();
    } else {
        alone.reset(can);
    }
    CDeviceInfo info(QString(), DeviceType::Holma);
    info.source = DS_Offline;
    DeviceUniqueId id = 0;
    api->addDevice(CRemId(2, 7), info, id);
    api->monitorDeviceProperty(true, HavrelFixture::prop(id, 1, QStringLiteral("Config_PotiLevel")));
    Object::CObjectAddress address;
    const DeviceUniqueId local = relayed ? lib->translateDeviceId(id) : id;
    can->iIsObjectFunction(local, QStringLiteral("Config_PotiLevel"), address, 1, 1, 0);
    {
        CCanLib::CLocker lock(can->canLib());
        Object::CObject *object = can->canLib()->objectList().at(address.m_key);
        if (object == nullptr) {
            std::fprintf(stderr, "the monitored object is missing\n");
            return;
        }
        object->m_value = -12;
    }
    long received = 0;
    QObject::connect(api, &ARemoteModule::devicePropertyChanged, api,
                     [&received](const RemoteDriver::CDeviceProperty &) { ++received; });
    CCanLib *layer = can->canLib();
    for (long i = 0; i < n / 10; ++i) // warm-up
        emit layer->receivedNewValue(address.m_key);
    received = 0;
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < n; ++i)
        emit layer->receivedNewValue(address.m_key);
    const double ns = double(timer.nsecsElapsed());
    std::printf("CAN value -> devicePropertyChanged, %-16s %8.1f ns/value (%ld of %ld reported)\n",
                relayed ? "through ARemLib:" : "module alone:", ns / n, received, n);
}

// The OCA module with one offline Pessa, alone or behind the library: the layer's value
// emitted on the main thread, counted at the receiver.
void ocaValues(HavrelFixture::Driver &fixture, bool relayed, long n)
{
    using namespace quorvel::RemLib::OcaLib;
    auto *oca = new COcaRemote(fixture.driver.get());
    std::unique_ptr<TestRemLib> lib;
    std::unique_ptr<COcaRemote> alone;
    if (relayed)
        lib = std::make_unique<TestRemLib>(
            QList<ARemoteModule *> { new DeviceFake(QStringLiteral("FakeCan")), oca });
    else
        alone.reset(oca);
    ARemoteModule *api = relayed ? static_cast<ARemoteModule *>(lib.get()) : oca;
    if (COcaLib::instance() == nullptr) {
        std::fprintf(stderr, "the OCA layer did not start\n");
        return;
    }
    CDeviceInfo info(QString(), DeviceType::Pessa);
    info.source = DS_Offline;
    DeviceUniqueId id = 0;
    if (relayed)
        lib->addDevice(CRemId(1, 1), info, id, QStringLiteral("COcaRemote"));
    else
        oca->addDevice(CRemId(1, 1), info, id);
    const DeviceUniqueId local = relayed ? lib->translateDeviceId(id) : id;
    long received = 0;
    QObject::connect(api, &ARemoteModule::devicePropertyChanged, api,
                     [&received](const RemoteDriver::CDeviceProperty &) { ++received; });
    CMonitorPropertyData data;
    data.setPropertyName(QStringLiteral("Config_PotiLevel"));
    data.setChannelNumber(1);
    COcaObjectNumber ono;
    ono.setType(1);
    ono.setBoxNumber(2);
    ono.setObjectNumber(0x59);
    ono.setChannelNumber(1);
    for (long i = 0; i < n / 10; ++i) // warm-up
        emit COcaLib::instance()->deviceValueChanged(local, data, ono, double(i));
    received = 0;
    QElapsedTimer timer;
    timer.start();
    for (long i = 0; i < n; ++i)
        emit COcaLib::instance()->deviceValueChanged(local, data, ono, double(i));
    const double ns = double(timer.nsecsElapsed());
    std::printf("OCA value -> devicePropertyChanged, %-16s %8.1f ns/value (%ld of %ld reported)\n",
                relayed ? "through ARemLib:" : "module alone:", ns / n, received, n);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    HavrelFixture::Driver fixture;
    if (!fixture.ok) {
        std::fprintf(stderr, "driver database missing\n");
        return 1;
    }
    for (const int n : { 100, 250, 500 })
        burst(fixture, n);
    values(fixture, false, 200000);
    values(fixture, true, 200000);
    ocaValues(fixture, false, 200000);
    ocaValues(fixture, true, 200000);
    return 0;
}
