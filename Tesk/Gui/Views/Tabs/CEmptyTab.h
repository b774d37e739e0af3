#pragma once

// CEmptyTab: the placeholder content a host shows where no real tab applies: the default tab
// bar, no view, TableId 0. It only notes the operation mode; every other hook does nothing.

#include "Gui/Views/ATabWidgetContent.h"

namespace P7742::GUI::Views::Tabs {

class CEmptyTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    explicit CEmptyTab(QWidget *parent = nullptr);

    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return P7742::GUI::TID_None; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType, const QVariant &, quint64, QVariant) override {}
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    void setSelectedItems(const QList<QVariant> &, P7742::GUI::TableId) override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { P7742::GUI::TID_None }; }

    void onExternalSelectionChanged(const QList<QVariant> &, P7742::GUI::TableId) {}
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}
};

} // namespace P7742::GUI::Views::Tabs
