// The retired type's button: its message instead of an item.
#include "CRemoteControlDragButtonNoLongerSupported.h"

#include "Gui/mainWindow/CMainWindow.h"

#include <QMouseEvent>

namespace P7742::GUI::Views::RemoteView::Dock {

void CRemoteControlDragButtonNoLongerSupported::onClicked()
{
    showMessage();
}

void CRemoteControlDragButtonNoLongerSupported::mousePressEvent(QMouseEvent *event)
{
    CRemoteControlDragButton::mousePressEvent(event);
    if (event->buttons().testFlag(Qt::LeftButton))
        showMessage();
}

void CRemoteControlDragButtonNoLongerSupported::mouseReleaseEvent(QMouseEvent *event)
{
    CTabContentButton::mouseReleaseEvent(event);
}

void CRemoteControlDragButtonNoLongerSupported::showMessage()
{
    CMainWindow *window = GetMainWindow();
    if (!window)
        return;
    CMessageBoxButtons::StandardButtons buttons = CMessageBoxButtons::Ok;
    window->displayMessage(tr("The Multiple control is no longer supported.\nPlease use Quorvel template 'Input "
                              "routing' instead."),
                           tr("Control no longer supported"), buttons, Controller::AGuiInterface::MT_Information);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
