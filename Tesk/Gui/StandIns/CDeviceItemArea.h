#pragma once

// Stand-in for the groups/channels dock content (Remote view docks issue): the tabs
// "Channels" and "Groups". The Remote view docks issue replaces it with the real area.

#include <QTabWidget>

namespace P7742::GUI::Views::RemoteView::Dock {

class CDeviceItemArea : public QTabWidget
{
    Q_OBJECT

public:
    explicit CDeviceItemArea(QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Views::RemoteView::Dock
