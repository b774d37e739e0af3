#pragma once

#include "OcaProxyDeviceClasses.h"
#include "OcaTypedActuatorProxy.h"

#include <cstdint>

// The typed actuators that add nothing to the family.

class OcaBooleanActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaBooleanActuator, bool, false>
{
};
class OcaInt8ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaInt8Actuator, std::int8_t, true>
{
};
class OcaInt16ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaInt16Actuator, std::int16_t, true>
{
};
class OcaInt32ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaInt32Actuator, std::int32_t, true>
{
};
class OcaInt64ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaInt64Actuator, std::int64_t, true>
{
};
class OcaUint8ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaUint8Actuator, std::uint8_t, true>
{
};
class OcaUint16ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaUint16Actuator, std::uint16_t, true>
{
};
class OcaUint32ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaUint32Actuator, std::uint32_t, true>
{
};
class OcaUint64ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaUint64Actuator, std::uint64_t, true>
{
};
class OcaFloat32ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaFloat32Actuator, float, true>
{
};
class OcaFloat64ActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaFloat64Actuator, double, true>
{
};

// The string actuator adds its maximum length (5.3); its 5.2 notification is not delivered.
class OcaStringActuatorProxy
    : public OcaTypedActuatorProxy<OcaProxyDeviceClasses::OcaStringActuator, OcaString, false>
{
public:
    OCA_PROXY_METHOD(GetMaxLen, 3, (), (std::uint16_t));
};
