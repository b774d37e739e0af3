#include "COcaControllerBuilder.h"

#include "COcaAppFirmwareManager.h"

namespace quorvel::TovanUpdate {

bool COcaControllerBuilder::BuildFirmwareManager()
{
    return COcaAppFirmwareManager::GetInstance()->Initialize();
}

bool COcaControllerBuilder::DestroyFirmwareManager()
{
    return ShutdownAndFree<COcaAppFirmwareManager>();
}

} // namespace quorvel::TovanUpdate
