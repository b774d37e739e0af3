#pragma once

// CConnectButtonDelegate: the "Active" column: a connect button editor per cell and only the
// background and grid line underneath.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CConnectButtonDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit CConnectButtonDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The item background and, with the flag, the grid line.
    void drawBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // A registered CConnectButtonEditor for the cell.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // The button writes nothing into the model.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
