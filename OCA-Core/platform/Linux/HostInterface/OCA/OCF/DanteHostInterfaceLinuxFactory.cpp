#include "DanteHostInterfaceLinuxFactory.h"

IDanteNode *DanteHostInterfaceLinuxFactory::CreateDanteNode() const
{
    return nullptr;
}
