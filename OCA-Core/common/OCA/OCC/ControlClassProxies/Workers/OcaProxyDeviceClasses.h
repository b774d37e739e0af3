#pragma once

#include "OcaStaticClassID.h"

// Class identities of the device-side worker classes whose proxies live here but whose
// device classes this library does not build yet. Each entry gives way to the device class
// itself (a using-declaration of OcaGain and so on) once that class exists; the proxies read
// nothing but CLASS_ID.
namespace OcaProxyDeviceClasses {
#define OCA_PROXY_DEVICE_CLASS_(Name, Count, ...)                                                  \
    struct Name                                                                                    \
    {                                                                                              \
        static constexpr OcaStaticClassID CLASS_ID { Count, { __VA_ARGS__ } };                     \
    }
OCA_PROXY_DEVICE_CLASS_(OcaMute, 4, 1, 1, 1, 2);
OCA_PROXY_DEVICE_CLASS_(OcaPolarity, 4, 1, 1, 1, 3);
OCA_PROXY_DEVICE_CLASS_(OcaSwitch, 4, 1, 1, 1, 4);
OCA_PROXY_DEVICE_CLASS_(OcaGain, 4, 1, 1, 1, 5);
OCA_PROXY_DEVICE_CLASS_(OcaPanBalance, 4, 1, 1, 1, 6);
OCA_PROXY_DEVICE_CLASS_(OcaDelay, 4, 1, 1, 1, 7);
OCA_PROXY_DEVICE_CLASS_(OcaDelayExtended, 5, 1, 1, 1, 7, 1);
OCA_PROXY_DEVICE_CLASS_(OcaTemperatureActuator, 4, 1, 1, 1, 20);
OCA_PROXY_DEVICE_CLASS_(OcaBooleanActuator, 5, 1, 1, 1, 1, 1);
OCA_PROXY_DEVICE_CLASS_(OcaInt8Actuator, 5, 1, 1, 1, 1, 2);
OCA_PROXY_DEVICE_CLASS_(OcaInt16Actuator, 5, 1, 1, 1, 1, 3);
OCA_PROXY_DEVICE_CLASS_(OcaInt32Actuator, 5, 1, 1, 1, 1, 4);
OCA_PROXY_DEVICE_CLASS_(OcaInt64Actuator, 5, 1, 1, 1, 1, 5);
OCA_PROXY_DEVICE_CLASS_(OcaUint8Actuator, 5, 1, 1, 1, 1, 6);
OCA_PROXY_DEVICE_CLASS_(OcaUint16Actuator, 5, 1, 1, 1, 1, 7);
OCA_PROXY_DEVICE_CLASS_(OcaUint32Actuator, 5, 1, 1, 1, 1, 8);
OCA_PROXY_DEVICE_CLASS_(OcaUint64Actuator, 5, 1, 1, 1, 1, 9);
OCA_PROXY_DEVICE_CLASS_(OcaFloat32Actuator, 5, 1, 1, 1, 1, 10);
OCA_PROXY_DEVICE_CLASS_(OcaFloat64Actuator, 5, 1, 1, 1, 1, 11);
OCA_PROXY_DEVICE_CLASS_(OcaStringActuator, 5, 1, 1, 1, 1, 12);
OCA_PROXY_DEVICE_CLASS_(OcaBitstringActuator, 5, 1, 1, 1, 1, 13);
#undef OCA_PROXY_DEVICE_CLASS_
} // namespace OcaProxyDeviceClasses
