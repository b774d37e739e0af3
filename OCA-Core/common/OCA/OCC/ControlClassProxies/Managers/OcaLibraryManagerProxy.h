#pragma once

#include "OcaLibVolIdentifier.h"
#include "OcaLibVolType.h"
#include "OcaLibraryManager.h"
#include "OcaList.h"
#include "OcaManagerProxy.h"

// The value type of the two library-list notifications.
class OcaLibraryManagerProxyONoList : public OcaList<std::uint32_t>
{
};

// Controller-side proxy of the library manager (object 8): libraries of patches and of
// parameter sets, and the current patch.
class ASTREL_EXPORT OcaLibraryManagerProxy : public OcaManagerProxy
{
public:
    static constexpr std::uint16_t Level = OcaLibraryManager::CLASS_ID.GetLevel();
    static constexpr std::uint32_t ObjectNumber = OcaLibraryManager::OBJECT_NUMBER;

    class EventHandler;

    OCA_PROXY_FIXED_METHOD(AddLibrary, 1, ObjectNumber, false, (OcaLibVolType), (std::uint32_t));
    OCA_PROXY_FIXED_METHOD(DeleteLibrary, 2, ObjectNumber, false, (std::uint32_t), ());
    OCA_PROXY_FIXED_METHOD(GetLibraryCount, 3, ObjectNumber, false, (OcaLibVolType),
                           (std::uint16_t));
    OCA_PROXY_FIXED_METHOD(GetLibraryList, 4, ObjectNumber, false, (OcaLibVolType),
                           (OcaList<std::uint32_t>));
    OCA_PROXY_FIXED_METHOD(GetCurrentPatch, 5, ObjectNumber, false, (), (OcaLibVolIdentifier));
    OCA_PROXY_FIXED_METHOD(SetCurrentPatch, 6, ObjectNumber, false, (OcaLibVolIdentifier), ());
};

class ASTREL_EXPORT OcaLibraryManagerProxy::EventHandler : public OcaManagerProxy::EventHandler
{
public:
    using OcaManagerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnPatchLibrariesChanged(std::uint16_t sessionID, OcaBlob const &context,
                                         std::uint32_t emitterONo,
                                         OcaLibraryManagerProxyONoList const &libraries,
                                         OcaPropertyChangeType changeType) = 0;
    virtual void OnParsetLibrariesChanged(std::uint16_t sessionID, OcaBlob const &context,
                                          std::uint32_t emitterONo,
                                          OcaLibraryManagerProxyONoList const &libraries,
                                          OcaPropertyChangeType changeType) = 0;
    virtual void OnCurrentPatchChanged(std::uint16_t sessionID, OcaBlob const &context,
                                       std::uint32_t emitterONo, OcaLibVolIdentifier const &patch,
                                       OcaPropertyChangeType changeType) = 0;
};
