#include "Gui/StandIns/CDeviceItemArea.h"

namespace P7742::GUI::Views::RemoteView::Dock {

CDeviceItemArea::CDeviceItemArea(QWidget *parent)
    : QTabWidget(parent)
{
    addTab(new QWidget(this), tr("Channels"));
    addTab(new QWidget(this), tr("Groups"));
    setMinimumSize(120, 120);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
