#include "COcaBuilder.h"

#include "COcaDeviceTimeManager.h"
#include "COcaFirmwareManager.h"

namespace quorvel::RemLib::OcaLib {

COcaBuilder::COcaBuilder() = default;

COcaBuilder::~COcaBuilder() = default;

bool COcaBuilder::BuildDeviceTimeManager()
{
    return COcaDeviceTimeManager::GetInstance()->Initialize();
}

bool COcaBuilder::BuildFirmwareManager()
{
    return COcaFirmwareManager::GetInstance()->Initialize();
}

bool COcaBuilder::DestroyFirmwareManager()
{
    return ShutdownAndFree<COcaFirmwareManager>();
}

bool COcaBuilder::DestroyDeviceTimeManager()
{
    return ShutdownAndFree<COcaDeviceTimeManager>();
}

} // namespace quorvel::RemLib::OcaLib
