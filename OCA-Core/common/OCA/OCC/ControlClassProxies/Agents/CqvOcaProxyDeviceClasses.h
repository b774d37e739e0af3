#pragma once

#include "OcaEnumTraits.h"
#include "OcaStaticClassID.h"

// The maker's device-side agent classes the proxies take their levels from, and the login
// level type. A class this library builds is used itself; until it does, a stand-in carries
// the class ID alone (the proxies read nothing but CLASS_ID).
#if __has_include("CqvOcaLoginLevel.h")
#include "CqvOcaLoginLevel.h"
#endif
#if __has_include("CqvOcaAlarmLevel.h")
#include "CqvOcaAlarmLevel.h"
#endif
#if __has_include("CqvOcaClearSettings.h")
#include "CqvOcaClearSettings.h"
#endif
#if __has_include("CqvOcaAmpPreset.h")
#include "CqvOcaAmpPreset.h"
#endif

#if __has_include("qvOcaLoginLevel.h")
#include "qvOcaLoginLevel.h"
#elif !__has_include("CqvOcaLoginLevel.h")
// A user's login level, one byte on the wire (the low byte, unchecked); a reader refuses
// values above 7.
enum qvOcaLoginLevel : unsigned int {
    QVOCALOGINLEVEL_UNKNOWN = 0,
    QVOCALOGINLEVEL_STANDARD = 1,
    QVOCALOGINLEVEL_FIELD_TEST = 2,
    QVOCALOGINLEVEL_SERVICE_CUSTOMER = 4,
    QVOCALOGINLEVEL_SERVICE_MAKER = 5,
    QVOCALOGINLEVEL_SERVICE_EXT = 6,
    QVOCALOGINLEVEL_DEVELOPER = 7,
};

OCA_ENUM_TRAITS(qvOcaLoginLevel, unsigned char, 0, 7, 1, "Unknown", "Standard",
                "Field test / User2", nullptr, "Service Customer", "Service quorvel",
                "Service ext", "Developer");
#endif

namespace CqvOcaProxyDeviceClasses {
#define CQV_OCA_PROXY_DEVICE_CLASS_(Name, Index)                                                   \
    struct Name                                                                                    \
    {                                                                                              \
        static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, Index } };                         \
    }
#if __has_include("CqvOcaLoginLevel.h")
using CqvOcaLoginLevel = ::CqvOcaLoginLevel;
#else
CQV_OCA_PROXY_DEVICE_CLASS_(CqvOcaLoginLevel, 32768);
#endif
#if __has_include("CqvOcaAlarmLevel.h")
using CqvOcaAlarmLevel = ::CqvOcaAlarmLevel;
#else
CQV_OCA_PROXY_DEVICE_CLASS_(CqvOcaAlarmLevel, 32769);
#endif
#if __has_include("CqvOcaClearSettings.h")
using CqvOcaClearSettings = ::CqvOcaClearSettings;
#else
CQV_OCA_PROXY_DEVICE_CLASS_(CqvOcaClearSettings, 32770);
#endif
#if __has_include("CqvOcaAmpPreset.h")
using CqvOcaAmpPreset = ::CqvOcaAmpPreset;
#else
CQV_OCA_PROXY_DEVICE_CLASS_(CqvOcaAmpPreset, 32771);
#endif
#undef CQV_OCA_PROXY_DEVICE_CLASS_
} // namespace CqvOcaProxyDeviceClasses

// The body of a handler class whose own level reports no property. Its own callback is
// reserved for a property of the class: declared last and pure, and no dispatch calls it.
#define CQV_OCA_PROXY_NO_OWN_PROPERTY_HANDLER                                                      \
public:                                                                                            \
    using OcaAgentProxy::EventHandler::EventHandler;                                               \
    OCA_PROXY_PROPERTY_CHAIN_DECL;                                                                 \
    virtual void OnReservedPropertyChanged(std::uint16_t sessionID, OcaBlob const &context,        \
                                           std::uint32_t emitterONo,                               \
                                           OcaPropertyID const &propertyID,                        \
                                           OcaPropertyChangeType changeType) = 0

// The OnPropertyChangedEvent override of a handler class whose own level reports no property:
// 6 for any index of it, reading nothing; other levels go to the agent handler.
#define CQV_OCA_PROXY_NO_OWN_PROPERTY(Proxy)                                                       \
    OcaStatus Proxy::EventHandler::OnPropertyChangedEvent(                                         \
        std::uint16_t sessionID, OcaBlob const &context, std::uint32_t emitterONo,                 \
        OcaPropertyID const &propertyID, IOcaReader const &reader, IOcaWriter const &writer,      \
        OcaMessageParameters const &parameters)                                                    \
    {                                                                                              \
        if (propertyID.GetDefLevel() == Proxy::Level) {                                            \
            return OCASTATUS_PARAMETER_ERROR;                                                      \
        }                                                                                          \
        return OcaAgentProxy::EventHandler::OnPropertyChangedEvent(                                \
            sessionID, context, emitterONo, propertyID, reader, writer, parameters);               \
    }
