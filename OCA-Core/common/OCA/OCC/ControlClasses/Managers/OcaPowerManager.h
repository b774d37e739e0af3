#pragma once

#include "OcaList.h"
#include "OcaManager.h"
#include "OcaPowerState.h"

#include <map>

class OcaPowerSupply;

// The device's power state, its registered supplies and the active ones. The transition
// into a state is a subclass's hook; the subclass reports the state reached.
// Lock order: the manager before a supply.
class ASTREL_EXPORT OcaPowerManager : public OcaManager
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 3, 5 } };
    static constexpr unsigned int OBJECT_NUMBER = 5;

    OcaPowerManager();
    ~OcaPowerManager() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;
    bool Initialize() override;
    // Also forgets every supply (without events): they are not removed after it.
    bool Shutdown() override;

    virtual OcaStatus SetStateValue(OcaPowerState state) = 0;

    OcaStatus GetState(OcaPowerState &state) const;
    OcaStatus SetState(OcaPowerState state);
    OcaStatus GetPowerSupplies(OcaList<unsigned int> &supplies) const;
    OcaStatus InternalGetPowerSupplies(OcaList<unsigned int> &supplies) const;
    OcaStatus GetActivePowerSupplies(OcaList<unsigned int> &supplies) const;
    OcaStatus ExchangePowerSupply(unsigned int oldSupply, unsigned int newSupply,
                                  bool powerOffOld);
    OcaStatus GetAutoState(bool &autoState) const;

    bool AddPowerSupply(OcaPowerSupply &supply);
    void RemovePowerSupply(OcaPowerSupply const &supply);
    void PowerSupplyStateChanged(OcaPowerSupply const &supply);
    void StateChanged(OcaPowerState state);
    void TargetStateChanged(OcaPowerState state);
    void AutoStateChanged(bool autoState);

    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetPowerSuppliesPropertyDescriptor();
    static OcaPropertyDescriptor const &GetActivePowerSuppliesPropertyDescriptor();
    static OcaPropertyDescriptor const &GetAutoStatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetTargetStatePropertyDescriptor();

private:
    // Under the object mutex: reports a list with the mutex released around the event.
    void InternalReportList(MutexGuard &guard, unsigned short index,
                            OcaList<unsigned int> const &list, OcaPropertyChangeType changeType);
    bool InternalRemoveActive(unsigned int objectNumber);

    std::map<unsigned int, OcaPowerSupply *> m_powerSupplies;
    OcaList<unsigned int> m_activePowerSupplies;
    OcaPowerState m_targetState = OCAPOWERSTATE_NONE;
    OcaPowerState m_state = OCAPOWERSTATE_NONE;
    bool m_autoState = true;
    bool m_initialized = false;
};
