#include "CApplicationContext.h"

#include <QDir>
#include <QStandardPaths>

namespace P7742::Controller {

namespace {
AControllerAccess *g_controller = nullptr;
}

AControllerAccess *CApplicationContext::controller()
{
    return g_controller;
}

void CApplicationContext::setController(AControllerAccess *controller)
{
    g_controller = controller;
}

QString CApplicationContext::dataLocationPath()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace P7742::Controller
