#pragma once

#include "OcaManagerProxy.h"
#include "OcaSecurityManager.h"

// Controller-side proxy of the security manager (object 2): control security on and off and
// the device's pre-shared keys. The key calls zero every buffer they borrowed before it goes
// back to the pool.
class ASTREL_EXPORT OcaSecurityManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaSecurityManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaSecurityManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(EnableControlSecurity, 1, ObjectNumber, false, (), ());
    OCA_PROXY_FIXED_METHOD(DisableControlSecurity, 2, ObjectNumber, false, (), ());
    OCA_PROXY_FIXED_METHOD(ChangePreSharedKey, 3, ObjectNumber, true, (OcaString, OcaBlob), ());
    OCA_PROXY_FIXED_METHOD(AddPreSharedKey, 4, ObjectNumber, true, (OcaString, OcaBlob), ());
    OCA_PROXY_FIXED_METHOD(DeletePreSharedKey, 5, ObjectNumber, false, (OcaString), ());
};

class ASTREL_EXPORT OcaSecurityManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnSecureControlDataChanged(std::uint16_t sessionID, OcaBlob const &context,
                                            std::uint32_t emitterONo, bool secureControlData,
                                            OcaPropertyChangeType changeType) = 0;
};
