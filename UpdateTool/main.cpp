// The firmware update tool: start-up, event loop and shut-down.
#include "CApplication.h"
#include "CMainWindow.h"

#include "CFont.h"
#include "CQuorvelStyle.h"

int main(int argc, char **argv)
{
    using namespace quorvel;
    // The application may start the tool with raised privileges (a file capability).
    QCoreApplication::setSetuidAllowed(true);
    TovanUpdate::CApplication app(argc, argv);
    int result = 0;
    {
        TovanUpdate::CMainWindow window(nullptr, Qt::WindowFlags());
        app.setMainWindow(&window);
        auto *style = new Gui::CQuorvelStyle(app.colorMode());
        style->setUseOutline(false);
        QApplication::setStyle(style);
        {
            const Gui::CFont font = style->font(7);
            QApplication::setFont(font);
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
