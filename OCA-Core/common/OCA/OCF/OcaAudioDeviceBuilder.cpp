#include "OcaAudioDeviceBuilder.h"

#include "OcaMediaClockManager.h"

bool OcaAudioDeviceBuilder::BuildMediaClockManager()
{
    return OcaMediaClockManager::GetInstance()->Initialize();
}

bool OcaAudioDeviceBuilder::DestroyMediaClockManager()
{
    bool const result = OcaMediaClockManager::GetInstance()->Shutdown();
    OcaMediaClockManager::FreeInstance();
    return result;
}
