#include "Gui/CMiniViewButton.h"

#include <QWheelEvent>

namespace P7742::GUI {

bool CMiniViewButton::event(QEvent *event)
{
    if (event->type() == QEvent::Wheel && !isEnabled()) {
        QWidget::wheelEvent(static_cast<QWheelEvent *>(event));
        return true;
    }
    return CPushButton::event(event);
}

} // namespace P7742::GUI
