#include "OcaWorker.h"

#include "OcaBlock.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <algorithm>

namespace {
using GetOwnerNumber = OcaStatus (OcaWorker::*)(unsigned int &) const;

OcaMethodHandler<OcaWorker> const workerMethods[] = {
    &OcaMethodEntry<&OcaWorker::GetEnabled>,
    &OcaMethodEntry<&OcaWorker::SetEnabled>,
    &OcaMethodEntry<&OcaWorker::AddPort>,
    &OcaMethodEntry<&OcaWorker::DeletePort>,
    &OcaMethodEntry<&OcaWorker::GetPorts>,
    &OcaMethodEntry<&OcaWorker::GetPortName>,
    &OcaMethodEntry<&OcaWorker::SetPortName>,
    &OcaMethodEntry<&OcaWorker::GetLabel>,
    &OcaMethodEntry<&OcaWorker::SetLabel>,
    &OcaMethodEntry<static_cast<GetOwnerNumber>(&OcaWorker::GetOwner)>,
    &OcaMethodEntry<&OcaWorker::GetLatency>,
    &OcaMethodEntry<&OcaWorker::SetLatency>,
};
} // namespace

OcaWorker::OcaWorker(unsigned int objectNumber, bool lockable, OcaString const &role,
                     OcaList<OcaPort> const &ports)
    : OcaRoot(objectNumber, lockable, role)
    , m_ports(ports)
{
    for (OcaPort const &port : m_ports.GetItems()) {
        unsigned short const index = port.GetID().GetIndex();
        m_portIndexes[index] = true;
        m_lastPortIndex = std::max(m_lastPortIndex, index);
    }
}

OcaWorker::~OcaWorker()
{
    LeaveOwner(m_owner);
}

OcaStatus OcaWorker::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                             unsigned short sessionID, OcaMethodID const &methodID,
                             OcaMessageParameters const &parameters, OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaWorker, OcaRoot>(*this, call, OcaMakeMethodTable(workerMethods));
}

OcaClassID const &OcaWorker::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaWorker::GetClassVersion() const
{
    return OcaRoot::GetClassVersion();
}

void OcaWorker::SetOwner(OcaBlock *owner)
{
    ReplaceOwner(m_owner, owner, OcaPropertyID(2, 4));
}

OcaStatus OcaWorker::GetEnabledValue(bool &enabled) const
{
    enabled = m_enabled;
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::SetEnabledValue(bool)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaWorker::GetLatencyValue(float &latency) const
{
    latency = m_latency;
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::SetLatencyValue(float latency)
{
    m_latency = latency;
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::AddPortValue(OcaPortID const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaWorker::DeletePortValue(OcaPortID const &)
{
    return OCASTATUS_NOT_IMPLEMENTED;
}

OcaStatus OcaWorker::GetEnabled(bool &enabled) const
{
    MutexGuard guard(*this);
    return GetEnabledValue(enabled);
}

OcaStatus OcaWorker::SetEnabled(bool enabled)
{
    return SetHookedProperty(
        m_enabled, enabled, OcaPropertyID(2, 1),
        [this](bool &value) { return GetEnabledValue(value); },
        [this](bool value) { return SetEnabledValue(value); },
        OcaValueSetOptions { true, true, OCA_LOG_SOURCE });
}

OcaStatus OcaWorker::GetLatency(float &latency) const
{
    MutexGuard guard(*this);
    return GetLatencyValue(latency);
}

OcaStatus OcaWorker::SetLatency(float latency)
{
    return SetHookedProperty(
        m_latency, latency, OcaPropertyID(2, 5),
        [this](float &value) { return GetLatencyValue(value); },
        [this](float value) { return SetLatencyValue(value); },
        OcaValueSetOptions { false, true, OCA_LOG_SOURCE });
}

OcaStatus OcaWorker::GetLabel(OcaString &label) const
{
    return ReadMember(m_label, label);
}

OcaStatus OcaWorker::SetLabel(OcaString const &label)
{
    return SetMemberProperty(m_label, label, OcaPropertyID(2, 3));
}

OcaStatus OcaWorker::GetOwner(unsigned int &owner) const
{
    return ReadOwnerNumber(m_owner, owner);
}

OcaBlock *OcaWorker::GetOwner() const
{
    MutexGuard guard(*this);
    return m_owner;
}

OcaStatus OcaWorker::GetPorts(OcaList<OcaPort> &ports) const
{
    return ReadMember(m_ports, ports);
}

unsigned short OcaWorker::GetPortPosition(OcaPortID const &portID) const
{
    for (unsigned short i = 0; i < m_ports.GetCount(); ++i) {
        if (m_ports.GetItem(i).GetID() == portID) {
            return i;
        }
    }
    return 0xFFFF;
}

bool OcaWorker::InternalGetPort(OcaPortID const &portID, OcaPort &port) const
{
    unsigned short const position = GetPortPosition(portID);
    if (position == 0xFFFF) {
        return false;
    }
    port = m_ports.GetItem(position);
    return true;
}

bool OcaWorker::GetPort(OcaPortID const &portID, OcaPort &port) const
{
    MutexGuard guard(*this);
    return InternalGetPort(portID, port);
}

OcaStatus OcaWorker::GetPortName(OcaPortID const &portID, OcaString &name) const
{
    MutexGuard guard(*this);
    OcaPort port;
    if (!InternalGetPort(portID, port)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    name = port.GetName();
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::SetPortName(OcaPortID const &portID, OcaString const &name)
{
    MutexGuard guard(*this);
    unsigned short const position = GetPortPosition(portID);
    if (position == 0xFFFF) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaPort &port = m_ports.GetItem(position);
    if (port.GetName() == name) {
        return OCASTATUS_OK;
    }
    port.SetName(name);
    ReportPorts(OCAPROPERTYCHANGETYPE_ITEM_CHANGED);
    return OCASTATUS_OK;
}

void OcaWorker::ReportPorts(OcaPropertyChangeType changeType)
{
    OcaList<OcaPort> const ports = m_ports;
    ReleaseMutex();
    ReportPropertyChanged(OcaPropertyID(2, 2), ports, changeType);
    TakeMutex();
}

OcaStatus OcaWorker::AddPort(OcaString const &label, OcaPortMode mode, OcaPortID &portID)
{
    MutexGuard guard(*this);
    return InternalAddPort(label, mode, portID);
}

OcaStatus OcaWorker::InternalAddPort(OcaString const &label, OcaPortMode mode, OcaPortID &portID)
{
    bool found = false;
    for (unsigned int tries = 0; tries < 0xFFFF && !found; ++tries) {
        m_lastPortIndex = m_lastPortIndex == 0xFFFF ? 1 : m_lastPortIndex + 1;
        found = m_portIndexes.count(m_lastPortIndex) == 0;
    }
    if (!found) {
        OCA_LOG_ERROR("%s", "All port indexes are in use");
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaPortID const newID(mode, m_lastPortIndex);
    OcaStatus const status = AddPortValue(newID);
    if (status != OCASTATUS_OK) {
        return status;
    }
    portID = newID;
    m_ports.Add(OcaPort(GetObjectNumber(), newID, label));
    m_portIndexes[newID.GetIndex()] = true;
    ReportPorts(OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return OCASTATUS_OK;
}

OcaStatus OcaWorker::DeletePort(OcaPortID const &portID)
{
    MutexGuard guard(*this);
    return InternalDeletePort(portID);
}

OcaStatus OcaWorker::InternalDeletePort(OcaPortID const &portID)
{
    unsigned short const position = GetPortPosition(portID);
    if (position == 0xFFFF) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    OcaStatus const status = DeletePortValue(portID);
    if (status != OCASTATUS_OK) {
        return status;
    }
    m_ports.RemovePosition(position);
    // An input and an output may share the index: it stays while a port still uses it.
    auto const &ports = m_ports.GetItems();
    bool const indexInUse = std::any_of(ports.begin(), ports.end(), [&](OcaPort const &port) {
        return port.GetID().GetIndex() == portID.GetIndex();
    });
    if (!indexInUse) {
        m_portIndexes.erase(portID.GetIndex());
    }
    if (m_owner != nullptr) {
        m_owner->OnPortDeleted(GetObjectNumber(), portID);
    }
    ReportPorts(OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    return OCASTATUS_OK;
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaWorker, Enabled, 2, 1, OCABASEDATATYPE_BOOLEAN, 2, 1, 2, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaWorker, Ports, 2, 2, OCABASEDATATYPE_NONE, 2, 5, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaWorker, Label, 2, 3, OCABASEDATATYPE_STRING, 2, 8, 2, 9)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaWorker, Owner, 2, 4, OCABASEDATATYPE_UINT32, 2, 10, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaWorker, Latency, 2, 5, OCABASEDATATYPE_FLOAT32, 2, 11, 2, 12)
