#include "OcaAudioProcessingManager.h"

#include "OcaMethodTable.h"
#include "OcaPropertyDescriptorDefinition.h"

namespace {
OcaMethodHandler<OcaAudioProcessingManager> const methods[] = {
    &OcaMethodEntry<&OcaAudioProcessingManager::GetHeadroom>,
    &OcaMethodEntry<&OcaAudioProcessingManager::SetHeadroom>,
};
} // namespace

OcaAudioProcessingManager::OcaAudioProcessingManager()
    : OcaManager(OBJECT_NUMBER, OcaString("AudioProcessingManager"),
                 OcaString("AudioProcessingManager"))
{ }

OcaAudioProcessingManager::~OcaAudioProcessingManager() = default;

OcaStatus OcaAudioProcessingManager::Execute(IOcaReader const &reader, IOcaWriter const &writer,
                                             unsigned short sessionID, OcaMethodID const &methodID,
                                             OcaMessageParameters const &parameters,
                                             OcaMessageResponse *response)
{
    OcaMethodCall const call { reader, writer, sessionID, methodID, parameters, response };
    return OcaExecuteLevel<OcaAudioProcessingManager, OcaManager>(*this, call,
                                                                  OcaMakeMethodTable(methods));
}

OcaClassID const &OcaAudioProcessingManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaAudioProcessingManager::GetClassVersion() const
{
    return OcaManager::GetClassVersion();
}

OcaStatus OcaAudioProcessingManager::GetHeadroom(float &value) const
{
    MutexGuard guard(*this);
    return GetHeadroomValue(value);
}

OcaStatus OcaAudioProcessingManager::SetHeadroom(float value)
{
    // The value lives in the subclass only: the form B member is a scratch value.
    float scratch {};
    return SetHookedProperty(
        scratch, value, OcaPropertyID(3, 1),
        [this](float &current) { return GetHeadroomValue(current); },
        [this](float newValue) { return SetHeadroomValue(newValue); },
        OcaValueSetOptions { false, false, OCA_LOG_SOURCE });
}

OCA_DEFINE_PROPERTY_DESCRIPTOR(OcaAudioProcessingManager, Headroom, 3, 1, OCABASEDATATYPE_FLOAT32,
                               3, 1, 3, 2)
