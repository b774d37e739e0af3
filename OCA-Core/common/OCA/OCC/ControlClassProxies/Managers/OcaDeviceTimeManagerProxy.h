#pragma once

#include "OcaDeviceTimeManager.h"
#include "OcaManagerProxy.h"

// Controller-side proxy of the device-time manager (object 9): the device's clock as an OCA
// time of day. Shares its object number and method IDs with the audio-processing manager.
class ASTREL_EXPORT OcaDeviceTimeManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaDeviceTimeManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaDeviceTimeManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(GetDeviceTime, 1, ObjectNumber, false, (), (std::uint64_t));
    OCA_PROXY_FIXED_METHOD(SetDeviceTime, 2, ObjectNumber, false, (std::uint64_t), ());
};

class ASTREL_EXPORT OcaDeviceTimeManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnDeviceTimeChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo, std::uint64_t deviceTime,
                                     OcaPropertyChangeType changeType) = 0;
};
