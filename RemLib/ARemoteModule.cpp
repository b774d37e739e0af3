#include "ARemoteModule.h"

namespace quorvel::RemLib {

ARemoteModule::ARemoteModule(QObject *parent)
    : QObject(parent)
{
    registerRemLibMetaTypes();
}

ARemoteModule::~ARemoteModule() = default;

bool ARemoteModule::isPollOptimized() const
{
    return false;
}

void ARemoteModule::setPollOptimized(bool)
{
}

bool ARemoteModule::monitorDevicePropertyInfo(const CDeviceProperty &, CMonitorPropertyInfo &)
{
    return false;
}

} // namespace quorvel::RemLib
