#include "OcaGrouper.h"

#include "OcaGrouperStatusChangeEventData.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <algorithm>

namespace {
OcaMethodHandler<OcaGrouper> const grouperMethods[] = {
    &OcaMethodEntry<&OcaGrouper::AddGroup>,           &OcaMethodEntry<&OcaGrouper::DeleteGroup>,
    &OcaMethodEntry<&OcaGrouper::GetGroupCount>,      &OcaMethodEntry<&OcaGrouper::GetGroupList>,
    &OcaMethodEntry<&OcaGrouper::AddCitizen>,         &OcaMethodEntry<&OcaGrouper::DeleteCitizen>,
    &OcaMethodEntry<&OcaGrouper::GetCitizenCount>,    &OcaMethodEntry<&OcaGrouper::GetCitizenList>,
    &OcaMethodEntry<&OcaGrouper::GetEnrollment>,      &OcaMethodEntry<&OcaGrouper::SetEnrollment>,
    &OcaMethodEntry<&OcaGrouper::GetGroupMemberList>,
};

OcaEventID const StatusChangeEventID(3, 1);
OcaPropertyID const GroupsProperty(3, 2);
OcaPropertyID const CitizensProperty(3, 3);
OcaPropertyID const EnrollmentsProperty(3, 4);

template<typename T> int FindIndex(OcaList<T> const &list, unsigned short index)
{
    auto const &items = list.GetItems();
    auto const found = std::find_if(items.begin(), items.end(),
                                    [index](T const &item) { return item.GetIndex() == index; });
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}
} // namespace

bool enrollment_comparator::operator()(OcaGrouperEnrollment const &left,
                                       OcaGrouperEnrollment const &right) const
{
    if (left.GetGroupIndex() != right.GetGroupIndex()) {
        return left.GetGroupIndex() < right.GetGroupIndex();
    }
    return left.GetCitizenIndex() < right.GetCitizenIndex();
}

OcaGrouper::OcaGrouper(unsigned int objectNumber, bool lockable, OcaString const &role,
                       bool actuatorOrSensor, unsigned short maxGroups, unsigned short maxCitizens)
    : OcaAgent(objectNumber, lockable, role)
    , m_actuatorOrSensor(actuatorOrSensor)
    , m_maxGroups(maxGroups)
    , m_maxCitizens(maxCitizens)
{
    if (maxGroups != 0) {
        m_groups.Reserve(maxGroups);
    }
    if (maxCitizens != 0) {
        m_citizens.Reserve(maxCitizens);
    }
}

OcaGrouper::~OcaGrouper() = default;

OcaStatus OcaGrouper::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                              unsigned short sessionID, OcaMethodID const &methodID,
                              OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaGrouper, OcaAgent>(*this, call, OcaMakeMethodTable(grouperMethods));
}

OcaClassID const &OcaGrouper::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaGrouper::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

bool OcaGrouper::AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate)
{
    return m_statusChangeDelegate.AddFor(*this, eventID, eventDelegate, OCA_LOG_SOURCE);
}

void OcaGrouper::RemoveEventSubscription(OcaEventID const &eventID)
{
    m_statusChangeDelegate.RemoveFor(*this, eventID, OCA_LOG_SOURCE);
}

OcaStatus OcaGrouper::AddGroup(OcaString const &name, unsigned short &index, unsigned int &proxyONo)
{
    MutexGuard guard(*this);
    if (m_lastGroupIndex == 0xFFFF) {
        OCA_LOG_ERROR("All group indexes already used in grouper %u", GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    if (m_maxGroups != 0 && m_groups.GetCount() >= m_maxGroups) {
        OCA_LOG_ERROR("Maximum number of %u groups present in grouper %u",
                      static_cast<unsigned int>(m_maxGroups), GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    unsigned short const newIndex = ++m_lastGroupIndex;
    unsigned int newProxy = 0;
    OcaStatus const status = CreateGroupProxy(newIndex, newProxy);
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_groups.Add(OcaGrouperGroup(newIndex, name, newProxy));
    for (OcaGrouperCitizen const &citizen : m_citizens.GetItems()) {
        m_enrollments.emplace(OcaGrouperEnrollment(newIndex, citizen.GetIndex()), false);
    }
    index = newIndex;
    proxyONo = newProxy;
    OcaList<OcaGrouperGroup> const groups = m_groups;
    guard.Release();
    ReportPropertyChanged(GroupsProperty, groups, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::DeleteGroup(unsigned short index)
{
    MutexGuard guard(*this);
    int const position = FindIndex(m_groups, index);
    if (position < 0) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaStatus const status = DeleteGroupProxy(
        index, m_groups.GetItem(static_cast<unsigned short>(position)).GetProxyONo());
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_groups.RemovePosition(static_cast<unsigned short>(position));
    std::vector<Removed> removed;
    for (OcaGrouperCitizen const &citizen : m_citizens.GetItems()) {
        auto const found = m_enrollments.find(OcaGrouperEnrollment(index, citizen.GetIndex()));
        if (found == m_enrollments.end()) {
            continue;
        }
        if (found->second) {
            removed.push_back({ index, citizen.GetIndex() });
        }
        m_enrollments.erase(found);
    }
    OcaList<OcaGrouperGroup> const groups = m_groups;
    guard.Release();
    SendUnEnrollments(removed);
    ReportPropertyChanged(GroupsProperty, groups, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    if (!removed.empty()) {
        NotifyEnrollmentsChanged(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::GetGroupCount(unsigned short &count) const
{
    MutexGuard guard(*this);
    count = m_groups.GetCount();
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::GetGroupList(OcaList<OcaGrouperGroup> &groups) const
{
    return ReadMember(m_groups, groups);
}

OcaStatus OcaGrouper::AddCitizen(OcaGrouperCitizen const &citizen, unsigned short &index)
{
    MutexGuard guard(*this);
    if (m_lastCitizenIndex == 0xFFFF) {
        OCA_LOG_ERROR("All citizen indexes already used in grouper %u", GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    if (m_maxCitizens != 0 && m_citizens.GetCount() >= m_maxCitizens) {
        OCA_LOG_ERROR("Maximum number of %u citizens present in grouper %u",
                      static_cast<unsigned int>(m_maxCitizens), GetObjectNumber());
        return OCASTATUS_INVALID_REQUEST;
    }
    unsigned short const newIndex = ++m_lastCitizenIndex;
    OcaGrouperCitizen const added(newIndex, citizen.GetObjectPath(), citizen.GetOnline());
    m_citizens.Add(added);
    OnCitizenAdded(added);
    for (OcaGrouperGroup const &group : m_groups.GetItems()) {
        m_enrollments.emplace(OcaGrouperEnrollment(group.GetIndex(), newIndex), false);
    }
    index = newIndex;
    OcaList<OcaGrouperCitizen> const citizens = m_citizens;
    guard.Release();
    ReportPropertyChanged(CitizensProperty, citizens, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    StatusChange(0, newIndex, OCAGROUPERSTATUSCHANGETYPE_CITIZEN_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::DeleteCitizen(unsigned short index)
{
    MutexGuard guard(*this);
    int const position = FindIndex(m_citizens, index);
    if (position < 0) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OnCitizenDeleted(m_citizens.GetItem(static_cast<unsigned short>(position)));
    m_citizens.RemovePosition(static_cast<unsigned short>(position));
    std::vector<Removed> removed;
    for (OcaGrouperGroup const &group : m_groups.GetItems()) {
        auto const found = m_enrollments.find(OcaGrouperEnrollment(group.GetIndex(), index));
        if (found == m_enrollments.end()) {
            continue;
        }
        if (found->second) {
            removed.push_back({ group.GetIndex(), index });
        }
        m_enrollments.erase(found);
    }
    OcaList<OcaGrouperCitizen> const citizens = m_citizens;
    guard.Release();
    SendUnEnrollments(removed);
    ReportPropertyChanged(CitizensProperty, citizens, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    StatusChange(0, index, OCAGROUPERSTATUSCHANGETYPE_CITIZEN_DELETED);
    if (!removed.empty()) {
        NotifyEnrollmentsChanged(OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::GetCitizenCount(unsigned short &count) const
{
    MutexGuard guard(*this);
    count = m_citizens.GetCount();
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::GetCitizenList(OcaList<OcaGrouperCitizen> &citizens) const
{
    return ReadMember(m_citizens, citizens);
}

OcaStatus OcaGrouper::GetEnrollment(OcaGrouperEnrollment const &enrollment, bool &isMember) const
{
    MutexGuard guard(*this);
    auto const found = m_enrollments.find(enrollment);
    if (found == m_enrollments.end()) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    isMember = found->second;
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::SetEnrollment(OcaGrouperEnrollment const &enrollment, bool isMember)
{
    MutexGuard guard(*this);
    auto const found = m_enrollments.find(enrollment);
    if (found == m_enrollments.end()) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    if (found->second == isMember) {
        return OCASTATUS_OK;
    }
    found->second = isMember;
    OcaList<OcaGrouperEnrollment> const memberships = InternalMemberships();
    guard.Release();
    ReportPropertyChanged(EnrollmentsProperty, memberships, OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    StatusChange(enrollment.GetGroupIndex(), enrollment.GetCitizenIndex(),
                 isMember ? OCAGROUPERSTATUSCHANGETYPE_ENROLLMENT
                          : OCAGROUPERSTATUSCHANGETYPE_UN_ENROLLMENT);
    return OCASTATUS_OK;
}

OcaStatus OcaGrouper::GetGroupMemberList(unsigned short groupIndex,
                                         OcaList<OcaGrouperCitizen> &members) const
{
    MutexGuard guard(*this);
    if (FindIndex(m_groups, groupIndex) < 0) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    members.Clear();
    for (OcaGrouperCitizen const &citizen : m_citizens.GetItems()) {
        auto const found = m_enrollments.find(OcaGrouperEnrollment(groupIndex, citizen.GetIndex()));
        if (found != m_enrollments.end() && found->second) {
            members.Add(citizen);
        }
    }
    return OCASTATUS_OK;
}

void OcaGrouper::SetCitizenOnline(OcaGrouperCitizen const &citizen, bool online)
{
    MutexGuard guard(*this);
    int const position = FindIndex(m_citizens, citizen.GetIndex());
    if (position < 0 ||
        m_citizens.GetItem(static_cast<unsigned short>(position)).GetOnline() == online) {
        return;
    }
    m_citizens.RemovePosition(static_cast<unsigned short>(position));
    m_citizens.Add(OcaGrouperCitizen(citizen.GetIndex(), citizen.GetObjectPath(), online));
    OcaList<OcaGrouperCitizen> const citizens = m_citizens;
    guard.Release();
    ReportPropertyChanged(CitizensProperty, citizens, OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    StatusChange(0, citizen.GetIndex(),
                 online ? OCAGROUPERSTATUSCHANGETYPE_CITIZEN_CONNECTION_RE_ESTABLISHED
                        : OCAGROUPERSTATUSCHANGETYPE_CITIZEN_CONNECTION_LOST);
}

void OcaGrouper::GetGroupListForCitizen(unsigned short citizenIndex,
                                        OcaList<OcaGrouperGroup> &groups) const
{
    MutexGuard guard(*this);
    if (FindIndex(m_citizens, citizenIndex) < 0) {
        return;
    }
    groups.Clear();
    for (OcaGrouperGroup const &group : m_groups.GetItems()) {
        auto const found = m_enrollments.find(OcaGrouperEnrollment(group.GetIndex(), citizenIndex));
        if (found != m_enrollments.end() && found->second) {
            groups.Add(group);
        }
    }
}

void OcaGrouper::StatusChange(unsigned short groupIndex, unsigned short citizenIndex,
                              OcaGrouperStatusChangeType changeType)
{
    MutexGuard guard(*this);
    IEventDelegate *statusDelegate = m_statusChangeDelegate.Get();
    if (statusDelegate != nullptr) {
        statusDelegate->BeginEvent();
    }
    guard.Release();
    if (statusDelegate != nullptr) {
        statusDelegate->OnEvent(
            OcaGrouperStatusChangeEventData(OcaEvent(GetObjectNumber(), StatusChangeEventID),
                                            groupIndex, citizenIndex, changeType));
        statusDelegate->EndEvent();
    }
}

void OcaGrouper::NotifyEnrollmentsChanged(OcaPropertyChangeType changeType)
{
    MutexGuard guard(*this);
    OcaList<OcaGrouperEnrollment> const memberships = InternalMemberships();
    guard.Release();
    ReportPropertyChanged(EnrollmentsProperty, memberships, changeType);
}

OcaList<OcaGrouperEnrollment> OcaGrouper::InternalMemberships() const
{
    OcaList<OcaGrouperEnrollment> memberships;
    for (auto const &entry : m_enrollments) {
        if (entry.second) {
            memberships.Add(entry.first);
        }
    }
    return memberships;
}

void OcaGrouper::SendUnEnrollments(std::vector<Removed> const &removed)
{
    for (Removed const &membership : removed) {
        StatusChange(membership.group, membership.citizen,
                     OCAGROUPERSTATUSCHANGETYPE_UN_ENROLLMENT);
    }
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaGrouper, ActuatorOrSensor, 3, 1, OCABASEDATATYPE_BOOLEAN, 0, 0, 0,
                               0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaGrouper, Groups, 3, 2, OCABASEDATATYPE_NONE, 3, 4, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaGrouper, Citizens, 3, 3, OCABASEDATATYPE_NONE, 3, 8, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaGrouper, Enrollments, 3, 4, OCABASEDATATYPE_NONE, 0, 0, 0, 0)
