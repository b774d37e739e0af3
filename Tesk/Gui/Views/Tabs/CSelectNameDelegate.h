#pragma once

// CSelectNameDelegate: the "Name" column: the display name as plain text for an interface
// with one description; with more, a CSelectNameEditor covers the cell.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CSelectNameDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit CSelectNameDelegate(bool horizontalGridLine, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void drawBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    // Fills the editor with the record's display names when it has two or more descriptions.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // A choice is written by the view (as the active description), not through the model.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
