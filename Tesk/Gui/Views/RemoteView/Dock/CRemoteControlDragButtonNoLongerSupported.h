#pragma once

// CRemoteControlDragButtonNoLongerSupported: the button of the retired item type Multiple
// (16). A click or a left press only explains that the type is gone; it never drags. The
// palette does not show it.

#include "CRemoteControlDragButton.h"

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemoteControlDragButtonNoLongerSupported : public CRemoteControlDragButton
{
    Q_OBJECT

public:
    using CRemoteControlDragButton::CRemoteControlDragButton;

protected slots:
    void onClicked() override;
    // The main window's modal message about the retired type; nothing without a main window.
    void showMessage();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *) override {}
    void dragEnterEvent(QDragEnterEvent *) override {}
    void dragMoveEvent(QDragMoveEvent *) override {}
    void dropEvent(QDropEvent *) override {}
};

} // namespace P7742::GUI::Views::RemoteView::Dock
