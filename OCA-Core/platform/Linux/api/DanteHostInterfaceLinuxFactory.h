#pragma once

#include "DanteHostInterfaceFactory.h"

// There is no Dante node on Linux.
class ASTREL_EXPORT DanteHostInterfaceLinuxFactory : public DanteHostInterfaceFactory
{
public:
    IDanteNode *CreateDanteNode() const override;
};
