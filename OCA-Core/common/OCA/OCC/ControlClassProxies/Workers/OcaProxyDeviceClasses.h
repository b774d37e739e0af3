#pragma once

#include "OcaStaticClassID.h"

// The device-side worker classes the proxies take their levels from. A class this library
// builds is used itself; until it does, a stand-in carries the class ID alone (the proxies read
// nothing but CLASS_ID).
#if __has_include("OcaMute.h")
#include "OcaMute.h"
#endif
#if __has_include("OcaPolarity.h")
#include "OcaPolarity.h"
#endif
#if __has_include("OcaSwitch.h")
#include "OcaSwitch.h"
#endif
#if __has_include("OcaGain.h")
#include "OcaGain.h"
#endif
#if __has_include("OcaPanBalance.h")
#include "OcaPanBalance.h"
#endif
#if __has_include("OcaDelay.h")
#include "OcaDelay.h"
#endif
#if __has_include("OcaDelayExtended.h")
#include "OcaDelayExtended.h"
#endif
#if __has_include("OcaTemperatureActuator.h")
#include "OcaTemperatureActuator.h"
#endif
#if __has_include("OcaBooleanActuator.h")
#include "OcaBooleanActuator.h"
#endif
#if __has_include("OcaInt8Actuator.h")
#include "OcaInt8Actuator.h"
#endif
#if __has_include("OcaInt16Actuator.h")
#include "OcaInt16Actuator.h"
#endif
#if __has_include("OcaInt32Actuator.h")
#include "OcaInt32Actuator.h"
#endif
#if __has_include("OcaInt64Actuator.h")
#include "OcaInt64Actuator.h"
#endif
#if __has_include("OcaUint8Actuator.h")
#include "OcaUint8Actuator.h"
#endif
#if __has_include("OcaUint16Actuator.h")
#include "OcaUint16Actuator.h"
#endif
#if __has_include("OcaUint32Actuator.h")
#include "OcaUint32Actuator.h"
#endif
#if __has_include("OcaUint64Actuator.h")
#include "OcaUint64Actuator.h"
#endif
#if __has_include("OcaFloat32Actuator.h")
#include "OcaFloat32Actuator.h"
#endif
#if __has_include("OcaFloat64Actuator.h")
#include "OcaFloat64Actuator.h"
#endif
#if __has_include("OcaStringActuator.h")
#include "OcaStringActuator.h"
#endif
#if __has_include("OcaBitstringActuator.h")
#include "OcaBitstringActuator.h"
#endif

namespace OcaProxyDeviceClasses {
#define OCA_PROXY_DEVICE_CLASS_(Name, Count, ...)                                                  \
    struct Name                                                                                    \
    {                                                                                              \
        static constexpr OcaStaticClassID CLASS_ID { Count, { __VA_ARGS__ } };                     \
    }
#if __has_include("OcaMute.h")
using OcaMute = ::OcaMute;
#else
OCA_PROXY_DEVICE_CLASS_(OcaMute, 4, 1, 1, 1, 2);
#endif
#if __has_include("OcaPolarity.h")
using OcaPolarity = ::OcaPolarity;
#else
OCA_PROXY_DEVICE_CLASS_(OcaPolarity, 4, 1, 1, 1, 3);
#endif
#if __has_include("OcaSwitch.h")
using OcaSwitch = ::OcaSwitch;
#else
OCA_PROXY_DEVICE_CLASS_(OcaSwitch, 4, 1, 1, 1, 4);
#endif
#if __has_include("OcaGain.h")
using OcaGain = ::OcaGain;
#else
OCA_PROXY_DEVICE_CLASS_(OcaGain, 4, 1, 1, 1, 5);
#endif
#if __has_include("OcaPanBalance.h")
using OcaPanBalance = ::OcaPanBalance;
#else
OCA_PROXY_DEVICE_CLASS_(OcaPanBalance, 4, 1, 1, 1, 6);
#endif
#if __has_include("OcaDelay.h")
using OcaDelay = ::OcaDelay;
#else
OCA_PROXY_DEVICE_CLASS_(OcaDelay, 4, 1, 1, 1, 7);
#endif
#if __has_include("OcaDelayExtended.h")
using OcaDelayExtended = ::OcaDelayExtended;
#else
OCA_PROXY_DEVICE_CLASS_(OcaDelayExtended, 5, 1, 1, 1, 7, 1);
#endif
#if __has_include("OcaTemperatureActuator.h")
using OcaTemperatureActuator = ::OcaTemperatureActuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaTemperatureActuator, 4, 1, 1, 1, 20);
#endif
#if __has_include("OcaBooleanActuator.h")
using OcaBooleanActuator = ::OcaBooleanActuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaBooleanActuator, 5, 1, 1, 1, 1, 1);
#endif
#if __has_include("OcaInt8Actuator.h")
using OcaInt8Actuator = ::OcaInt8Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaInt8Actuator, 5, 1, 1, 1, 1, 2);
#endif
#if __has_include("OcaInt16Actuator.h")
using OcaInt16Actuator = ::OcaInt16Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaInt16Actuator, 5, 1, 1, 1, 1, 3);
#endif
#if __has_include("OcaInt32Actuator.h")
using OcaInt32Actuator = ::OcaInt32Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaInt32Actuator, 5, 1, 1, 1, 1, 4);
#endif
#if __has_include("OcaInt64Actuator.h")
using OcaInt64Actuator = ::OcaInt64Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaInt64Actuator, 5, 1, 1, 1, 1, 5);
#endif
#if __has_include("OcaUint8Actuator.h")
using OcaUint8Actuator = ::OcaUint8Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaUint8Actuator, 5, 1, 1, 1, 1, 6);
#endif
#if __has_include("OcaUint16Actuator.h")
using OcaUint16Actuator = ::OcaUint16Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaUint16Actuator, 5, 1, 1, 1, 1, 7);
#endif
#if __has_include("OcaUint32Actuator.h")
using OcaUint32Actuator = ::OcaUint32Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaUint32Actuator, 5, 1, 1, 1, 1, 8);
#endif
#if __has_include("OcaUint64Actuator.h")
using OcaUint64Actuator = ::OcaUint64Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaUint64Actuator, 5, 1, 1, 1, 1, 9);
#endif
#if __has_include("OcaFloat32Actuator.h")
using OcaFloat32Actuator = ::OcaFloat32Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaFloat32Actuator, 5, 1, 1, 1, 1, 10);
#endif
#if __has_include("OcaFloat64Actuator.h")
using OcaFloat64Actuator = ::OcaFloat64Actuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaFloat64Actuator, 5, 1, 1, 1, 1, 11);
#endif
#if __has_include("OcaStringActuator.h")
using OcaStringActuator = ::OcaStringActuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaStringActuator, 5, 1, 1, 1, 1, 12);
#endif
#if __has_include("OcaBitstringActuator.h")
using OcaBitstringActuator = ::OcaBitstringActuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaBitstringActuator, 5, 1, 1, 1, 1, 13);
#endif
#undef OCA_PROXY_DEVICE_CLASS_
} // namespace OcaProxyDeviceClasses
