#pragma once

#include "OcaDeviceManagerProxy.h"

namespace quorvel::TovanUpdate {

// The local device-manager event handler object; the tool subscribes to nothing, so its
// handlers do nothing.
class COcaAppDeviceManagerEventHandler : public OcaDeviceManagerProxy::EventHandler
{
public:
    COcaAppDeviceManagerEventHandler(std::uint32_t objectNumber, bool lockable);

    void OnDeviceNameChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaString const &,
                             OcaPropertyChangeType) override;
    void OnDeviceRoleChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaString const &,
                             OcaPropertyChangeType) override;
    void OnUserInventoryCodeChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                                    OcaString const &, OcaPropertyChangeType) override;
    void OnEnabledChanged(std::uint16_t, OcaBlob const &, std::uint32_t, bool,
                          OcaPropertyChangeType) override;
    void OnStateChanged(std::uint16_t, OcaBlob const &, std::uint32_t, ::OcaDeviceState,
                        OcaPropertyChangeType) override;
    void OnResetCauseChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaResetCause,
                             OcaPropertyChangeType) override;
    void OnMessageChanged(std::uint16_t, OcaBlob const &, std::uint32_t, OcaString const &,
                          OcaPropertyChangeType) override;
    void OnManagersChanged(std::uint16_t, OcaBlob const &, std::uint32_t,
                           OcaDeviceManagerProxyManagerDescriptorList const &,
                           OcaPropertyChangeType) override;
};

} // namespace quorvel::TovanUpdate
