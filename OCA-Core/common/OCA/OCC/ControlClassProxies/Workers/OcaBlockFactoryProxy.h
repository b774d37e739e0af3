#pragma once

#include "OcaBlockFactory.h"
#include "OcaClassID.h"
#include "OcaList.h"
#include "OcaMap.h"
#include "OcaPortMode.h"
#include "OcaProtoObjectIdentification.h"
#include "OcaProtoPort.h"
#include "OcaProtoPortID.h"
#include "OcaProtoSignalPath.h"
#include "OcaRootConstructionParameters.h"
#include "OcaWorkerProxy.h"

// The value types of the block factory's notifications.
class OcaBlockFactoryProxyProtoPortList : public OcaList<OcaProtoPort>
{
};
class OcaBlockFactoryProxyProtoObjectIdentificationList
    : public OcaList<OcaProtoObjectIdentification>
{
};
class OcaBlockFactoryProxyProtoSignalPathMap : public OcaMap<unsigned short, OcaProtoSignalPath>
{
};

// Controller-side proxy of a block factory: prototype ports, members and signal paths.
// DefineProtoMember writes the construction record through its own marshalling, so a record
// of a derived class goes out whole.
class ASTREL_EXPORT OcaBlockFactoryProxy : public OcaWorkerProxy
{
public:
    static constexpr std::uint16_t Level = OcaBlockFactory::CLASS_ID.GetLevel();

    class EventHandler;

    using SignalPaths = OcaMap<unsigned short, OcaProtoSignalPath>;

    OCA_PROXY_METHOD(DefineProtoPort, 1, (OcaString, OcaPortMode), (OcaProtoPortID));
    OCA_PROXY_METHOD(UndefineProtoPort, 2, (OcaProtoPortID), ());
    OCA_PROXY_METHOD(GetProtoPorts, 3, (), (OcaList<OcaProtoPort>));
    OCA_PROXY_METHOD(DefineProtoMember, 4, (OcaClassID, OcaRootConstructionParameters),
                     (std::uint32_t));
    OCA_PROXY_METHOD(DefineProtoMemberUsingFactory, 5, (std::uint32_t), (std::uint32_t));
    OCA_PROXY_METHOD(UndefineProtoMember, 6, (std::uint32_t), ());
    OCA_PROXY_METHOD(GetProtoMembers, 7, (), (OcaList<OcaProtoObjectIdentification>));
    OCA_PROXY_METHOD(DefineProtoSignalPath, 8, (OcaProtoSignalPath), (std::uint16_t));
    OCA_PROXY_METHOD(UndefineProtoSignalPath, 9, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetProtoSignalPaths, 10, (), (SignalPaths));
};

class ASTREL_EXPORT OcaBlockFactoryProxy::EventHandler : public OcaWorkerProxy::EventHandler
{
public:
    using OcaWorkerProxy::EventHandler::EventHandler;

    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnProtoPortsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                     std::uint32_t emitterONo,
                                     OcaBlockFactoryProxyProtoPortList const &ports,
                                     OcaPropertyChangeType changeType) = 0;
    virtual void
    OnProtoMembersChanged(std::uint16_t sessionID, OcaBlob const &context, std::uint32_t emitterONo,
                          OcaBlockFactoryProxyProtoObjectIdentificationList const &members,
                          OcaPropertyChangeType changeType) = 0;
    virtual void OnProtoSignalPathsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                           std::uint32_t emitterONo,
                                           OcaBlockFactoryProxyProtoSignalPathMap const &paths,
                                           OcaPropertyChangeType changeType) = 0;
};
