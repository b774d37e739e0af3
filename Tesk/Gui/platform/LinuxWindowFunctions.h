#pragma once

// The main window's window functions on Linux. Full screen is the window's own full-screen
// state; a window that cannot be moved and a window without open and close animation have no
// counterpart here: those calls do nothing and are remembered (lastMovable, lastAnimation).

class QMainWindow;
class QWidget;

namespace P7742::GUI {

// Does nothing: the window manager decides which windows may go full screen.
void addFullScreenFeatureIfPossible(QMainWindow *window);
bool isMainWindowMacFullScreen(QMainWindow *window);
// Sets or clears Qt::WindowFullScreen.
void setMainWindowMacFullScreen(QMainWindow *window, bool on);
// showFullScreen() or showNormal().
void toggleMainWindowMacFullScreen(QMainWindow *window);
void setMainWindowMovable(QMainWindow *window, bool movable);
void disableAnimationForWidget(QWidget *widget);

// What the calls without a Linux counterpart were last asked.
struct LinuxWindowFunctions
{
    // -1 until setMainWindowMovable was called, then 0 or 1.
    static int lastMovable;
    // The widget last passed to disableAnimationForWidget, the window last passed to
    // addFullScreenFeatureIfPossible.
    static const QWidget *lastAnimation;
    static const QWidget *lastFullScreenFeature;
};

} // namespace P7742::GUI
