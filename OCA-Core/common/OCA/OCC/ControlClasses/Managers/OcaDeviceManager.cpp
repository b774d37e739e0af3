#include "OcaDeviceManager.h"

#include "IOcfConfigure.h"
#include "OcaMethodTable.h"
#include "OcaNetworkManager.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcaUnlockedWalk.h"
#include "OcfHostInterface.h"
#include "OcfLog.h"

namespace {
OcaString ConfigText(std::string const &text)
{
    return OcaString(std::string(text.c_str()));
}

OcaDeviceState StateBits(OcaDeviceManager::OperationalState state)
{
    switch (state) {
    case OcaDeviceManager::Operational:
        return OCADEVICESTATE_OPERATIONAL;
    case OcaDeviceManager::Initializing:
        return OCADEVICESTATE_INITIALIZING;
    case OcaDeviceManager::Updating:
        return OCADEVICESTATE_UPDATING;
    case OcaDeviceManager::ShuttingDown:
        return static_cast<OcaDeviceState>(OCADEVICESTATE_OPERATIONAL | OCADEVICESTATE_DISABLED);
    }
    return OCADEVICESTATE_NONE;
}

// Remote sessions arm the reset only when the program allows it; the inputs are read after.
OcaStatus SetResetKeyMethod(OcaDeviceManager &self, OcaMethodCall const &call)
{
    if (call.sessionID != 1 && !self.IsRemoteResetAllowed()) {
        OCA_LOG_WARNING("Remote device reset is not allowed: reset key from session %u refused",
                        static_cast<unsigned int>(call.sessionID));
        return OCASTATUS_INVALID_REQUEST;
    }
    OcaBlobFixedLen<16> key;
    OcaNetworkAddress address;
    if (!OcaReadInputs(call, key, address)) {
        return OCASTATUS_PARAMETER_ERROR;
    }
    OcaStatus const status = self.SetResetKey(key, address);
    return status != OCASTATUS_OK ? status : OcaWriteOutputs(call);
}

OcaMethodHandler<OcaDeviceManager> const deviceManagerMethods[] = {
    &OcaMethodEntry<&OcaDeviceManager::GetOcaVersion>,
    &OcaMethodEntry<&OcaDeviceManager::GetModelGUID>,
    &OcaMethodEntry<&OcaDeviceManager::GetSerialNumber>,
    &OcaMethodEntry<&OcaDeviceManager::GetDeviceName>,
    &OcaMethodEntry<&OcaDeviceManager::SetDeviceName>,
    &OcaMethodEntry<&OcaDeviceManager::GetModelDescription>,
    &OcaMethodEntry<&OcaDeviceManager::GetDeviceRole>,
    &OcaMethodEntry<&OcaDeviceManager::SetDeviceRole>,
    &OcaMethodEntry<&OcaDeviceManager::GetUserInventoryCode>,
    &OcaMethodEntry<&OcaDeviceManager::SetUserInventoryCode>,
    &OcaMethodEntry<&OcaDeviceManager::GetEnabled>,
    &OcaMethodEntry<&OcaDeviceManager::SetEnabled>,
    &OcaMethodEntry<&OcaDeviceManager::GetState>,
    &SetResetKeyMethod,
    &OcaMethodEntry<&OcaDeviceManager::GetResetCause>,
    &OcaMethodEntry<&OcaDeviceManager::ClearResetCause>,
    &OcaMethodEntry<&OcaDeviceManager::GetMessage>,
    &OcaMethodEntry<&OcaDeviceManager::SetMessage>,
    &OcaMethodEntry<&OcaDeviceManager::GetManagers>,
};
} // namespace

OcaDeviceManager *OcaDeviceManager::GetInstance()
{
    return OcaSingleton<OcaDeviceManager>::Get();
}

void OcaDeviceManager::FreeInstance()
{
    OcaSingleton<OcaDeviceManager>::Free();
}

OcaDeviceManager::OcaDeviceManager()
    : OcaManager(OBJECT_NUMBER, OcaString("DeviceManager"), OcaString("DeviceManager"))
{ }

OcaStatus OcaDeviceManager::Lock(unsigned short sessionID)
{
    return OcaRoot::Lock(sessionID);
}

OcaStatus OcaDeviceManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                    unsigned short sessionID, OcaMethodID const &methodID,
                                    OcaMessageParameters const &parameters,
                                    OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaDeviceManager, OcaManager>(*this, call,
                                                         OcaMakeMethodTable(deviceManagerMethods));
}

void OcaDeviceManager::SessionLost(unsigned short sessionID)
{
    MutexGuard guard(*this);
    OcaWalkUnlocked(m_managers, guard, [&](OcaManager *manager) {
        if (manager != this) {
            manager->SessionLost(sessionID);
        }
    });
    guard.Release();
    OcaRoot::SessionLost(sessionID);
}

OcaClassID const &OcaDeviceManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaDeviceManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

bool OcaDeviceManager::Initialize()
{
    if (!OcaManager::Initialize()) {
        return false;
    }
    MutexGuard guard(*this);
    m_pConfiguration = OcfHostInterface::GetInstance()->GetConfigurationObject();
    if (m_pConfiguration == nullptr) {
        OCA_LOG_ERROR("%s", "Failed to retrieve configuration object.");
        return false;
    }
    return OcfConfigurationHelper::RegisterEventHandler(*this);
}

bool OcaDeviceManager::Shutdown()
{
    {
        MutexGuard guard(*this);
        OcfConfigurationHelper::UnregisterEventHandler(*this);
    }
    return OcaManager::Shutdown();
}

void OcaDeviceManager::OnUpgradeStatusChanged(OcfConfigurationHelper::UpgradeStatus status)
{
    switch (status) {
    case OcfConfigurationHelper::UpgradeStatusRunning:
        SetOperationalState(Updating);
        break;
    case OcfConfigurationHelper::UpgradeStatusFinished:
        SetErrorAndOperationalState(false, Operational);
        break;
    case OcfConfigurationHelper::UpgradeStatusFailed:
        SetErrorAndOperationalState(true, Operational);
        break;
    default:
        OCA_LOG_ERROR("Unknown upgrade status received from host interface: %u",
                      static_cast<unsigned int>(status));
        break;
    }
}

OcaStatus OcaDeviceManager::GetOcaVersion(unsigned short &version) const
{
    version = 1;
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetModelGUID(OcaModelGUID &guid) const
{
    MutexGuard guard(*this);
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    if (m_pConfiguration == nullptr || !m_pConfiguration->GetModelGUID(first, second)) {
        return OCASTATUS_DEVICE_ERROR;
    }
    guid = OcaModelGUID((static_cast<unsigned long long>(first & 0xFFFFFFu) << 32) | second);
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetModelDescription(OcaModelDescription &description) const
{
    MutexGuard guard(*this);
    std::string manufacturer;
    std::string name;
    std::string version;
    if (m_pConfiguration == nullptr ||
        !m_pConfiguration->GetModelDescription(manufacturer, name, version)) {
        return OCASTATUS_DEVICE_ERROR;
    }
    description =
        OcaModelDescription(ConfigText(manufacturer), ConfigText(name), ConfigText(version));
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetConfigString(ConfigGetter getter, OcaString &value) const
{
    MutexGuard guard(*this);
    if (m_pConfiguration == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    value = ConfigText((m_pConfiguration->*getter)());
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::SetConfigString(ConfigGetter getter, ConfigSetter setter,
                                            OcaString const &value, unsigned short propertyIndex)
{
    MutexGuard guard(*this);
    if (m_pConfiguration == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    if ((m_pConfiguration->*getter)() == value.GetText()) {
        return OCASTATUS_OK;
    }
    if (!(m_pConfiguration->*setter)(value.GetText())) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    OcaString const stored = ConfigText((m_pConfiguration->*getter)());
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, propertyIndex), stored,
                          OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetSerialNumber(OcaString &serialNumber) const
{
    return GetConfigString(&IOcfConfigure::GetSerialNumber, serialNumber);
}

OcaStatus OcaDeviceManager::GetDeviceName(OcaString &name) const
{
    return GetConfigString(&IOcfConfigure::GetDeviceName, name);
}

OcaStatus OcaDeviceManager::SetDeviceName(OcaString const &name)
{
    return SetConfigString(&IOcfConfigure::GetDeviceName, &IOcfConfigure::SetDeviceName, name, 4);
}

OcaStatus OcaDeviceManager::GetDeviceRole(OcaString &role) const
{
    return GetConfigString(&IOcfConfigure::GetRole, role);
}

OcaStatus OcaDeviceManager::SetDeviceRole(OcaString const &role)
{
    return SetConfigString(&IOcfConfigure::GetRole, &IOcfConfigure::SetRole, role, 6);
}

OcaStatus OcaDeviceManager::GetUserInventoryCode(OcaString &code) const
{
    return GetConfigString(&IOcfConfigure::GetUserInventoryCode, code);
}

OcaStatus OcaDeviceManager::SetUserInventoryCode(OcaString const &code)
{
    return SetConfigString(&IOcfConfigure::GetUserInventoryCode,
                           &IOcfConfigure::SetUserInventoryCode, code, 7);
}

OcaStatus OcaDeviceManager::GetMessage(OcaString &message) const
{
    return GetConfigString(&IOcfConfigure::GetMessage, message);
}

OcaStatus OcaDeviceManager::SetMessage(OcaString const &message)
{
    return SetConfigString(&IOcfConfigure::GetMessage, &IOcfConfigure::SetMessage, message, 12);
}

OcaStatus OcaDeviceManager::GetEnabled(bool &enabled) const
{
    MutexGuard guard(*this);
    return InternalGetEnabled(enabled);
}

OcaStatus OcaDeviceManager::InternalGetEnabled(bool &enabled) const
{
    if (m_pConfiguration == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    enabled = m_pConfiguration->GetEnabled();
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::SetEnabled(bool enabled)
{
    MutexGuard guard(*this);
    if (m_pConfiguration == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    if (m_pConfiguration->GetEnabled() == enabled) {
        return OCASTATUS_OK;
    }
    if (!m_pConfiguration->SetEnabled(enabled)) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    bool const stored = m_pConfiguration->GetEnabled();
    OcaDeviceState state = OCADEVICESTATE_NONE;
    bool const stateKnown = InternalGetState(state) == OCASTATUS_OK;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 8), stored, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    if (stateKnown) {
        ReportPropertyChanged(OcaPropertyID(3, 9), state, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetState(OcaDeviceState &state) const
{
    MutexGuard guard(*this);
    return InternalGetState(state);
}

OcaStatus OcaDeviceManager::InternalGetState(OcaDeviceState &state) const
{
    if (m_pConfiguration == nullptr || m_operationalState > ShuttingDown) {
        return OCASTATUS_DEVICE_ERROR;
    }
    unsigned int bits = StateBits(m_operationalState);
    if (m_operationalState != ShuttingDown && !m_pConfiguration->GetEnabled()) {
        bits |= OCADEVICESTATE_DISABLED;
    }
    if (m_errorState) {
        bits |= OCADEVICESTATE_ERROR;
    }
    state = static_cast<OcaDeviceState>(bits);
    return OCASTATUS_OK;
}

OcaResetCause OcaDeviceManager::ConvertResetCause(ResetCause cause)
{
    if (static_cast<unsigned int>(cause) > ResetCauseExternalRequest) {
        OCA_LOG_ERROR("Received unknown reset cause %u from HostInterface",
                      static_cast<unsigned int>(cause));
        return OCARESETCAUSE_POWER_ON;
    }
    return static_cast<OcaResetCause>(cause);
}

OcaStatus OcaDeviceManager::GetResetCause(OcaResetCause &cause) const
{
    MutexGuard guard(*this);
    if (m_pConfiguration == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    cause = ConvertResetCause(m_pConfiguration->GetResetCause());
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::ClearResetCause()
{
    MutexGuard guard(*this);
    if (m_pConfiguration == nullptr) {
        return OCASTATUS_DEVICE_ERROR;
    }
    OcaResetCause const before = ConvertResetCause(m_pConfiguration->GetResetCause());
    if (!m_pConfiguration->ClearResetCause()) {
        return OCASTATUS_PROCESSING_FAILED;
    }
    OcaResetCause const after = ConvertResetCause(m_pConfiguration->GetResetCause());
    guard.Release();
    if (after != before) {
        ReportPropertyChanged(OcaPropertyID(3, 11), after, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
    }
    return OCASTATUS_OK;
}

OcaStatus OcaDeviceManager::GetManagers(OcaList<OcaManagerDescriptor> &managers) const
{
    MutexGuard guard(*this);
    return InternalGetManagers(managers);
}

OcaStatus OcaDeviceManager::InternalGetManagers(OcaList<OcaManagerDescriptor> &managers) const
{
    managers.Clear();
    for (auto const &entry : m_managers) {
        if (entry.second == this) {
            managers.Add(
                OcaManagerDescriptor(entry.first, GetName(), GetClassID(), GetClassVersion()));
            continue;
        }
        OcaClassIdentification identification;
        if (entry.second->GetClassIdentification(identification) != OCASTATUS_OK) {
            return OCASTATUS_DEVICE_ERROR;
        }
        managers.Add(OcaManagerDescriptor(entry.first, entry.second->GetName(),
                                          identification.GetClassID(),
                                          identification.GetClassVersion()));
    }
    return OCASTATUS_OK;
}

void OcaDeviceManager::ReportManagers(OcaStatus status,
                                      OcaList<OcaManagerDescriptor> const &managers, bool added)
{
    if (status != OCASTATUS_OK) {
        if (added) {
            OCA_LOG_WARNING("Unable to retrieve list of managers after addition (rc = %d)",
                            static_cast<int>(status));
        } else {
            OCA_LOG_WARNING("Unable to retrieve list of managers after removal (rc = %d)",
                            static_cast<int>(status));
        }
        return;
    }
    ReportPropertyChanged(OcaPropertyID(3, 13), managers,
                          added ? OCAPROPERTYCHANGETYPE_ITEM_ADDED
                                : OCAPROPERTYCHANGETYPE_ITEM_DELETED);
}

bool OcaDeviceManager::AddManager(OcaManager &manager)
{
    MutexGuard guard(*this);
    if (!m_managers.emplace(manager.GetObjectNumber(), &manager).second) {
        return false;
    }
    OcaList<OcaManagerDescriptor> managers;
    OcaStatus const status = InternalGetManagers(managers);
    guard.Release();
    ReportManagers(status, managers, true);
    return true;
}

void OcaDeviceManager::RemoveManager(OcaManager const &manager)
{
    MutexGuard guard(*this);
    if (m_managers.erase(manager.GetObjectNumber()) == 0) {
        return;
    }
    OcaList<OcaManagerDescriptor> managers;
    OcaStatus const status = InternalGetManagers(managers);
    guard.Release();
    ReportManagers(status, managers, false);
}

OcaManager *OcaDeviceManager::GetManager(unsigned int objectNumber) const
{
    MutexGuard guard(*this);
    auto const found = m_managers.find(objectNumber);
    return found != m_managers.end() ? found->second : nullptr;
}

bool OcaDeviceManager::GetErrorState() const
{
    MutexGuard guard(*this);
    return m_errorState;
}

OcaDeviceManager::OperationalState OcaDeviceManager::GetOperationalState() const
{
    MutexGuard guard(*this);
    return m_operationalState;
}

bool OcaDeviceManager::GetBusy() const
{
    MutexGuard guard(*this);
    return m_busy;
}

void OcaDeviceManager::ChangeStates(bool const *newError, OperationalState const *newState)
{
    MutexGuard guard(*this);
    bool const error = newError != nullptr ? *newError : m_errorState;
    OperationalState const state = newState != nullptr ? *newState : m_operationalState;
    if (error == m_errorState && state == m_operationalState) {
        return;
    }
    m_errorState = error;
    m_operationalState = state;
    OcaDeviceState bits = OCADEVICESTATE_NONE;
    if (m_pConfiguration == nullptr || InternalGetState(bits) != OCASTATUS_OK) {
        return;
    }
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 9), bits, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaDeviceManager::SetOperationalState(OperationalState state)
{
    ChangeStates(nullptr, &state);
}

void OcaDeviceManager::SetErrorState(bool error)
{
    ChangeStates(&error, nullptr);
}

void OcaDeviceManager::SetErrorAndOperationalState(bool error, OperationalState state)
{
    ChangeStates(&error, &state);
}

void OcaDeviceManager::SetBusy(bool busy)
{
    MutexGuard guard(*this);
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    guard.Release();
    ReportPropertyChanged(OcaPropertyID(3, 10), busy, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OcaStatus OcaDeviceManager::SetResetKey(OcaBlobFixedLen<16> const &key,
                                        OcaNetworkAddress const &address) const
{
    return OcaNetworkManager::GetInstance()->SetResetKey(key, address);
}

void OcaDeviceManager::ResetDevice()
{
    {
        MutexGuard guard(*this);
        if (m_pConfiguration != nullptr) {
            if (m_operationalState == Updating) {
                OCA_LOG_WARNING("%s",
                                "Device reset is not possible because the device is currently "
                                "updating");
                return;
            }
            if (!m_pConfiguration->SetResetCause(ResetCauseExternalRequest)) {
                OCA_LOG_ERROR("%s", "Failed to set the reset cause to 'EXTERNAL_REQUEST'");
            }
        }
    }
    OcfHostInterface::GetInstance()->SoftReset();
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, ModelGUID, 3, 1, OCABASEDATATYPE_NONE, 3, 2, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, SerialNumber, 3, 2, OCABASEDATATYPE_STRING, 3, 3,
                               0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, ModelDescription, 3, 3, OCABASEDATATYPE_NONE, 3, 6,
                               0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, DeviceName, 3, 4, OCABASEDATATYPE_STRING, 3, 4, 3,
                               5)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, OcaVersion, 3, 5, OCABASEDATATYPE_UINT16, 3, 1, 0,
                               0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, DeviceRole, 3, 6, OCABASEDATATYPE_STRING, 3, 7, 3,
                               8)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, UserInventoryCode, 3, 7, OCABASEDATATYPE_STRING, 3,
                               9, 3, 10)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, Enabled, 3, 8, OCABASEDATATYPE_BOOLEAN, 3, 11, 3,
                               12)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, State, 3, 9, OCABASEDATATYPE_UINT16, 3, 13, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, Busy, 3, 10, OCABASEDATATYPE_BOOLEAN, 0, 0, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, ResetCause, 3, 11, OCABASEDATATYPE_UINT8, 3, 15, 0,
                               0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, Message, 3, 12, OCABASEDATATYPE_STRING, 3, 17, 3,
                               18)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceManager, Managers, 3, 13, OCABASEDATATYPE_NONE, 3, 19, 0, 0)
