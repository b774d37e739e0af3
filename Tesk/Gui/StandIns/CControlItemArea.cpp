#include "Gui/StandIns/CControlItemArea.h"

namespace P7742::GUI::Views::RemoteView::Dock {

CControlItemArea::CControlItemArea(QWidget *parent)
    : QTabWidget(parent)
{
    addTab(new QWidget(this), tr("Controls"));
    addTab(new QWidget(this), tr("Templates"));
    setMinimumSize(120, 120);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
