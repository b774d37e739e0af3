#pragma once

#include "OcaAgentProxy.h"
#include "OcaGrouperCitizen.h"
#include "OcaGrouperEnrollment.h"
#include "OcaGrouperGroup.h"
#include "OcaGrouperStatusChangeType.h"
#include "OcaList.h"

class OcaGrouperProxyGrouperGroupList : public OcaList<OcaGrouperGroup>
{
};
class OcaGrouperProxyGrouperCitizenList : public OcaList<OcaGrouperCitizen>
{
};
class OcaGrouperProxyGrouperEnrollmentList : public OcaList<OcaGrouperEnrollment>
{
};

// Controller-side proxy of OcaGrouper (level 3).
class ASTREL_EXPORT OcaGrouperProxy : public OcaAgentProxy
{
public:
    static constexpr std::uint16_t Level = 3;

    class EventHandler;

    OCA_PROXY_METHOD(AddGroup, 1, (OcaString), (std::uint16_t, std::uint32_t));
    OCA_PROXY_METHOD(DeleteGroup, 2, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetGroupCount, 3, (), (std::uint16_t));
    OCA_PROXY_METHOD(GetGroupList, 4, (), (OcaList<OcaGrouperGroup>));
    OCA_PROXY_METHOD(AddCitizen, 5, (OcaGrouperCitizen), (std::uint16_t));
    OCA_PROXY_METHOD(DeleteCitizen, 6, (std::uint16_t), ());
    OCA_PROXY_METHOD(GetCitizenCount, 7, (), (std::uint16_t));
    OCA_PROXY_METHOD(GetCitizenList, 8, (), (OcaList<OcaGrouperCitizen>));
    OCA_PROXY_METHOD(GetEnrollment, 9, (OcaGrouperEnrollment), (bool));
    OCA_PROXY_METHOD(SetEnrollment, 10, (OcaGrouperEnrollment, bool), ());
    OCA_PROXY_METHOD(GetGroupMemberList, 11, (std::uint16_t),
                     (OcaList<OcaGrouperCitizen>));
};

class ASTREL_EXPORT OcaGrouperProxy::EventHandler : public OcaAgentProxy::EventHandler
{
public:
    using OcaAgentProxy::EventHandler::EventHandler;

    // Decodes the grouper's StatusChange event; other events go to the root handler.
    void OnEvent(unsigned short sessionID, OcaBlob const &context, OcaEventData const &eventData,
                 IOcaReader const &reader, IOcaWriter const &writer,
                 OcaMessageParameters const &parameters) override;
    OCA_PROXY_PROPERTY_CHAIN_DECL;

    virtual void OnGroupsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                 std::uint32_t emitterONo,
                                 OcaGrouperProxyGrouperGroupList const &groups,
                                 OcaPropertyChangeType changeType) = 0;
    virtual void OnCitizensChanged(std::uint16_t sessionID, OcaBlob const &context,
                                   std::uint32_t emitterONo,
                                   OcaGrouperProxyGrouperCitizenList const &citizens,
                                   OcaPropertyChangeType changeType) = 0;
    virtual void OnEnrollmentsChanged(std::uint16_t sessionID, OcaBlob const &context,
                                      std::uint32_t emitterONo,
                                      OcaGrouperProxyGrouperEnrollmentList const &enrollments,
                                      OcaPropertyChangeType changeType) = 0;
    virtual void OnStatusChange(std::uint16_t sessionID, OcaBlob const &context,
                                std::uint32_t emitterONo, std::uint16_t groupIndex,
                                std::uint16_t citizenIndex,
                                OcaGrouperStatusChangeType changeType) = 0;

    // Event 3.1, the same object on every call.
    static OcaEventID const &GetStatusChangeEventID();
};
