#include "OcaDeviceTimeManager.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaDeviceTimeManager> const timeMethods[] = {
    &OcaMethodEntry<&OcaDeviceTimeManager::GetDeviceTime>,
    &OcaMethodEntry<&OcaDeviceTimeManager::SetDeviceTime>,
};
} // namespace

OcaDeviceTimeManager::OcaDeviceTimeManager()
    : OcaManager(OBJECT_NUMBER, OcaString("DeviceTimeManager"), OcaString("DeviceTimeManager"))
{ }

OcaDeviceTimeManager::~OcaDeviceTimeManager() = default;

OcaStatus OcaDeviceTimeManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                        unsigned short sessionID, OcaMethodID const &methodID,
                                        OcaMessageParameters const &parameters,
                                        OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaDeviceTimeManager, OcaManager>(*this, call,
                                                             OcaMakeMethodTable(timeMethods));
}

OcaClassID const &OcaDeviceTimeManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaDeviceTimeManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

OcaStatus OcaDeviceTimeManager::GetDeviceTime(std::uint64_t &value) const
{
    MutexGuard guard(*this);
    return GetDeviceTimeValue(value);
}

OcaStatus OcaDeviceTimeManager::SetDeviceTime(std::uint64_t value)
{
    // The value lives in the subclass only: the form B member is a scratch value.
    std::uint64_t scratch {};
    return SetHookedProperty(
        scratch, value, OcaPropertyID(3, 1),
        [this](std::uint64_t &current) { return GetDeviceTimeValue(current); },
        [this](std::uint64_t newValue) { return SetDeviceTimeValue(newValue); },
        OcaValueSetOptions { false, false, OCA_LOG_SOURCE });
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaDeviceTimeManager, DeviceTime, 3, 1, OCABASEDATATYPE_UINT64, 3, 1,
                               3, 2)
