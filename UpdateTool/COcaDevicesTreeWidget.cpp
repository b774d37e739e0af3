#include "COcaDevicesTreeWidget.h"

namespace quorvel::TovanUpdate {

COcaDevicesTreeWidget::COcaDevicesTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{ }

void COcaDevicesTreeWidget::contextMenuEvent(QContextMenuEvent *event)
{
    emit ocaDevicesTreeWidgetContextMenu(event);
}

} // namespace quorvel::TovanUpdate
