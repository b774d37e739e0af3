#include "Gui/StandIns/CRemoteItemArea.h"

namespace P7742::GUI::Views::RemoteView::Dock {

CRemoteItemArea::CRemoteItemArea(QWidget *parent)
    : QTabWidget(parent)
{
    addTab(new QWidget(this), tr("Manage"));
    addTab(new QWidget(this), tr("Properties"));
    setMinimumSize(120, 120);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
