// The application's own main window as the start-up's window factory, and its dialogs for the
// tab pages.
#include "CStartup.h"

#include "Controller/CApplication.h"
#include "Gui/CGuiInterface.h"
#include "Gui/Dialogs/CDialogOpener.h"
#include "Gui/mainWindow/CMainWindow.h"

namespace P7742 {

void CStartup::useApplicationMainWindow()
{
    // The tab pages open the real dialogs.
    static GUI::Dialogs::CDialogOpener dialogOpener;
    GUI::ADialogOpener::setCurrent(&dialogOpener);
    // Start-up step 9 makes the main window over the application's facade.
    setMainWindowFactory([]() -> std::unique_ptr<QWidget> {
        CApplication *app = CApplication::instance();
        auto *gui = app ? qobject_cast<GUI::CGuiInterface *>(app->guiInterface()) : nullptr;
        return std::make_unique<GUI::CMainWindow>(gui);
    });
}

} // namespace P7742
