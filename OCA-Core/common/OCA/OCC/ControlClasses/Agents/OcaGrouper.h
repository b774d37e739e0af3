#pragma once

#include "OcaAgent.h"
#include "OcaGrouperCitizen.h"
#include "OcaGrouperEnrollment.h"
#include "OcaGrouperGroup.h"
#include "OcaGrouperStatusChangeType.h"
#include "OcaList.h"
#include "OcaOwnEventDelegate.h"

#include <map>
#include <vector>

// Orders enrollments by group index, then citizen index.
struct ASTREL_EXPORT enrollment_comparator
{
    bool operator()(OcaGrouperEnrollment const &left, OcaGrouperEnrollment const &right) const;
};

// The bookkeeping of groups, citizens and which citizen is a member of which group. The group
// proxies and what a group does with its members belong to a subclass's hooks, which run with
// the object mutex held. Every event is sent with the mutex released, after the tables changed.
class ASTREL_EXPORT OcaGrouper : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 2 } };

    OcaGrouper(unsigned int objectNumber, bool lockable, OcaString const &role,
               bool actuatorOrSensor, unsigned short maxGroups, unsigned short maxCitizens);
    ~OcaGrouper() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    bool AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate) override;
    void RemoveEventSubscription(OcaEventID const &eventID) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus CreateGroupProxy(unsigned short groupIndex, unsigned int &proxyONo) = 0;
    virtual OcaStatus DeleteGroupProxy(unsigned short groupIndex, unsigned int proxyONo) = 0;
    virtual void OnCitizenAdded(OcaGrouperCitizen const &citizen) = 0;
    virtual void OnCitizenDeleted(OcaGrouperCitizen const &citizen) = 0;

    OcaStatus AddGroup(OcaString const &name, unsigned short &index, unsigned int &proxyONo);
    OcaStatus DeleteGroup(unsigned short index);
    OcaStatus GetGroupCount(unsigned short &count) const;
    OcaStatus GetGroupList(OcaList<OcaGrouperGroup> &groups) const;
    OcaStatus AddCitizen(OcaGrouperCitizen const &citizen, unsigned short &index);
    OcaStatus DeleteCitizen(unsigned short index);
    OcaStatus GetCitizenCount(unsigned short &count) const;
    OcaStatus GetCitizenList(OcaList<OcaGrouperCitizen> &citizens) const;
    OcaStatus GetEnrollment(OcaGrouperEnrollment const &enrollment, bool &isMember) const;
    OcaStatus SetEnrollment(OcaGrouperEnrollment const &enrollment, bool isMember);
    OcaStatus GetGroupMemberList(unsigned short groupIndex,
                                 OcaList<OcaGrouperCitizen> &members) const;

    // Not reachable by a method: the device reports a citizen's connection, and asks for the
    // groups a citizen belongs to (the list is left alone for an unknown citizen).
    void SetCitizenOnline(OcaGrouperCitizen const &citizen, bool online);
    void GetGroupListForCitizen(unsigned short citizenIndex,
                                OcaList<OcaGrouperGroup> &groups) const;

    // Event 3.1, and the Enrollments property change; the caller holds no mutex.
    void StatusChange(unsigned short groupIndex, unsigned short citizenIndex,
                      OcaGrouperStatusChangeType changeType);
    void NotifyEnrollmentsChanged(OcaPropertyChangeType changeType);

    static OcaPropertyDescriptor const &GetActuatorOrSensorPropertyDescriptor();
    static OcaPropertyDescriptor const &GetGroupsPropertyDescriptor();
    static OcaPropertyDescriptor const &GetCitizensPropertyDescriptor();
    static OcaPropertyDescriptor const &GetEnrollmentsPropertyDescriptor();

private:
    using Enrollments = std::map<OcaGrouperEnrollment, bool, enrollment_comparator>;
    // A membership removed by a deletion, reported once the tables are updated.
    struct Removed
    {
        unsigned short group;
        unsigned short citizen;
    };

    OcaList<OcaGrouperEnrollment> InternalMemberships() const;
    void SendUnEnrollments(std::vector<Removed> const &removed);

    bool const m_actuatorOrSensor;
    unsigned short const m_maxGroups;
    unsigned short const m_maxCitizens;
    unsigned short m_lastGroupIndex = 0;
    unsigned short m_lastCitizenIndex = 0;
    OcaList<OcaGrouperGroup> m_groups;
    OcaList<OcaGrouperCitizen> m_citizens;
    Enrollments m_enrollments;
    OcaOwnEventDelegate m_statusChangeDelegate;
};
