#include "Controller/CController.h"

namespace P7742::Controller {

CController::CController(Setup setup)
    : AController(this, std::move(setup))
{
}

CController::~CController() = default;

} // namespace P7742::Controller
