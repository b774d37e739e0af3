#pragma once

// CProjectStateWatcher: marks the project as being opened or saved while it lives, and puts
// back the state it found when it goes.

#include "DataModel/projectInfo.h"

namespace P7742::Controller {

class AController;

class CProjectStateWatcher
{
public:
    CProjectStateWatcher(AController *controller, DataModel::CProjectInfoRecord::ProjectState state);
    ~CProjectStateWatcher();
    CProjectStateWatcher(const CProjectStateWatcher &) = delete;
    CProjectStateWatcher &operator=(const CProjectStateWatcher &) = delete;

private:
    AController *m_controller;
    DataModel::CProjectInfoRecord::ProjectState m_previous = DataModel::CProjectInfoRecord::PS_None;
};

} // namespace P7742::Controller
