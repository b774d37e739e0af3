#include "Controller/CApplication.h"

#include "CApplicationContext.h"

namespace P7742 {

Controller::AController *CApplication::controller()
{
    return Controller::CApplicationContext::controller();
}

void CApplication::setController(Controller::AController *controller)
{
    Controller::CApplicationContext::setController(controller);
}

QString CApplication::dataLocationPath()
{
    return Controller::CApplicationContext::dataLocationPath();
}

} // namespace P7742
