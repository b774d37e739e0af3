#include "OcaRoot.h"

#include "IOcfMutex.h"
#include "OcaBlock.h"
#include "OcaDeviceManager.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfHostInterface.h"
#include "OcfLog.h"

namespace {
// Lock and Unlock: no inputs, no outputs, the calling session.
template<OcaStatus (OcaRoot::*Operation)(unsigned short)>
OcaStatus SessionMethod(OcaRoot &self, OcaMethodCall const &call)
{
    if (!OcaReadInputs(call)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status = (self.*Operation)(call.sessionID);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

OcaMethodHandler<OcaRoot> const rootMethods[] = {
    &OcaMethodEntry<&OcaRoot::GetClassIdentification>,
    &OcaMethodEntry<&OcaRoot::GetLockable>,
    &SessionMethod<&OcaRoot::Lock>,
    &SessionMethod<&OcaRoot::Unlock>,
    &OcaMethodEntry<&OcaRoot::GetRole>,
};
} // namespace

OcaRoot::OcaRoot(unsigned int objectNumber, bool lockable, OcaString const &role)
    : m_objectNumber(objectNumber)
    , m_lockable(lockable)
    , m_role(role)
    , m_mutex(OcfHostInterface::GetInstance()->RetrieveMutex())
{ }

OcaRoot::~OcaRoot()
{
    m_eventDelegate = nullptr;
    if (m_mutex != nullptr) {
        OcfHostInterface::GetInstance()->ReleaseMutex(m_mutex);
    }
}

void OcaRoot::TakeMutex() const
{
    if (m_mutex != nullptr) {
        m_mutex->Take();
    }
}

void OcaRoot::ReleaseMutex() const
{
    if (m_mutex != nullptr) {
        m_mutex->Release();
    }
}

OcaStatus OcaRoot::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                           unsigned short sessionID, OcaMethodID const &methodID,
                           OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    if (IsLocked(sessionID)) {
        return OCASTATUS_LOCKED;
    }
    if (methodID.GetDefLevel() != CLASS_ID.GetLevel()) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaMakeMethodTable(rootMethods).Dispatch(*this, call);
}

OcaClassID const &OcaRoot::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaRoot::GetClassVersion() const
{
    return CLASS_VERSION;
}

OcaStatus OcaRoot::GetClassIdentification(OcaClassIdentification &classIdentification) const
{
    // Constant data, read without the mutex: the device manager lists its managers' classes
    // under its own mutex, and a manager's mutex must not come after it (the subscription
    // manager delivers local notifications, which check the device lock, under its own).
    classIdentification = OcaClassIdentification(GetClassID(), GetClassVersion());
    return OCASTATUS_OK;
}

OcaStatus OcaRoot::GetLockable(bool &lockable) const
{
    return ReadMember(m_lockable, lockable);
}

OcaStatus OcaRoot::GetRole(OcaString &role) const
{
    return ReadMember(m_role, role);
}

OcaStatus OcaRoot::Lock(unsigned short sessionID)
{
    MutexGuard guard(*this);
    if (!m_lockable) {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (sessionID == 0) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    if (m_lockHolder == 0 || m_lockHolder == sessionID) {
        m_lockHolder = sessionID;
        return OCASTATUS_OK;
    }
    return OCASTATUS_LOCKED;
}

OcaStatus OcaRoot::Unlock(unsigned short sessionID)
{
    MutexGuard guard(*this);
    if (!m_lockable) {
        return OCASTATUS_INVALID_REQUEST;
    }
    if (sessionID == 0) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    if (m_lockHolder == 0) {
        return OCASTATUS_OK;
    }
    if (m_lockHolder != sessionID) {
        return OCASTATUS_LOCKED;
    }
    m_lockHolder = 0;
    return OCASTATUS_OK;
}

bool OcaRoot::IsLockedByOther(unsigned short sessionID) const
{
    MutexGuard guard(*this);
    return m_lockHolder != 0 && m_lockHolder != sessionID;
}

bool OcaRoot::IsLocked(unsigned short sessionID) const
{
    if (IsLockedByOther(sessionID)) {
        return true;
    }
    if (m_objectNumber == OcaDeviceManager::OBJECT_NUMBER) {
        return false;
    }
    return OcaDeviceManager::GetInstance()->IsLocked(sessionID);
}

bool OcaRoot::HasLock() const
{
    {
        MutexGuard guard(*this);
        if (m_lockHolder != 0) {
            return true;
        }
    }
    if (m_objectNumber == OcaDeviceManager::OBJECT_NUMBER) {
        return false;
    }
    return OcaDeviceManager::GetInstance()->HasLock();
}

void OcaRoot::SessionLost(unsigned short sessionID)
{
    MutexGuard guard(*this);
    if (m_lockHolder == sessionID) {
        m_lockHolder = 0;
    }
}

bool OcaRoot::AddEventSubscription(OcaEventID const &eventID, IEventDelegate &eventDelegate)
{
    if (eventID.GetDefLevel() != 1) {
        return false;
    }
    MutexGuard guard(*this);
    if (eventID.GetIndex() != 1) {
        OCA_LOG_WARNING("%s", "Invalid event id");
        return false;
    }
    if (m_eventDelegate != nullptr) {
        OCA_LOG_WARNING("%s", "Trying to subscribe event delegate when already subscribed");
        return false;
    }
    m_eventDelegate = &eventDelegate;
    return true;
}

void OcaRoot::RemoveEventSubscription(OcaEventID const &eventID)
{
    if (eventID.GetDefLevel() != 1) {
        return;
    }
    MutexGuard guard(*this);
    if (eventID.GetIndex() == 1) {
        m_eventDelegate = nullptr;
    } else {
        OCA_LOG_WARNING("%s", "Invalid event id");
    }
}

void OcaRoot::PropertyChanged(OcaEventData const &eventData)
{
    TakeMutex();
    IEventDelegate *eventDelegate = m_eventDelegate;
    if (eventDelegate != nullptr) {
        eventDelegate->BeginEvent();
    }
    ReleaseMutex();
    if (eventDelegate != nullptr) {
        eventDelegate->OnEvent(eventData);
        eventDelegate->EndEvent();
    }
}

namespace {
unsigned int OwnerNumber(OcaBlock const *owner)
{
    return owner != nullptr ? owner->GetObjectNumber() : 0;
}
} // namespace

OcaStatus OcaRoot::ReadOwnerNumber(OcaBlock *const &owner, unsigned int &number) const
{
    MutexGuard guard(*this);
    number = OwnerNumber(owner);
    return OCASTATUS_OK;
}

void OcaRoot::ReplaceOwner(OcaBlock *&owner, OcaBlock *newOwner, OcaPropertyID const &propertyID)
{
    MutexGuard guard(*this);
    unsigned int const newNumber = OwnerNumber(newOwner);
    if (newNumber == OwnerNumber(owner)) {
        return;
    }
    owner = newOwner;
    guard.Release();
    ReportPropertyChanged(propertyID, newNumber, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaRoot::LeaveOwner(OcaBlock *const &owner)
{
    TakeMutex();
    OcaBlock *current = owner;
    ReleaseMutex();
    if (current != nullptr) {
        current->RemoveObject(m_objectNumber);
    }
}

void OcaRoot::LogReadBackFailure(OcaLogSource const &source, OcaStatus status)
{
    OcfHostInterface::GetLogger()->LogMessage(
        IOcfLog::LevelWarning, "Warning:", source.file, source.line,
        "Unable to retrieve new value after setting (rc = %u)", static_cast<unsigned int>(status));
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRoot, ClassID, 1, 1, OCABASEDATATYPE_NONE, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRoot, ClassVersion, 1, 2, OCABASEDATATYPE_UINT16, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRoot, ObjectNumber, 1, 3, OCABASEDATATYPE_UINT32, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRoot, Lockable, 1, 4, OCABASEDATATYPE_BOOLEAN, 1, 2, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaRoot, Role, 1, 5, OCABASEDATATYPE_STRING, 1, 5, 0, 0)
