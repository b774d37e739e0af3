#include "OcaPowerSupply.h"

#include "OcaDeviceManager.h"
#include "OcaMethodTable.h"
#include "OcaPowerManager.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
OcaMethodHandler<OcaPowerSupply> const powerSupplyMethods[] = {
    &OcaMethodEntry<&OcaPowerSupply::GetType>,
    &OcaMethodEntry<&OcaPowerSupply::GetModelInfo>,
    &OcaMethodEntry<&OcaPowerSupply::GetState>,
    &OcaMethodEntry<&OcaPowerSupply::SetState>,
    &OcaMethodEntry<&OcaPowerSupply::GetCharging>,
    &OcaMethodEntry<&OcaPowerSupply::GetLoadFractionAvailable>,
    &OcaMethodEntry<&OcaPowerSupply::GetStorageFractionAvailable>,
};

OcaPowerManager *FindPowerManager()
{
    return dynamic_cast<OcaPowerManager *>(
        OcaDeviceManager::GetInstance()->GetManager(OcaPowerManager::OBJECT_NUMBER));
}
} // namespace

OcaPowerSupply::OcaPowerSupply(unsigned int objectNumber, bool lockable, OcaString const &role,
                               OcaPowerSupplyType type, OcaString const &modelInfo)
    : OcaAgent(objectNumber, lockable, role)
    , m_type(type)
    , m_modelInfo(modelInfo)
{
    OcaPowerManager *manager = FindPowerManager();
    if (manager != nullptr && !manager->AddPowerSupply(*this)) {
        OCA_LOG_ERROR("Unable to add power supply %u to power manager", objectNumber);
    }
}

OcaPowerSupply::~OcaPowerSupply()
{
    OcaPowerManager *manager = FindPowerManager();
    if (manager != nullptr) {
        manager->RemovePowerSupply(*this);
    }
}

OcaStatus OcaPowerSupply::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                  unsigned short sessionID, OcaMethodID const &methodID,
                                  OcaMessageParameters const &parameters,
                                  OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaPowerSupply, OcaAgent>(*this, call,
                                                     OcaMakeMethodTable(powerSupplyMethods));
}

OcaClassID const &OcaPowerSupply::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaPowerSupply::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

OcaStatus OcaPowerSupply::GetType(OcaPowerSupplyType &type) const
{
    return ReadMember(m_type, type);
}

OcaStatus OcaPowerSupply::GetModelInfo(OcaString &modelInfo) const
{
    return ReadMember(m_modelInfo, modelInfo);
}

OcaStatus OcaPowerSupply::GetState(OcaPowerSupplyState &state) const
{
    MutexGuard guard(*this);
    return GetStateValue(state);
}

OcaStatus OcaPowerSupply::SetState(OcaPowerSupplyState const &state)
{
    // The state lives in the subclass: the form B member is a scratch value.
    OcaPowerSupplyState scratch = OCAPOWERSUPPLYSTATE_OFF;
    bool changed = false;
    OcaStatus const status = SetHookedProperty(
        scratch, state, OcaPropertyID(3, 3),
        [this](OcaPowerSupplyState &current) { return GetStateValue(current); },
        [this, &changed](OcaPowerSupplyState value) {
            changed = true;
            return SetStateValue(value);
        },
        OcaValueSetOptions { false, true, OCA_LOG_SOURCE });
    if (status == OCASTATUS_OK && changed) {
        OcaPowerManager *manager = FindPowerManager();
        if (manager != nullptr) {
            manager->PowerSupplyStateChanged(*this);
        }
    }
    return status;
}

OcaStatus OcaPowerSupply::GetCharging(bool &charging) const
{
    if (m_type != OCAPOWERSUPPLYTYPE_BATTERY) {
        return OCASTATUS_INVALID_REQUEST;
    }
    MutexGuard guard(*this);
    return GetChargingValue(charging);
}

OcaStatus OcaPowerSupply::GetLoadFractionAvailable(float &fraction)
{
    MutexGuard guard(*this);
    return GetLoadFractionAvailableValue(fraction);
}

OcaStatus OcaPowerSupply::GetStorageFractionAvailable(float &fraction)
{
    MutexGuard guard(*this);
    return GetStorageFractionAvailableValue(fraction);
}

void OcaPowerSupply::ChargingChanged(bool charging)
{
    ReportPropertyChanged(OcaPropertyID(3, 4), charging, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaPowerSupply::LoadFractionAvailableChanged(float fraction)
{
    ReportPropertyChanged(OcaPropertyID(3, 5), fraction, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

void OcaPowerSupply::StorageFractionAvailableChanged(float fraction)
{
    ReportPropertyChanged(OcaPropertyID(3, 6), fraction, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerSupply, Type, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerSupply, ModelInfo, 3, 2, OCABASEDATATYPE_STRING, 3, 2, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerSupply, State, 3, 3, OCABASEDATATYPE_UINT8, 3, 3, 3, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerSupply, Charging, 3, 4, OCABASEDATATYPE_BOOLEAN, 3, 5, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerSupply, LoadFractionAvailable, 3, 5, OCABASEDATATYPE_FLOAT32,
                               3, 6, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaPowerSupply, StorageFractionAvailable, 3, 6,
                               OCABASEDATATYPE_FLOAT32, 3, 7, 0, 0)
