// Uses libtolvar as the remote library does, through its public headers and the shared
// library alone: the instance, object numbers, the factory and a wrapper's signals.
#include "COcaActuatorWrappers.h"
#include "COcaDeviceCommands.h"
#include "COcaLib.h"
#include "COcaObjectNumber.h"
#include "qvOcaFilterLxProperty.h"

#include <QCoreApplication>

#include <cstdio>
#include <memory>

using namespace quorvel::RemLib::OcaLib;
using namespace quorvel::RemLib::OcaLib::Proxy;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!COcaLib::createInstance(nullptr, nullptr)) {
        std::fprintf(stderr, "probe: createInstance\n");
        return 1;
    }
    int depth = 0;
    {
        COcaLibLock lock;
        depth = COcaLib::instance()->lockDepth();
    }

    COcaObjectNumber ono;
    ono.setType(1);
    ono.setBoxNumber(7);
    std::unique_ptr<COcaDeviceProperty> gain(COcaDeviceProperty::createObject(1));
    std::unique_ptr<COcaDeviceProperty> wink(COcaDeviceProperty::createObject(14));
    int finished = 0;
    QObject::connect(gain.get(), &COcaDeviceProperty::sendValueFinished, [&](uint) { ++finished; });
    const bool kept = !gain->sendValue(-3.0) && gain->value() == QVariant(-3.0);
    const bool isWink = qobject_cast<Actuator::COcaWinkActuator *>(wink.get()) != nullptr;
    COcaFilterLxProperty band(COcaFilterLxProperty::Frequency, ono);
    COcaClearDeviceCommand clear(10002);
    if (depth != 1 || !kept || !isWink || band.bandObjectNumber() != 0x100007FFu ||
        clear.clearAll() || finished != 0) {
        std::fprintf(stderr, "probe: public API\n");
        return 1;
    }
    COcaLib::freeInstance();
    std::puts("libtolvar public API: ok");
    return 0;
}
