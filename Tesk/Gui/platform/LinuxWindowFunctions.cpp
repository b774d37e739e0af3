#include "Gui/platform/LinuxWindowFunctions.h"

#include <QMainWindow>

namespace P7742::GUI {

int LinuxWindowFunctions::lastMovable = -1;
const QWidget *LinuxWindowFunctions::lastAnimation = nullptr;
const QWidget *LinuxWindowFunctions::lastFullScreenFeature = nullptr;

void addFullScreenFeatureIfPossible(QMainWindow *window)
{
    LinuxWindowFunctions::lastFullScreenFeature = window;
}

bool isMainWindowMacFullScreen(QMainWindow *window)
{
    return window && window->isFullScreen();
}

void setMainWindowMacFullScreen(QMainWindow *window, bool on)
{
    if (window)
        window->setWindowState(window->windowState().setFlag(Qt::WindowFullScreen, on));
}

void toggleMainWindowMacFullScreen(QMainWindow *window)
{
    if (window == nullptr)
        return;
    if (window->isFullScreen())
        window->showNormal();
    else
        window->showFullScreen();
}

void setMainWindowMovable(QMainWindow *, bool movable)
{
    LinuxWindowFunctions::lastMovable = movable ? 1 : 0;
}

void disableAnimationForWidget(QWidget *widget)
{
    LinuxWindowFunctions::lastAnimation = widget;
}

} // namespace P7742::GUI
