#pragma once

#include "OcaList.h"
#include "OcaManagerProxy.h"
#include "OcaMediaClockManager.h"
#include "OcaMediaClockType.h"

// The value types of the media clock manager's two list notifications.
class OcaMediaClockManagerProxyMediaClockTypeList : public OcaList<OcaMediaClockType>
{
};
class OcaMediaClockManagerProxyONoList : public OcaList<std::uint32_t>
{
};

// Controller-side proxy of the media clock manager (object 7): the device's media clocks.
class ASTREL_EXPORT OcaMediaClockManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaMediaClockManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaMediaClockManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(GetClocks, 1, ObjectNumber, false, (), (OcaList<std::uint32_t>));
};

class ASTREL_EXPORT OcaMediaClockManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void
    OnClockSourceTypesSupportedChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo,
                                       OcaMediaClockManagerProxyMediaClockTypeList const &types,
                                       OcaPropertyChangeType changeType) = 0;
    virtual void OnClocksChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo,
                                 OcaMediaClockManagerProxyONoList const &clocks,
                                 OcaPropertyChangeType changeType) = 0;
};
