#pragma once

#include <QTreeWidget>

namespace quorvel::TovanUpdate {

// The device tree; a context-menu request only becomes the signal (nothing listens to it).
class COcaDevicesTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit COcaDevicesTreeWidget(QWidget *parent = nullptr);

signals:
    void ocaDevicesTreeWidgetContextMenu(QContextMenuEvent *event);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace quorvel::TovanUpdate
