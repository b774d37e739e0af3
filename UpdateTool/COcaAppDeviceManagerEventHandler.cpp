#include "COcaAppDeviceManagerEventHandler.h"

namespace quorvel::TovanUpdate {

COcaAppDeviceManagerEventHandler::COcaAppDeviceManagerEventHandler(std::uint32_t objectNumber,
                                                                   bool lockable)
    : OcaDeviceManagerProxy::EventHandler(objectNumber, lockable,
                                          OcaString("DeviceManagerEventHandler"))
{ }

void COcaAppDeviceManagerEventHandler::OnDeviceNameChanged(std::uint16_t, OcaBlob const &,
                                                           std::uint32_t, OcaString const &,
                                                           OcaPropertyChangeType)
{ }

void COcaAppDeviceManagerEventHandler::OnDeviceRoleChanged(std::uint16_t, OcaBlob const &,
                                                           std::uint32_t, OcaString const &,
                                                           OcaPropertyChangeType)
{ }

void COcaAppDeviceManagerEventHandler::OnUserInventoryCodeChanged(std::uint16_t, OcaBlob const &,
                                                                  std::uint32_t,
                                                                  OcaString const &,
                                                                  OcaPropertyChangeType)
{ }

void COcaAppDeviceManagerEventHandler::OnEnabledChanged(std::uint16_t, OcaBlob const &,
                                                        std::uint32_t, bool,
                                                        OcaPropertyChangeType)
{ }

void COcaAppDeviceManagerEventHandler::OnStateChanged(std::uint16_t, OcaBlob const &,
                                                      std::uint32_t, ::OcaDeviceState,
                                                      OcaPropertyChangeType)
{ }

void COcaAppDeviceManagerEventHandler::OnResetCauseChanged(std::uint16_t, OcaBlob const &,
                                                           std::uint32_t, OcaResetCause,
                                                           OcaPropertyChangeType)
{ }

void COcaAppDeviceManagerEventHandler::OnMessageChanged(std::uint16_t, OcaBlob const &,
                                                        std::uint32_t, OcaString const &,
                                                        OcaPropertyChangeType)
{ }

void COcaAppDeviceManagerEventHandler::OnManagersChanged(
    std::uint16_t, OcaBlob const &, std::uint32_t,
    OcaDeviceManagerProxyManagerDescriptorList const &, OcaPropertyChangeType)
{ }

} // namespace quorvel::TovanUpdate
