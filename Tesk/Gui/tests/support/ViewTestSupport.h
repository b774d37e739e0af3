#pragma once
// Tab framework doubles for the views' suites: a tab content serving given tables with a
// selection of its own that records every hook in one shared log, and an area that passes
// every notice to its pages.

#include "Gui/Views/ATabWidgetExternalSelection.h"
#include "Gui/Views/CTabArea.h"

#include <QStringList>

class RecordingTabContent : public P7742::GUI::Views::ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    using TableId = P7742::GUI::TableId;

    RecordingTabContent(const QString &name, QList<TableId> ids, QWidget *parent = nullptr);

    // Selects items as the user would: selectionChanged with the first table.
    void select(const QVariantList &items);

    // Clearing emits the (empty) selection as a real table does.
    void clearSelection(TableId table) const override;
    TableId currentTableId() const override { return ids.value(0, P7742::GUI::TID_None); }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override;
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override;
    void onDataChanged(P7742::DataType, const QVariant &, quint64, QVariant) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override;
    void onViewActiveChanged(bool on) override;
    void onViewInUseChanged(bool on) override;
    void selectedItems(QList<QVariant> &items, TableId) const override { items += selection; }
    QList<TableId> tableIds() const override { return ids; }
    void onExternalCurrentTabChanged(TableId) override {}
    void onExternalSelectionChanged(const QList<QVariant> &, TableId) override {}

    // Every content's hooks, in order: "<name> <hook>[ <argument>]".
    static QStringList &log();

    QString name;
    QList<TableId> ids;
    QVariantList selection;

signals:
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);
};

class ForwardingTabArea : public P7742::GUI::Views::CTabArea
{
    Q_OBJECT

public:
    using CTabArea::CTabArea;
    void onAppOpModeChanged(P7742::ApplicationOperationMode o, P7742::ApplicationOperationMode n) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode o, P7742::ApplicationOnlineOperationMode n) override;
    void onDataAboutToBeRemoved(P7742::DataType t, const QVariant &id, QVariant v) override;
    void onDataAdded(P7742::DataType t, const QVariant &id, QVariant v) override;
    void onDataChanged(P7742::DataType t, const QVariant &id, quint64 c, QVariant v) override;
    void onDataRemoved(P7742::DataType t, const QVariant &id, QVariant v) override;
};
