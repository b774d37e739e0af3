#pragma once

#include "OcaStaticClassID.h"

// The device-side classes of the dynamics and Dante port proxies, which take their levels from
// them (they read nothing but CLASS_ID). A class this library does not build yet has a
// stand-in with its class ID alone, which gives way to the class itself once its header exists.
#if __has_include("OcaDynamics.h")
#include "OcaDynamics.h"
#endif
#if __has_include("OcaDynamicsDetector.h")
#include "OcaDynamicsDetector.h"
#endif
#if __has_include("OcaDynamicsCurve.h")
#include "OcaDynamicsCurve.h"
#endif
#if __has_include("OcaNetworkMediaPortDante.h")
#include "OcaNetworkMediaPortDante.h"
#endif

namespace OcaProxyPendingDeviceClasses {
#define OCA_PROXY_PENDING_CLASS_(Name, Count, ...)                                                 \
    struct Name                                                                                    \
    {                                                                                              \
        static constexpr OcaStaticClassID CLASS_ID { Count, { __VA_ARGS__ } };                     \
    }
#if __has_include("OcaDynamics.h")
using ::OcaDynamics;
#else
OCA_PROXY_PENDING_CLASS_(OcaDynamics, 4, 1, 1, 1, 14);
#endif
#if __has_include("OcaDynamicsDetector.h")
using ::OcaDynamicsDetector;
#else
OCA_PROXY_PENDING_CLASS_(OcaDynamicsDetector, 4, 1, 1, 1, 15);
#endif
#if __has_include("OcaDynamicsCurve.h")
using ::OcaDynamicsCurve;
#else
OCA_PROXY_PENDING_CLASS_(OcaDynamicsCurve, 4, 1, 1, 1, 16);
#endif
#if __has_include("OcaNetworkMediaPortDante.h")
using ::OcaNetworkMediaPortDante;
#else
OCA_PROXY_PENDING_CLASS_(OcaNetworkMediaPortDante, 4, 1, 1, 6, 1);
#endif
#undef OCA_PROXY_PENDING_CLASS_
} // namespace OcaProxyPendingDeviceClasses
