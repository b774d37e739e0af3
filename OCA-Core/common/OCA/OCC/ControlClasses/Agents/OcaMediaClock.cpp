#include "OcaMediaClock.h"

#include "OcaMediaClockManager.h"
#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"
#include "OcfLog.h"

namespace {
OcaMethodHandler<OcaMediaClock> const mediaClockMethods[] = {
    &OcaMethodEntry<&OcaMediaClock::GetType>,
    &OcaMethodEntry<&OcaMediaClock::SetType>,
    &OcaMethodEntry<&OcaMediaClock::GetDomainID>,
    &OcaMethodEntry<&OcaMediaClock::SetDomainID>,
    &OcaMethodEntry<&OcaMediaClock::GetRatesSupported>,
    &OcaMethodEntry<&OcaMediaClock::GetRate>,
    &OcaMethodEntry<&OcaMediaClock::SetRate>,
    &OcaMethodEntry<&OcaMediaClock::GetLockState>,
};
} // namespace

OcaMediaClock::OcaMediaClock(unsigned int objectNumber, bool lockable, OcaString const &role,
                             OcaMediaClockType type, unsigned short domainID,
                             OcaList<OcaMediaClockRate> const &ratesSupported)
    : OcaAgent(objectNumber, lockable, role)
    , m_type(type)
    , m_domainID(domainID)
    , m_ratesSupported(ratesSupported)
{
    if (!OcaMediaClockManager::GetInstance()->AddMediaClock(*this)) {
        OCA_LOG_ERROR("Unable to add media clock %u to media clock manager", objectNumber);
    }
}

OcaMediaClock::~OcaMediaClock()
{
    OcaMediaClockManager::GetInstance()->RemoveMediaClock(*this);
}

OcaStatus OcaMediaClock::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                 unsigned short sessionID, OcaMethodID const &methodID,
                                 OcaMessageParameters const &parameters,
                                 OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaMediaClock, OcaAgent>(*this, call,
                                                    OcaMakeMethodTable(mediaClockMethods));
}

OcaClassID const &OcaMediaClock::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaMediaClock::GetClassVersion() const
{
    return OcaAgent::GetClassVersion();
}

OcaStatus OcaMediaClock::GetTypeValue(OcaMediaClockType &type) const
{
    type = m_type;
    return OCASTATUS_OK;
}

OcaStatus OcaMediaClock::GetDomainIDValue(unsigned short &domainID) const
{
    domainID = m_domainID;
    return OCASTATUS_OK;
}

OcaStatus OcaMediaClock::GetType(OcaMediaClockType &type) const
{
    MutexGuard guard(*this);
    return GetTypeValue(type);
}

OcaStatus OcaMediaClock::SetType(OcaMediaClockType type)
{
    bool changed = false;
    OcaStatus const status = SetHookedProperty(
        m_type, type, OcaPropertyID(3, 1),
        [this](OcaMediaClockType &current) { return GetTypeValue(current); },
        [this, &changed](OcaMediaClockType value) {
            OcaStatus const result = SetTypeValue(value);
            changed = result == OCASTATUS_OK;
            return result;
        },
        OcaValueSetOptions { false, false, OCA_LOG_SOURCE, false });
    if (status == OCASTATUS_OK && changed) {
        // The manager counts clocks by type: it follows the change.
        OcaMediaClockManager::GetInstance()->MediaClockTypeChanged(*this, type);
    }
    return status;
}

OcaStatus OcaMediaClock::GetDomainID(unsigned short &domainID) const
{
    MutexGuard guard(*this);
    return GetDomainIDValue(domainID);
}

OcaStatus OcaMediaClock::SetDomainID(unsigned short domainID)
{
    return SetHookedProperty(
        m_domainID, domainID, OcaPropertyID(3, 2),
        [this](unsigned short &current) { return GetDomainIDValue(current); },
        [this](unsigned short value) { return SetDomainIDValue(value); },
        OcaValueSetOptions { false, false, OCA_LOG_SOURCE, false });
}

OcaStatus OcaMediaClock::GetRatesSupported(OcaList<OcaMediaClockRate> &rates) const
{
    return ReadMember(m_ratesSupported, rates);
}

OcaStatus OcaMediaClock::GetRate(OcaMediaClockRate &rate) const
{
    MutexGuard guard(*this);
    return GetRateValue(rate);
}

OcaStatus OcaMediaClock::SetRate(OcaMediaClockRate const &rate)
{
    if (!m_ratesSupported.Contains(rate)) {
        return OCASTATUS_PARAMETER_OUT_OF_RANGE;
    }
    // The rate lives in the device: the form B member is a scratch value.
    OcaMediaClockRate scratch;
    return SetHookedProperty(
        scratch, rate, OcaPropertyID(3, 4),
        [this](OcaMediaClockRate &current) { return GetRateValue(current); },
        [this](OcaMediaClockRate const &value) { return SetRateValue(value); },
        OcaValueSetOptions { false, true, OCA_LOG_SOURCE });
}

OcaStatus OcaMediaClock::GetLockState(OcaMediaClockLockState &lockState) const
{
    MutexGuard guard(*this);
    return GetLockStateValue(lockState);
}

void OcaMediaClock::LockStateChanged(OcaMediaClockLockState lockState)
{
    ReportPropertyChanged(OcaPropertyID(3, 5), lockState, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED);
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMediaClock, Type, 3, 1, OCABASEDATATYPE_UINT8, 3, 1, 3, 2)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMediaClock, DomainID, 3, 2, OCABASEDATATYPE_UINT16, 3, 3, 3, 4)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMediaClock, RatesSupported, 3, 3, OCABASEDATATYPE_NONE, 3, 5, 0, 0)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMediaClock, CurrentRate, 3, 4, OCABASEDATATYPE_NONE, 3, 6, 3, 7)
OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaMediaClock, LockState, 3, 5, OCABASEDATATYPE_UINT8, 3, 8, 0, 0)
