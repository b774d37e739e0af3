#pragma once

#include "OcaBlobFixedLen.h"
#include "OcaDeviceManager.h"
#include "OcaDeviceState.h"
#include "OcaList.h"
#include "OcaManagerDescriptor.h"
#include "OcaManagerProxy.h"
#include "OcaModelDescription.h"
#include "OcaModelGUID.h"
#include "OcaNetworkAddress.h"
#include "OcaResetCause.h"

// The Managers property as notifications carry it.
class ASTREL_EXPORT OcaDeviceManagerProxyManagerDescriptorList : public OcaList<OcaManagerDescriptor>
{
public:
    OcaDeviceManagerProxyManagerDescriptorList() = default;
    virtual ~OcaDeviceManagerProxyManagerDescriptorList() = default;
};

// Controller-side proxy of the device manager (object 1): identity, name, role, state, reset
// key and the list of managers.
class ASTREL_EXPORT OcaDeviceManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaDeviceManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaDeviceManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(GetOcaVersion, 1, ObjectNumber, false, (), (std::uint16_t));
    OCA_PROXY_FIXED_METHOD(GetModelGUID, 2, ObjectNumber, false, (), (OcaModelGUID));
    OCA_PROXY_FIXED_METHOD(GetSerialNumber, 3, ObjectNumber, false, (), (OcaString));
    OCA_PROXY_FIXED_METHOD(GetDeviceName, 4, ObjectNumber, false, (), (OcaString));
    OCA_PROXY_FIXED_METHOD(SetDeviceName, 5, ObjectNumber, false, (OcaString), ());
    OCA_PROXY_FIXED_METHOD(GetModelDescription, 6, ObjectNumber, false, (),
                           (OcaModelDescription));
    OCA_PROXY_FIXED_METHOD(GetDeviceRole, 7, ObjectNumber, false, (), (OcaString));
    OCA_PROXY_FIXED_METHOD(SetDeviceRole, 8, ObjectNumber, false, (OcaString), ());
    OCA_PROXY_FIXED_METHOD(GetUserInventoryCode, 9, ObjectNumber, false, (), (OcaString));
    // The blocking form takes the code by value, Begin by constant reference.
    OCA_PROXY_FORMS_(SetUserInventoryCode, 10, (OcaString), (), ObjectNumber, false);
    static OcaStatus SetUserInventoryCode(std::uint16_t sessionID, OcaString code)
    {
        return SetUserInventoryCodeForms::CallFixed(sessionID, code);
    }
    static constexpr auto &BeginSetUserInventoryCode = SetUserInventoryCodeForms::BeginFixed;
    static constexpr auto &EndSetUserInventoryCode = SetUserInventoryCodeForms::End;
    OCA_PROXY_FIXED_METHOD(GetEnabled, 11, ObjectNumber, false, (), (bool));
    OCA_PROXY_FIXED_METHOD(SetEnabled, 12, ObjectNumber, false, (bool), ());
    OCA_PROXY_FIXED_METHOD(GetState, 13, ObjectNumber, false, (), (OcaDeviceState));
    // The key's buffers are zeroed before they go back to the pool; the key is never logged.
    OCA_PROXY_FIXED_METHOD(SetResetKey, 14, ObjectNumber, true,
                           (OcaBlobFixedLen<16>, OcaNetworkAddress), ());
    OCA_PROXY_FIXED_METHOD(GetResetCause, 15, ObjectNumber, false, (), (OcaResetCause));
    OCA_PROXY_FIXED_METHOD(ClearResetCause, 16, ObjectNumber, false, (), ());
    OCA_PROXY_FIXED_METHOD(GetMessage, 17, ObjectNumber, false, (), (OcaString));
    OCA_PROXY_FIXED_METHOD(SetMessage, 18, ObjectNumber, false, (OcaString), ());
    OCA_PROXY_FIXED_METHOD(GetManagers, 19, ObjectNumber, false, (),
                           (OcaList<OcaManagerDescriptor>));
};

class ASTREL_EXPORT OcaDeviceManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnDeviceNameChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, OcaString const &name,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnDeviceRoleChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, OcaString const &role,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnUserInventoryCodeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                            std::uint32_t emitterONo, OcaString const &code,
                                            OcaPropertyChangeType changeType) = 0;
    virtual void OnEnabledChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo, bool enabled,
                                  OcaPropertyChangeType changeType) = 0;
    virtual void OnStateChanged(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, OcaDeviceState state,
                                OcaPropertyChangeType changeType) = 0;
    virtual void OnResetCauseChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, OcaResetCause resetCause,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void OnMessageChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo, OcaString const &message,
                                  OcaPropertyChangeType changeType) = 0;
    // The list lives in the notification and ends with the call.
    virtual void OnManagersChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo,
                                   OcaDeviceManagerProxyManagerDescriptorList const &managers,
                                   OcaPropertyChangeType changeType) = 0;
};
