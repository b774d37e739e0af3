#pragma once

// The maker's device-side agent classes the proxies take their levels from, and the login
// level type.
#include "CqvOcaAlarmLevel.h"
#include "CqvOcaAmpPreset.h"
#include "CqvOcaClearSettings.h"
#include "CqvOcaLoginLevel.h"
#include "qvOcaLoginLevel.h"

namespace CqvOcaProxyDeviceClasses {
using CqvOcaLoginLevel = ::CqvOcaLoginLevel;
using CqvOcaAlarmLevel = ::CqvOcaAlarmLevel;
using CqvOcaClearSettings = ::CqvOcaClearSettings;
using CqvOcaAmpPreset = ::CqvOcaAmpPreset;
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
