#include "OcaPowerManager.h"

#include "OcaMethodTable.h"
#include "OcaPowerSupply.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

#include <vector>

namespace {
// SetState from a controller: on success it also clears AutoState.
OcaStatus SetStateMethod(OcaPowerManager &self, OcaMethodCall const &call)
{
    OcaStatus const status = OcaMethodEntry<&OcaPowerManager::SetState>(self, call);
    bool autoState = false;
    if (status == OCASTATUS_OK && self.GetAutoState(autoState) == OCASTATUS_OK && autoState) {
        self.AutoStateChanged(false);
    }
    return status;
}

OcaMethodHandler<OcaPowerManager> const powerManagerMethods[] = {
    &OcaMethodEntry<&OcaPowerManager::GetState>,
    &SetStateMethod,
    &OcaMethodEntry<&OcaPowerManager::GetPowerSupplies>,
    &OcaMethodEntry<&OcaPowerManager::GetActivePowerSupplies>,
    &OcaMethodEntry<&OcaPowerManager::ExchangePowerSupply>,
    &OcaMethodEntry<&OcaPowerManager::GetAutoState>,
};

OcaPropertyID const StateProperty(3, 1);
OcaPropertyID const AutoStateProperty(3, 4);
OcaPropertyID const TargetStateProperty(3, 5);
} // namespace

OcaPowerManager::OcaPowerManager()
    : OcaManager(OBJECT_NUMBER, OcaString("PowerManager"), OcaString("PowerManager"))
{ }

OcaPowerManager::~OcaPowerManager() = default;

OcaStatus OcaPowerManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                   unsigned short sessionID, OcaMethodID const &methodID,
                                   OcaMessageParameters const &parameters,
                                   OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaPowerManager, OcaManager>(*this, call,
                                                       OcaMakeMethodTable(powerManagerMethods));
}

OcaClassID const &OcaPowerManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaPowerManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

bool OcaPowerManager::Initialize()
{
    bool const result = OcaManager::Initialize();
    if (result) {
        MutexGuard guard(*this);
        m_initialized = true;
    }
    return result;
}

bool OcaPowerManager::Shutdown()
{
    {
        MutexGuard guard(*this);
        m_initialized = false;
        m_powerSupplies.clear();
        m_activePowerSupplies.Clear();
    }
    return OcaManager::Shutdown();
}

OcaStatus OcaPowerManager::GetState(OcaPowerState &state) const
{
    MutexGuard guard(*this);
    if (!m_initialized) {
        return OCASTATUS_DEVICE_ERROR;
    }
    state = m_state;
    return OCASTATUS_OK;
}

OcaStatus OcaPowerManager::SetState(OcaPowerState state)
{
    MutexGuard guard(*this);
    if (!m_initialized) {
        return OCASTATUS_DEVICE_ERROR;
    }
    if (state == m_targetState) {
        return OCASTATUS_OK;
    }
    OcaStatus const status = SetStateValue(state);
    m_targetState = status == OCASTATUS_OK ? state : OCAPOWERSTATE_NONE;
    OcaPowerState const target = m_targetState;
    guard.Release();
    TargetStateChanged(target);
    return status;
}

OcaStatus OcaPowerManager::InternalGetPowerSupplies(OcaList<unsigned int> &supplies) const
{
    if (!m_initialized) {
        return OCASTATUS_DEVICE_ERROR;
    }
    supplies.Clear();
    for (auto const &entry : m_powerSupplies) {
        supplies.Add(entry.first);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaPowerManager::GetPowerSupplies(OcaList<unsigned int> &supplies) const
{
    MutexGuard guard(*this);
    return InternalGetPowerSupplies(supplies);
}

OcaStatus OcaPowerManager::GetActivePowerSupplies(OcaList<unsigned int> &supplies) const
{
    MutexGuard guard(*this);
    if (!m_initialized) {
        return OCASTATUS_DEVICE_ERROR;
    }
    supplies = m_activePowerSupplies;
    return OCASTATUS_OK;
}

OcaStatus OcaPowerManager::GetAutoState(bool &autoState) const
{
    MutexGuard guard(*this);
    if (!m_initialized) {
        return OCASTATUS_DEVICE_ERROR;
    }
    autoState = m_autoState;
    return OCASTATUS_OK;
}

OcaStatus OcaPowerManager::ExchangePowerSupply(unsigned int oldSupply, unsigned int newSupply,
                                               bool powerOffOld)
{
    MutexGuard guard(*this);
    if (!m_initialized) {
        return OCASTATUS_DEVICE_ERROR;
    }
    auto const oldEntry = m_powerSupplies.find(oldSupply);
    auto const newEntry = m_powerSupplies.find(newSupply);
    if (oldEntry == m_powerSupplies.end() || newEntry == m_powerSupplies.end()) {
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaPowerSupply *oldObject = oldEntry->second;
    OcaPowerSupply *newObject = newEntry->second;
    guard.Release();
    OcaStatus status = oldObject->SetState(powerOffOld ? OCAPOWERSUPPLYSTATE_OFF
                                                       : OCAPOWERSUPPLYSTATE_UNAVAILABLE);
    if (status != OCASTATUS_OK) {
        if (powerOffOld) {
            OCA_LOG_WARNING("Failed to power-off power supply (ONo:%ud)", oldSupply);
        } else {
            OCA_LOG_WARNING("Failed to set power supply state to unavailable (ONo:%ud)", oldSupply);
        }
        return status;
    }
    status = newObject->SetState(OCAPOWERSUPPLYSTATE_ACTIVE);
    if (status != OCASTATUS_OK) {
        OCA_LOG_WARNING("Failed to power-on power supply (ONo:%ud)", newSupply);
        return status;
    }
    return OCASTATUS_OK;
}

void OcaPowerManager::InternalReportList(MutexGuard &guard, unsigned short index,
                                         OcaList<unsigned int> const &list,
                                         OcaPropertyChangeType changeType)
{
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, index), list, changeType);
    guard.Take();
}

bool OcaPowerManager::AddPowerSupply(OcaPowerSupply &supply)
{
    MutexGuard guard(*this);
    if (!m_powerSupplies.emplace(supply.GetObjectNumber(), &supply).second) {
        return false;
    }
    OcaList<unsigned int> supplies;
    if (InternalGetPowerSupplies(supplies) != OCASTATUS_OK) {
        OCA_LOG_WARNING("%s", "Failed to retreive power supply list");
        return false;
    }
    InternalReportList(guard, 2, supplies, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    return true;
}

bool OcaPowerManager::InternalRemoveActive(unsigned int objectNumber)
{
    OcaList<unsigned int> remaining;
    bool removed = false;
    for (unsigned short i = 0; i < m_activePowerSupplies.GetCount(); ++i) {
        unsigned int const item = m_activePowerSupplies.GetItem(i);
        if (!removed && item == objectNumber) {
            removed = true;
        } else {
            remaining.Add(item);
        }
    }
    m_activePowerSupplies = remaining;
    return removed;
}

void OcaPowerManager::RemovePowerSupply(OcaPowerSupply const &supply)
{
    MutexGuard guard(*this);
    unsigned int const objectNumber = supply.GetObjectNumber();
    if (m_powerSupplies.erase(objectNumber) != 0) {
        OcaList<unsigned int> supplies;
        if (InternalGetPowerSupplies(supplies) == OCASTATUS_OK) {
            InternalReportList(guard, 2, supplies, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
        } else {
            OCA_LOG_WARNING("%s", "Failed to retreive power supply list");
        }
    }
    if (InternalRemoveActive(objectNumber)) {
        OcaList<unsigned int> const active = m_activePowerSupplies;
        InternalReportList(guard, 3, active, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
}

void OcaPowerManager::PowerSupplyStateChanged(OcaPowerSupply const &supply)
{
    MutexGuard guard(*this);
    OcaPowerSupplyState state = OCAPOWERSUPPLYSTATE_OFF;
    if (supply.GetState(state) != OCASTATUS_OK) {
        return;
    }
    unsigned int const objectNumber = supply.GetObjectNumber();
    bool const listed = m_activePowerSupplies.Contains(objectNumber);
    if (state == OCAPOWERSUPPLYSTATE_ACTIVE && !listed) {
        m_activePowerSupplies.Add(objectNumber);
        OcaList<unsigned int> const active = m_activePowerSupplies;
        InternalReportList(guard, 3, active, OCAPROPERTYCHANGETYPE_ITEM_ADDED);
    } else if (state != OCAPOWERSUPPLYSTATE_ACTIVE && listed) {
        InternalRemoveActive(objectNumber);
        OcaList<unsigned int> const active = m_activePowerSupplies;
        InternalReportList(guard, 3, active, OCAPROPERTYCHANGETYPE_ITEM_DELETED);
    }
}

void OcaPowerManager::StateChanged(OcaPowerState state)
{
    MutexGuard guard(*this);
    if (state == m_state) {
        return;
    }
    m_state = state;
    bool const reached = state == m_targetState;
    if (reached) {
        m_targetState = OCAPOWERSTATE_NONE;
    }
    guard.Release();
    ReportPropertyChanged(StateProperty, state, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    if (reached) {
        TargetStateChanged(OCAPOWERSTATE_NONE);
    }
}

void OcaPowerManager::TargetStateChanged(OcaPowerState state)
{
    ReportPropertyChanged(TargetStateProperty, state, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaPowerManager::AutoStateChanged(bool autoState)
{
    SetMemberProperty(m_autoState, autoState, AutoStateProperty);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerManager, State, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerManager, PowerSupplies, 3, 2, OCABASEDATATYPE_NONE, 3, 3, 0,
                               0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerManager, ActivePowerSupplies, 3, 3, OCABASEDATATYPE_NONE, 3,
                               4, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerManager, AutoState, 3, 4, OCABASEDATATYPE_BOOLEAN, 3, 6, 0,
                               0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerManager, TargetState, 3, 5, OCABASEDATATYPE_UINT8, 0, 0, 3, 2)
