// The property factory: class number -> single-value wrapper.
#include "COcaDeviceProperty.h"

#include "proxy/COcaActuatorWrappers.h"
#include "proxy/COcaSensorWrappers.h"

#include <QLoggingCategory>

#include <array>

namespace quorvel::RemLib::OcaLib {

namespace {
template<typename T> COcaDeviceProperty *make()
{
    return new T;
}
using Maker = COcaDeviceProperty *(*)();
using namespace Proxy;

// Index = class number; null where no class exists.
constexpr std::array<Maker, 17> makers {
    nullptr,
    &make<Actuator::COcaGainActuator>,
    &make<Actuator::COcaSwitchActuator>,
    &make<Actuator::COcaMuteActuator>,
    &make<Actuator::COcaStringActuator>,
    &make<Actuator::COcaDelayActuator>,
    &make<Sensor::COcaBooleanSensor>,
    &make<Sensor::COcaTemperatureSensor>,
    &make<Sensor::COcaAudioLevelSensor>,
    &make<Actuator::COcaInt32Actuator>,
    &make<Actuator::COcaFloat32Actuator>,
    &make<Sensor::COcaInt32Sensor>,
    &make<Sensor::COcaFloat32Sensor>,
    nullptr,
    &make<Actuator::COcaWinkActuator>,
    &make<Actuator::COcaTarvex>,
    &make<Sensor::COcaStringSensor>,
};
} // namespace

COcaDeviceProperty *COcaDeviceProperty::createObject(PropertyClassId classId)
{
    if (classId < 0 || classId >= int(makers.size()) || makers[std::size_t(classId)] == nullptr) {
        qCritical("Unknown classId %d in %s", classId, "createObject");
        return nullptr;
    }
    return makers[std::size_t(classId)]();
}

} // namespace quorvel::RemLib::OcaLib
