#include "OcaManager.h"

#include "OcaDeviceManager.h"
#include "OcfLog.h"

OcaManager::OcaManager(unsigned int objectNumber, OcaString const &role, OcaString const &name)
    : OcaRoot(objectNumber, true, role)
    , m_name(name)
{ }

OcaClassID const &OcaManager::GetClassID() const
{
    return OcaClassIDOf<CLASS_ID>();
}

unsigned short OcaManager::GetClassVersion() const
{
    return OcaRoot::GetClassVersion();
}

bool OcaManager::Initialize()
{
    if (OcaDeviceManager::GetInstance()->AddManager(*this)) {
        return true;
    }
    OCA_LOG_ERROR("Failed to add the manager (ono %u) to the managers list.", GetObjectNumber());
    return false;
}

bool OcaManager::Shutdown()
{
    OcaDeviceManager::GetInstance()->RemoveManager(*this);
    return true;
}
