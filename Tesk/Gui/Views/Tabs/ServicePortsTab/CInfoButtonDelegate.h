#pragma once

// CInfoButtonDelegate: an information column (the service ports' Info, the firmware's Rel.
// notes): no text of its own, an "i" button in a persistent editor.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CInfoButtonDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    // toolTip: the buttons' (see CInfoButtonEditor).
    explicit CInfoButtonDelegate(bool horizontalGridLine, QObject *parent = nullptr, const QString &toolTip = QString());
    ~CInfoButtonDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // The item background, then the grid line when it is on.
    void drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;

private:
    QString m_toolTip;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
