#pragma once

#include "OcaAgent.h"
#include "OcaPowerSupplyState.h"
#include "OcaPowerSupplyType.h"

// One power supply of the device: kind and model fixed, the rest read from a subclass's hooks.
// Registers with the power manager while it exists.
class ASTREL_EXPORT OcaPowerSupply : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 7 } };

    OcaPowerSupply(unsigned int objectNumber, bool lockable, OcaString const &role,
                   OcaPowerSupplyType type, OcaString const &modelInfo);
    ~OcaPowerSupply() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetStateValue(OcaPowerSupplyState &state) const = 0;
    virtual OcaStatus SetStateValue(OcaPowerSupplyState const &state) = 0;
    virtual OcaStatus GetChargingValue(bool &charging) const = 0;
    virtual OcaStatus GetLoadFractionAvailableValue(float &fraction) = 0;
    virtual OcaStatus GetStorageFractionAvailableValue(float &fraction) = 0;

    OcaStatus GetType(OcaPowerSupplyType &type) const;
    OcaStatus GetModelInfo(OcaString &modelInfo) const;
    OcaStatus GetState(OcaPowerSupplyState &state) const;
    OcaStatus SetState(OcaPowerSupplyState const &state);
    OcaStatus GetCharging(bool &charging) const;
    OcaStatus GetLoadFractionAvailable(float &fraction);
    OcaStatus GetStorageFractionAvailable(float &fraction);

    static OcaPropertyDescriptor const &GetTypePropertyDescriptor();
    static OcaPropertyDescriptor const &GetModelInfoPropertyDescriptor();
    static OcaPropertyDescriptor const &GetStatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetChargingPropertyDescriptor();
    static OcaPropertyDescriptor const &GetLoadFractionAvailablePropertyDescriptor();
    static OcaPropertyDescriptor const &GetStorageFractionAvailablePropertyDescriptor();

protected:
    // Reports of the device; they store and compare nothing, and take no mutex.
    void ChargingChanged(bool charging);
    void LoadFractionAvailableChanged(float fraction);
    void StorageFractionAvailableChanged(float fraction);

private:
    OcaPowerSupplyType const m_type;
    OcaString const m_modelInfo;
};
