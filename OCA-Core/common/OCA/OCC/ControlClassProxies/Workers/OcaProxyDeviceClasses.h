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
// CLASS_ID).
#include "OcaBitstringActuator.h"
#include "OcaBooleanActuator.h"
#include "OcaDelay.h"
#include "OcaDelayExtended.h"

namespace OcaProxyDeviceClasses {
using ::OcaBitstringActuator;
using ::OcaBooleanActuator;
using ::OcaDelay;
using ::OcaDelayExtended;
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

} // namespace OcaProxyDeviceClasses
