#include "OcaAgent.h"

#include "OcaBlock.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaAgent> const agentMethods[] = {
    &OcaMethod<&OcaAgent::GetLabel>,
    &OcaMethod<&OcaAgent::SetLabel>,
    &OcaMethod<&OcaAgent::GetOwner>,
};

unsigned int OwnerNumber(OcaBlock const *owner)
{
    return owner != nullptr ? owner->GetObjectNumber() : 0;
}
} // namespace

OcaAgent::OcaAgent(unsigned int objectNumber, bool lockable, OcaString const &role)
    : OcaRoot(objectNumber, lockable, role)
{ }

OcaAgent::~OcaAgent()
{
    TakeMutex();
    OcaBlock *owner = m_owner;
    ReleaseMutex();
    if (owner != nullptr) {
        owner->RemoveObject(GetObjectNumber());
    }
}

OcaStatus OcaAgent::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                            unsigned short sessionID, OcaMethodID const &methodID,
                            OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaAgent, OcaRoot>(*this, call, OcaMakeMethodTable(agentMethods));
}

OcaClassID const &OcaAgent::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaAgent::GetClassVersion() const
{
    return OcaRoot::GetClassVersion();
}

void OcaAgent::SetOwner(OcaBlock *owner)
{
    MutexGuard guard(*this);
    unsigned int const newNumber = OwnerNumber(owner);
    if (newNumber == OwnerNumber(m_owner)) {
        return;
    }
    m_owner = owner;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(2, 2), newNumber, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OcaStatus OcaAgent::GetLabel(OcaString &label) const
{
    MutexGuard guard(*this);
    label = m_label;
    return OCASTATUS_OK;
}

OcaStatus OcaAgent::SetLabel(OcaString const &label)
{
    return SetMemberProperty(m_label, label, OcaPropertyID(2, 1));
}

OcaStatus OcaAgent::GetOwner(unsigned int &owner) const
{
    MutexGuard guard(*this);
    owner = OwnerNumber(m_owner);
    return OCASTATUS_OK;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaAgent, Label, 2, 1, OCABASEDATATYPE_STRING, 2, 1, 2, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaAgent, Owner, 2, 2, OCABASEDATATYPE_UINT32, 2, 3, 0, 0)
