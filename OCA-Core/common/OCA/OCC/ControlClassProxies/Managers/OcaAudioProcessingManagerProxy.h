#pragma once

#include "OcaAudioProcessingManager.h"
#include "OcaManagerProxy.h"

// Controller-side proxy of the audio-processing manager (object 9): the device's headroom.
// Shares its object number and method IDs with the device-time manager.
class ASTREL_EXPORT OcaAudioProcessingManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaAudioProcessingManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaAudioProcessingManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(GetHeadroom, 1, ObjectNumber, false, (), (float));
    OCA_PROXY_FIXED_METHOD(SetHeadroom, 2, ObjectNumber, false, (float), ());
};

class ASTREL_EXPORT OcaAudioProcessingManagerProxy::EventHandler
    : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnHeadroomChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo, float headroom,
                                   OcaPropertyChangeType changeType) = 0;
};
