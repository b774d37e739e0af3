#pragma once
// A mode section of the device properties page (internal to the page's sources): its title,
// the container of its rows, two separator lines, the row labels and each row's buttons, all
// owned by the page's scene.

#include "Gui/Views/Tabs/ADevicePropertiesPage.h"

class QGraphicsLineItem;

namespace P7742::GUI::Views::Tabs::DevicesTabs {

struct ADevicePropertiesPage::Section
{
    TextItem *title = nullptr;
    QGraphicsWidget *container = nullptr;
    QGraphicsLineItem *lines[2] = { nullptr, nullptr };
    QList<TextItem *> rowLabels;
    QList<QList<CControlData *>> rowButtons;
};

} // namespace P7742::GUI::Views::Tabs::DevicesTabs
