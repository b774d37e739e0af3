#pragma once

// CServicePortsModelDelegate: the Model column: the port's model as text, or the combo box of
// its candidates in a persistent editor; a choice is written into the port's record.

#include "Gui/CTabItemDelegate.h"

#include "dataTypes/DeviceType.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CServicePortsModelDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit CServicePortsModelDelegate(bool horizontalGridLine, QObject *parent = nullptr);
    ~CServicePortsModelDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;

    // The text the Model cell draws for the port: its model's name when it has no candidate
    // list or one candidate; empty when it has two or more (the combo box shows) or cannot
    // be read.
    static QString cellText(const QString &port);

signals:
    void modelChanged(quorvel::CoreLib::DeviceType devModel, const QPersistentModelIndex &index);

public slots:
    void onModelChanged(const QString &modelName, const QPersistentModelIndex &index);

protected:
    // The item background, then the grid line when it is on.
    void drawCellBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
