#pragma once

#include "CqvOcaProxyDeviceClasses.h"
#include "OcaAgentProxy.h"

// The clear commands: name, index (the clear flag the device acts on; 16384 is unused) and
// inputs. Channel is the amplifier channel; the second values are sent as 0 by the callers.
#define CQV_OCA_CLEAR_SETTINGS_METHODS(X)                                                          \
    X(ClearAll, 1, ())                                                                             \
    X(ClearChannelAll, 2, (std::uint8_t))                                                          \
    X(ClearEQ, 4, (std::uint8_t, std::uint16_t))                                                   \
    X(ClearInputMonitoring, 8, (std::uint16_t))                                                    \
    X(ClearLoadMonitoring, 16, (std::uint8_t))                                                     \
    X(ClearSettings, 32, ())                                                                       \
    X(ClearLog, 64, ())                                                                            \
    X(ClearPresets, 128, ())                                                                       \
    X(ClearChannelSome, 256, (std::uint8_t))                                                       \
    X(ClearEventLog, 512, ())                                                                      \
    X(ClearDataLog, 1024, ())                                                                      \
    X(ClearTarvex, 2048, (std::uint8_t, std::uint8_t))                                             \
    X(ClearIdSettings, 4096, ())                                                                   \
    X(ClearInputGains, 8192, (std::uint16_t))                                                      \
    X(ClearFixed, 32768, ())

// Controller-side proxy of the maker's clear-settings agent. Whether a clear may run is the
// caller's decision.
class ASTREL_EXPORT CqvOcaClearSettingsProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level =
        CqvOcaProxyDeviceClasses::CqvOcaClearSettings::CLASS_ID.GetLevel();

    class EventHandler;

#define CQV_OCA_CLEAR_SETTINGS_METHOD_(Name, Index, In) OCA_PROXY_METHOD(Name, Index, In, ());
    CQV_OCA_CLEAR_SETTINGS_METHODS(CQV_OCA_CLEAR_SETTINGS_METHOD_)
#undef CQV_OCA_CLEAR_SETTINGS_METHOD_
};

// The class reports no property of its own: any index of its level gives 6, and
// OnReservedPropertyChanged is never called.
class ASTREL_EXPORT CqvOcaClearSettingsProxy::EventHandler : public OcaAgentProxy::EventHandler
{
    CQV_OCA_PROXY_NO_OWN_PROPERTY_HANDLER;
};
