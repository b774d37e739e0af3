#include "OcaAudioDeviceBuilder.h"

#include "OcaMediaClockManager.h"

bool OcaAudioDeviceBuilder::BuildMediaClockManager()
{
    return OcaMediaClockManager::GetInstance()->Initialize();
}

bool OcaAudioDeviceBuilder::DestroyMediaClockManager()
{
    return ShutdownAndFree<OcaMediaClockManager>();
}
