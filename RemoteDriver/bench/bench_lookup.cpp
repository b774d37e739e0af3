// Property lookups through the driver: cold (object cache emptied before each lookup, so
// the definition is read from the database) against warm (answered from the cache).
#include "BenchRunner.h"
#include "CDeviceProperty.h"
#include "CInvalidDatabaseException.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"

#include <QCoreApplication>

#include <cstdio>

using namespace quorvel::RemLib::RemoteDriver;

namespace {

const quorvel::CoreLib::DataTypes::CDeviceGuid Guid(0xA7000009);
const char *const Names[] = { "ChStatus_MsDelay", "Input_Mode", "Config_Mute", "Eq_Steps" };
constexpr int NameCount = int(sizeof Names / sizeof Names[0]);

// The driver on the fixture beside the program; null when it is missing.
CRemoteDriver *driver()
{
    static CRemoteDriver *instance = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        try {
            // Owned by the application object, so it goes before Qt shuts down.
            instance = new CRemoteDriver(QCoreApplication::instance());
        } catch (CInvalidDatabaseException *e) {
            std::fprintf(stderr, "driver database: %s\n", e->m_message.toLocal8Bit().constData());
            delete e;
        }
    }
    return instance;
}

void lookups(long n, bool cold)
{
    CRemoteDriver *remote = driver();
    if (!remote)
        return;
    for (long i = 0; i < n; ++i) {
        if (cold)
            remote->driverCache()->objectItems()->clear();
        CDeviceProperty property;
        property.setPropertyName(QLatin1String(Names[i % NameCount]), QString());
        remote->devicePropertyInfo(Guid, property, 1);
        benchKeep(property);
    }
}

} // namespace

BENCH_CASE("devicePropertyInfo, cold object cache", 5000, [](long n) { lookups(n, true); });

BENCH_CASE("devicePropertyInfo, warm object cache", 200000, [](long n) { lookups(n, false); });
