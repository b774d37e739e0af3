#pragma once

#include "OcaAgent.h"
#include "OcaList.h"
#include "OcaMediaClockLockState.h"
#include "OcaMediaClockRate.h"
#include "OcaMediaClockType.h"

// One media clock of the device: type and domain as members behind setter hooks, rate and
// lock state read from a subclass's hooks. Registers with the media clock manager.
class ASTREL_EXPORT OcaMediaClock : public OcaAgent
{
public:
    static constexpr OcaStaticClassID CLASS_ID { 3, { 1, 2, 6 } };

    OcaMediaClock(unsigned int objectNumber, bool lockable, OcaString const &role,
                  OcaMediaClockType type, unsigned short domainID,
                  OcaList<OcaMediaClockRate> const &ratesSupported);
    ~OcaMediaClock() override;

    OcaStatus Execute(IOcaReader const &reader, IOcaWriter const &writer, unsigned short sessionID,
                      OcaMethodID const &methodID, OcaMessageParameters const &parameters,
                      OcaMessageResponse *response) override;
    OcaClassID const &GetClassID() const override;
    unsigned short GetClassVersion() const override;

    virtual OcaStatus GetTypeValue(OcaMediaClockType &type) const;
    virtual OcaStatus SetTypeValue(OcaMediaClockType type) = 0;
    virtual OcaStatus GetDomainIDValue(unsigned short &domainID) const;
    virtual OcaStatus SetDomainIDValue(unsigned short domainID) = 0;
    virtual OcaStatus GetRateValue(OcaMediaClockRate &rate) const = 0;
    virtual OcaStatus SetRateValue(OcaMediaClockRate const &rate) = 0;
    virtual OcaStatus GetLockStateValue(OcaMediaClockLockState &lockState) const = 0;

    OcaStatus GetType(OcaMediaClockType &type) const;
    OcaStatus SetType(OcaMediaClockType type);
    OcaStatus GetDomainID(unsigned short &domainID) const;
    OcaStatus SetDomainID(unsigned short domainID);
    OcaStatus GetRatesSupported(OcaList<OcaMediaClockRate> &rates) const;
    OcaStatus GetRate(OcaMediaClockRate &rate) const;
    OcaStatus SetRate(OcaMediaClockRate const &rate);
    OcaStatus GetLockState(OcaMediaClockLockState &lockState) const;

    static OcaPropertyDescriptor const &GetTypePropertyDescriptor();
    static OcaPropertyDescriptor const &GetDomainIDPropertyDescriptor();
    static OcaPropertyDescriptor const &GetRatesSupportedPropertyDescriptor();
    static OcaPropertyDescriptor const &GetCurrentRatePropertyDescriptor();
    static OcaPropertyDescriptor const &GetLockStatePropertyDescriptor();

protected:
    // The device's report; stores and compares nothing, takes no mutex.
    void LockStateChanged(OcaMediaClockLockState lockState);

private:
    OcaMediaClockType m_type;
    unsigned short m_domainID;
    OcaList<OcaMediaClockRate> const m_ratesSupported;
};
