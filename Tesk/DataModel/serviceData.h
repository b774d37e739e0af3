#pragma once

// CServiceData: the service ports and firmware lists of a project (held in memory only).

#include "DataModel/moduleData.h"

namespace P7742::DataModel {

class CServiceData : public AModuleData
{
    Q_OBJECT

public:
    using AModuleData::AModuleData;
};

} // namespace P7742::DataModel
