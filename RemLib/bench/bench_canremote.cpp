// Received values from the layer's receivedNewValue to the module's devicePropertyChanged
// (ns and heap allocations per value) against the floor of the same signal to an empty slot
// plus one driver object lookup; listPropertiesForControls of the largest fixture model with
// a warm cache against the bare driver-cache list.
#include "BenchRunner.h"

#include "CCanLib.h"
#include "CInvalidDatabaseException.h"
#include "CObjectDef.h"
#include "CRemoteDriver.h"
#include "CanLib/CCanRemote.h"
#include "Object/CObject.h"
#include "driverCache/CDriverCache.h"

#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations { 0 };
}

// Allocation counting replaces the global operator new; sanitizer builds keep their own.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
void *operator new(std::size_t size)
{
    ++g_allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}
#endif

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::CanLib;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

// A module over the fixture with one offline Holma whose level on channel 1 is monitored.
struct Setup
{
    CRemoteDriver *driver = nullptr;
    CCanRemote *remote = nullptr;
    quint64 levelKey = 0;
    long received = 0;
};

Setup &setup()
{
    static Setup s;
    static bool tried = false;
    if (tried)
        return s;
    tried = true;
    try {
        s.driver = new CRemoteDriver(QCoreApplication::instance());
        s.driver->setDeviceAccessLevel(1);
    } catch (quorvel::RemLib::RemoteDriver::CInvalidDatabaseException *e) {
        std::fprintf(stderr, "driver database missing\n");
        delete e;
        return s;
    }
    s.remote = new CCanRemote(s.driver, QStringLiteral(HAVREL_EMPTY_PLUGIN_DIR),
                              QCoreApplication::instance());
    CDeviceInfo info(QString(), quorvel::CoreLib::DeviceType::Holma);
    info.source = DS_Offline;
    DeviceUniqueId id = 0;
    s.remote->addDevice(CRemId(2, 7), info, id);
    RemoteDriver::CDeviceProperty level;
    level.setKey(CDevicePropertyKey(id, 1, QStringLiteral("Config_PotiLevel"), 0));
    s.remote->monitorDeviceProperty(true, level);
    Object::CObjectAddress address;
    s.remote->iIsObjectFunction(id, QStringLiteral("Config_PotiLevel"), address, 1, 1, 0);
    s.levelKey = address.m_key;
    CCanLib::CLocker lock(s.remote->canLib());
    Object::CObject *object = s.remote->canLib()->objectList().at(s.levelKey);
    if (!object) {
        std::fprintf(stderr, "the monitored object is missing\n");
        s.remote = nullptr;
        return s;
    }
    object->m_value = -12;
    QObject::connect(s.remote, &ARemoteModule::devicePropertyChanged, s.remote,
                     [&](const RemoteDriver::CDeviceProperty &) { ++s.received; });
    return s;
}

void report(const char *name, long n, long allocations)
{
    std::printf("  %s: %.2f allocations per value\n", name, double(allocations) / double(n));
}

void moduleValues(long n)
{
    Setup &s = setup();
    if (!s.remote)
        return;
    CCanLib *lib = s.remote->canLib();
    const long before = g_allocations.load();
    for (long i = 0; i < n; ++i)
        emit lib->receivedNewValue(s.levelKey);
    if (n >= 1000)
        report("module", n, g_allocations.load() - before);
}

void floorValues(long n)
{
    Setup &s = setup();
    if (!s.remote)
        return;
    CCanLib *lib = s.remote->canLib();
    static bool rewired = false;
    static long sink = 0;
    if (!rewired) {
        rewired = true;
        // The same signal, to an empty receiver that does one driver object lookup.
        QObject::disconnect(lib, &CCanLib::receivedNewValue, s.remote, nullptr);
        const CDeviceGuid guid(0xA7000004);
        QObject::connect(lib, &CCanLib::receivedNewValue, lib, [&s, guid](qulonglong key) {
            RemoteDriver::CObjectDef def;
            def.m_mask = RemoteDriver::ObjectDefAll;
            sink += s.driver->object(guid, 1, quint16(key), def);
        }, Qt::DirectConnection);
    }
    const long before = g_allocations.load();
    for (long i = 0; i < n; ++i)
        emit lib->receivedNewValue(s.levelKey);
    if (n >= 1000)
        report("floor", n, g_allocations.load() - before);
    benchKeep(sink);
}

void moduleControls(long n)
{
    Setup &s = setup();
    if (!s.remote)
        return;
    QStringList list;
    for (long i = 0; i < n; ++i)
        s.remote->listPropertiesForControls(quorvel::Gui::RCT_Fader, list, CDeviceGuid(0xA7000009),
                                            10, 1);
    benchKeep(list);
}

void bareControls(long n)
{
    Setup &s = setup();
    if (!s.driver)
        return;
    QStringList list;
    for (long i = 0; i < n; ++i)
        list = s.driver->driverCache()->listPropertiesForControls(quorvel::Gui::RCT_Fader);
    benchKeep(list);
}

} // namespace

BENCH_CASE("received value -> devicePropertyChanged", 200000, moduleValues);
BENCH_CASE("floor: signal + one object lookup", 200000, floorValues);
BENCH_CASE("listPropertiesForControls, Pessa, warm", 20000, moduleControls);
BENCH_CASE("floor: driver-cache listPropertiesForControls", 20000, bareControls);
