#include "OcaAgent.h"

#include "OcaBlock.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaAgent> const agentMethods[] = {
    &OcaMethodEntry<&OcaAgent::GetLabel>,
    &OcaMethodEntry<&OcaAgent::SetLabel>,
    &OcaMethodEntry<&OcaAgent::GetOwner>,
};
} // namespace

OcaAgent::OcaAgent(unsigned int objectNumber, bool lockable, OcaString const &role)
    : OcaRoot(objectNumber, lockable, role)
{ }

OcaAgent::~OcaAgent()
{
    LeaveOwner(m_owner);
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
    ReplaceOwner(m_owner, owner, OcaPropertyID(2, 2));
}

OcaStatus OcaAgent::GetLabel(OcaString &label) const
{
    return ReadMember(m_label, label);
}

OcaStatus OcaAgent::SetLabel(OcaString const &label)
{
    return SetMemberProperty(m_label, label, OcaPropertyID(2, 1));
}

OcaStatus OcaAgent::GetOwner(unsigned int &owner) const
{
    return ReadOwnerNumber(m_owner, owner);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaAgent, Label, 2, 1, OCABASEDATATYPE_STRING, 2, 1, 2, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaAgent, Owner, 2, 2, OCABASEDATATYPE_UINT32, 2, 3, 0, 0)
