#include "CStartup.h"

#include "Controller/CApplication.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Dialogs/CDialogOpener.h"
#include "Gui/mainWindow/CMainWindow.h"

int main(int argc, char **argv)
{
    // The tab pages open the real dialogs.
    static P7742::GUI::Dialogs::CDialogOpener dialogOpener;
    P7742::GUI::ADialogOpener::setCurrent(&dialogOpener);
    // Start-up step 9 makes the main window over the application's facade.
    P7742::CStartup::setMainWindowFactory([]() -> std::unique_ptr<QWidget> {
        P7742::CApplication *app = P7742::CApplication::instance();
        auto *gui = app ? qobject_cast<P7742::GUI::CGuiInterface *>(app->guiInterface()) : nullptr;
        return std::make_unique<P7742::GUI::CMainWindow>(gui);
    });
    return P7742::CStartup::run(argc, argv);
}
