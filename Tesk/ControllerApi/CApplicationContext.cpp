#include "CApplicationContext.h"

#include <QDir>
#include <QStandardPaths>

namespace P7742::Controller {

namespace {
AController *g_controller = nullptr;
}

AController *CApplicationContext::controller()
{
    return g_controller;
}

void CApplicationContext::setController(AController *controller)
{
    g_controller = controller;
}

QString CApplicationContext::dataLocationPath()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace P7742::Controller
