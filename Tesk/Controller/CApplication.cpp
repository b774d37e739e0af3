#include "Controller/CApplication.h"

#include <QDir>
#include <QStandardPaths>

namespace P7742 {

namespace {
Controller::AController *g_controller = nullptr;
}

Controller::AController *CApplication::controller()
{
    return g_controller;
}

void CApplication::setController(Controller::AController *controller)
{
    g_controller = controller;
}

QString CApplication::dataLocationPath()
{
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

} // namespace P7742
