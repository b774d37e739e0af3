#pragma once

#include "OcaBlock.h"
#include "OcaBlockMember.h"
#include "OcaClassID.h"
#include "OcaLibVolData_ParamSet.h"
#include "OcaLibVolIdentifier.h"
#include "OcaList.h"
#include "OcaMap.h"
#include "OcaObjectIdentification.h"
#include "OcaRootConstructionParameters.h"
#include "OcaSignalPath.h"
#include "OcaWorkerProxy.h"

// The value types of the block's notifications.
class OcaBlockProxyObjectIdentificationList : public OcaList<OcaObjectIdentification>
{
};
class OcaBlockProxySignalPathMap : public OcaMap<unsigned short, OcaSignalPath>
{
};

// Controller-side proxy of a block: members, signal paths and parameter sets. ConstructMember
// writes the construction record through its own marshalling.
class ASTREL_EXPORT OcaBlockProxy : public OcaWorkerProxy
{
public:
    static constexpr std::uint16_t Level = OcaBlock::CLASS_ID.GetLevel();

    class EventHandler;

    using SignalPaths = OcaMap<unsigned short, OcaSignalPath>;

    OCA_PROXY_METHOD(GetType, 1, (), (std::uint32_t));
    OCA_PROXY_METHOD(ConstructMember, 2, (OcaClassID, OcaRootConstructionParameters),
                     (std::uint32_t));
    OCA_PROXY_METHOD(ConstructMemberUsingFactory, 3, (std::uint32_t), (std::uint32_t));
    OCA_PROXY_METHOD(DeleteMember, 4, (std::uint32_t), ());
    OCA_PROXY_METHOD(GetMembers, 5, (), (OcaList<OcaObjectIdentification>));
    OCA_PROXY_METHOD(GetMembersRecursive, 6, (), (OcaList<OcaBlockMember>));
    OCA_PROXY_METHOD(AddSignalPath, 7, (OcaSignalPath), (std::uint16_t));
    OCA_PROXY_METHOD(DeleteSignalPath, 8, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetSignalPaths, 9, (), (SignalPaths));
    OCA_PROXY_METHOD(GetSignalPathsRecursive, 10, (), (SignalPaths));
    OCA_PROXY_METHOD(GetMostRecentParamSetIdentifier, 11, (), (OcaLibVolIdentifier));
    OCA_PROXY_METHOD(ApplyParamSet, 12, (OcaLibVolIdentifier), ());
    OCA_PROXY_METHOD(GetCurrentParamSetData, 13, (), (OcaLibVolData_ParamSet));
    OCA_PROXY_METHOD(StoreCurrentParamSetData, 14, (OcaLibVolIdentifier, OcaString, std::uint32_t),
                     ());
};

// The block type (3.1) is not decoded: 6.
class ASTREL_EXPORT OcaBlockProxy::EventHandler : public OcaWorkerProxy::EventHandler
{
public:
    using OcaWorkerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnMembersChanged(std::uint16_t sessionID, OcaBlob const &context,
                                  std::uint32_t emitterONo,
                                  OcaBlockProxyObjectIdentificationList const &members,
                                  OcaPropertyChangeType changeType) = 0;
    virtual void OnSignalPathsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo,
                                      OcaBlockProxySignalPathMap const &signalPaths,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnMostRecentParamSetIdentifierChanged(std::uint16_t sessionID,
                                                       OcaBlob const &context,
                                                       std::uint32_t emitterONo,
                                                       OcaLibVolIdentifier const &identifier,
                                                       OcaPropertyChangeType changeType) = 0;
};
