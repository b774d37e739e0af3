#pragma once

#include "CqvOcaProxyDeviceClasses.h"
#include "OcaAgentProxy.h"

// Controller-side proxy of the maker's amplifier-preset agent. Preset numbers are the
// device's slots; ReadCurrentNumber answers with a status only and delivers no number.
class ASTREL_EXPORT CqvOcaAmpPresetProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level =
        CqvOcaProxyDeviceClasses::CqvOcaAmpPreset::CLASS_ID.GetLevel();

    class EventHandler;

    // The preset to load, then the one that first receives the current settings.
    OCA_PROXY_METHOD(AmpPresetBackupAndLoad, 1, (std::uint8_t, std::uint8_t), ());
    OCA_PROXY_METHOD(AmpPresetClear, 2, (std::uint8_t), ());
    OCA_PROXY_METHOD(AmpPresetLoad, 3, (std::uint8_t), ());
    OCA_PROXY_METHOD(AmpPresetSave, 4, (std::uint8_t), ());
    OCA_PROXY_METHOD(AmpPresetReadCurrentNumber, 5, (), ());
};

// The class reports no property of its own: any index of its level gives 6, and
// OnReservedPropertyChanged is never called.
class ASTREL_EXPORT CqvOcaAmpPresetProxy::EventHandler : public OcaAgentProxy::EventHandler
{
    CQV_OCA_PROXY_NO_OWN_PROPERTY_HANDLER;
};
