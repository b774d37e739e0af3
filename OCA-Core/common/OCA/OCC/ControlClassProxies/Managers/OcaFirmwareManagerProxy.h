#pragma once

#include "OcaBlob.h"
#include "OcaComponent.h"
#include "OcaFirmwareManager.h"
#include "OcaList.h"
#include "OcaManagerProxy.h"
#include "OcaNetworkAddress.h"
#include "OcaVersion.h"

// The ComponentVersions property as notifications carry it.
class ASTREL_EXPORT OcaFirmwareManagerProxyVersionList : public OcaList<OcaVersion>
{
public:
    OcaFirmwareManagerProxyVersionList() = default;
    virtual ~OcaFirmwareManagerProxyVersionList() = default;
};

// Controller-side proxy of the firmware manager (object 3): component versions, and an update
// by uploaded packets (active) or fetched from a server (passive). Several method names begin
// with Begin or End themselves; their asynchronous pairs put one more Begin/End in front.
// Image data is not checked here.
class ASTREL_EXPORT OcaFirmwareManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaFirmwareManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaFirmwareManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(GetComponentVersions, 1, ObjectNumber, false, (),
                           (OcaList<OcaVersion>));
    OCA_PROXY_FIXED_METHOD(StartUpdateProcess, 2, ObjectNumber, false, (), ());
    OCA_PROXY_FIXED_METHOD(BeginActiveImageUpdate, 3, ObjectNumber, false, (OcaComponent), ());
    OCA_PROXY_FIXED_METHOD(AddImageData, 4, ObjectNumber, false, (std::uint32_t, OcaBlob), ());
    OCA_PROXY_FIXED_METHOD(VerifyImage, 5, ObjectNumber, false, (OcaBlob), ());
    OCA_PROXY_FIXED_METHOD(EndActiveImageUpdate, 6, ObjectNumber, false, (), ());
    OCA_PROXY_FIXED_METHOD(BeginPassiveComponentUpdate, 7, ObjectNumber, false,
                           (OcaComponent, OcaNetworkAddress, OcaString), ());
    OCA_PROXY_FIXED_METHOD(EndUpdateProcess, 8, ObjectNumber, false, (), ());
};

class ASTREL_EXPORT OcaFirmwareManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    // The list lives in the notification and ends with the call.
    virtual void
    OnComponentVersionsChanged(std::uint16_t sessionID, OcaBlob const &context,
                               std::uint32_t emitterONo,
                               OcaFirmwareManagerProxyVersionList const &componentVersions,
                               OcaPropertyChangeType changeType) = 0;
};
