#pragma once

#include "OcaStaticClassID.h"

#include "OcaFloat32Actuator.h"
#include "OcaFloat64Actuator.h"
#include "OcaGain.h"
#include "OcaInt16Actuator.h"
#include "OcaInt32Actuator.h"
#include "OcaInt64Actuator.h"
#include "OcaInt8Actuator.h"
#include "OcaMute.h"
#include "OcaPanBalance.h"
#include "OcaPolarity.h"
#include "OcaStringActuator.h"
#include "OcaSwitch.h"
#include "OcaTemperatureActuator.h"
#include "OcaUint16Actuator.h"
#include "OcaUint32Actuator.h"
#include "OcaUint64Actuator.h"
#include "OcaUint8Actuator.h"

// The device-side worker classes the proxies take their levels from (they read nothing but
// CLASS_ID). A class this library does not build yet has a stand-in with its class ID alone,
// which gives way to the class itself once its header exists.
#if __has_include("OcaDelay.h")
#include "OcaDelay.h"
#endif
#if __has_include("OcaDelayExtended.h")
#include "OcaDelayExtended.h"
#endif
#if __has_include("OcaBooleanActuator.h")
#include "OcaBooleanActuator.h"
#endif
#if __has_include("OcaBitstringActuator.h")
#include "OcaBitstringActuator.h"
#endif

namespace OcaProxyDeviceClasses {
using ::OcaFloat32Actuator;
using ::OcaFloat64Actuator;
using ::OcaGain;
using ::OcaInt16Actuator;
using ::OcaInt32Actuator;
using ::OcaInt64Actuator;
using ::OcaInt8Actuator;
using ::OcaMute;
using ::OcaPanBalance;
using ::OcaPolarity;
using ::OcaStringActuator;
using ::OcaSwitch;
using ::OcaTemperatureActuator;
using ::OcaUint16Actuator;
using ::OcaUint32Actuator;
using ::OcaUint64Actuator;
using ::OcaUint8Actuator;

#define OCA_PROXY_DEVICE_CLASS_(Name, Count, ...)                                                  \
    struct Name                                                                                    \
    {                                                                                              \
        static constexpr OcaStaticClassID CLASS_ID { Count, { __VA_ARGS__ } };                     \
    }
#if __has_include("OcaDelay.h")
using ::OcaDelay;
#else
OCA_PROXY_DEVICE_CLASS_(OcaDelay, 4, 1, 1, 1, 7);
#endif
#if __has_include("OcaDelayExtended.h")
using ::OcaDelayExtended;
#else
OCA_PROXY_DEVICE_CLASS_(OcaDelayExtended, 5, 1, 1, 1, 7, 1);
#endif
#if __has_include("OcaBooleanActuator.h")
using ::OcaBooleanActuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaBooleanActuator, 5, 1, 1, 1, 1, 1);
#endif
#if __has_include("OcaBitstringActuator.h")
using ::OcaBitstringActuator;
#else
OCA_PROXY_DEVICE_CLASS_(OcaBitstringActuator, 5, 1, 1, 1, 1, 13);
#endif
#undef OCA_PROXY_DEVICE_CLASS_
} // namespace OcaProxyDeviceClasses
