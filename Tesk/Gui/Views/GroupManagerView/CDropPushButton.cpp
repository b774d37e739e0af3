// The Remove button's drop side.
#include "CDropPushButton.h"

#include "Controller/P7742Globals.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

CDropPushButton::CDropPushButton(QWidget *parent)
    : quorvel::Gui::CPushButton(parent)
{
    setAcceptDrops(true);
}

void CDropPushButton::dragEnterEvent(QDragEnterEvent *event)
{
    // A disabled button (Tuning and above) takes nothing.
    if (isEnabled() && event->mimeData() && event->mimeData()->hasFormat(mimeFormat(MF_GroupNodes)))
        event->acceptProposedAction();
    else
        event->ignore();
}

void CDropPushButton::dropEvent(QDropEvent *event)
{
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    emit dropData(event->mimeData());
    event->acceptProposedAction();
}

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
