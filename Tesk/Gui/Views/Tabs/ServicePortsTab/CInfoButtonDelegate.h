#pragma once

// CInfoButtonDelegate: the Info column: no text of its own, an "i" button in a persistent
// editor.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CInfoButtonDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit CInfoButtonDelegate(bool horizontalGridLine, QObject *parent = nullptr);
    ~CInfoButtonDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // The item background, then the grid line when it is on.
    void drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
