#pragma once

// CFirmwareActionDelegate: the Action column: the action editor, filled from the firmware
// record, and the download's progress bar left of the cancel button.

#include "Gui/CTabItemDelegate.h"

namespace P7742::GUI::Views::Tabs::FirmwareTab {

class CFirmwareActionDelegate : public CTabItemDelegate
{
    Q_OBJECT

public:
    explicit CFirmwareActionDelegate(bool horizontalGridLine, QObject *parent = nullptr);
    ~CFirmwareActionDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace P7742::GUI::Views::Tabs::FirmwareTab
