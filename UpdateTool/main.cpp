// The firmware update tool: start-up, event loop and shut-down.
#include "CApplication.h"
#include "CMainWindow.h"

#include "CQuorvelStyle.h"

int main(int argc, char **argv)
{
    using namespace quorvel;
    // The application may start the tool with raised privileges (a file capability).
    QCoreApplication::setSetuidAllowed(true);
    // Windows and pixmaps scale with the screen; fonts and style metrics stay in layout pixels.
    Gui::CQuorvelStyle::prepareHighDpi();
    TovanUpdate::CApplication app(argc, argv);
    int result = 0;
    {
        TovanUpdate::CMainWindow window(nullptr, Qt::WindowFlags());
        app.setMainWindow(&window);
        // The style of the mode, its font 7 for the standard widgets.
        Gui::CQuorvelStyle::installApplicationStyle(app.colorMode());
        {
            window.show();
            window.raise();
            QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app,
                             &QCoreApplication::quit);
            app.startupOca();
            result = QApplication::exec();
            app.shutdownOca();
        }
        app.setMainWindow(nullptr);
    }
    return result;
}
