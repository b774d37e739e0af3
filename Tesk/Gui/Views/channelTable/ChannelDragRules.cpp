// The channel drags' start rules.
#include "ChannelDragRules.h"

#include "Controller/CApplication.h"
#include "Gui/CCentralWidget.h"
#include "Gui/Views/AViewBase.h"
#include "ApplicationMode.h"

#include <QMainWindow>

namespace P7742::GUI::Views::ChannelTable {

namespace {

// The mode as an unsigned number: the unset mode (-1) counts as above every real mode.
unsigned channelDragMode(int operationMode)
{
    return static_cast<unsigned>(operationMode);
}

} // namespace

bool channelDragAllowed(int operationMode, ActiveViewState view)
{
    const unsigned mode = channelDragMode(operationMode);
    if (mode < static_cast<unsigned>(AOM_Rehearse))
        return true;
    if (mode > static_cast<unsigned>(AOM_Rehearse))
        return false;
    return view == AVS_NoCentralWidget || view == AVS_Editable;
}

ActiveViewState currentActiveViewState()
{
    CApplication *app = CApplication::instance();
    QWidget *window = app ? app->GetMainWindow() : nullptr;
    if (!window)
        return AVS_NoMainWindow;
    auto *main = qobject_cast<QMainWindow *>(window);
    auto *central = main ? qobject_cast<CCentralWidget *>(main->centralWidget()) : nullptr;
    if (!central)
        return AVS_NoCentralWidget;
    const AViewBase *active = central->activeView();
    if (!active)
        return AVS_NoActiveView;
    return active->isEditable() ? AVS_Editable : AVS_NotEditable;
}

bool channelDragPress(int operationMode, Qt::MouseButtons buttons)
{
    return channelDragMode(operationMode) <= static_cast<unsigned>(AOM_Rehearse) && buttons.testFlag(Qt::LeftButton);
}

bool channelDragMove(int operationMode, Qt::MouseButtons buttons, const QPoint &press, const QPoint &position,
                     int startDistance)
{
    return channelDragPress(operationMode, buttons) && (position - press).manhattanLength() >= startDistance;
}

} // namespace P7742::GUI::Views::ChannelTable
